// libFuzzer target: any INI text parses, reads with the designed rules, and a value written into it
// (in one run of writes, as "Save settings" does) reads back exactly as written.
#include "FuzzInput.h"
#include "platform/IniFile.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    platform::IniFile ini = platform::IniFile::FromBytes(bytes);
    const QStringList sections = {"Options", "Game", "MainWindow", " options ", ""};
    for (const QString& section : sections) {
        for (const QString& key : ini.ReadSection(section)) {
            FuzzCheck(ini.ValueExists(section, key));
            FuzzCheck(ini.ReadString(section, key, QString()).size() <= platform::IniFile::kMaxValueLength);
            (void)ini.ReadInteger(section, key, 7);
        }
    }

    // The input's last line, as any value a user or a program might store.
    const QString value = QString::fromUtf8(bytes.mid(bytes.lastIndexOf('\n') + 1)).left(300);
    QString expected = value;
    expected.replace(u'\r', u' ').replace(u'\n', u' ');
    ini.BeginUpdate();
    ini.WriteString("Options", "Mp3InfoLabelMask", value);
    ini.WriteString("New Section", "Key", value);
    ini.WriteInteger("Game", "Wait", 0);
    ini.EndUpdate();
    const platform::IniFile back = platform::IniFile::FromBytes(ini.Bytes());
    FuzzCheck(back.ReadString("Options", "Mp3InfoLabelMask", "missing") == expected);
    FuzzCheck(back.ReadString("New Section", "Key", "missing") == expected);
    FuzzCheck(back.ReadInteger("Game", "Wait", 1) == 0);
    return 0;
}
