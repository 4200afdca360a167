// skingen: builds the data part of a program folder: the committed text files of data/ (written
// with CRLF line ends, as the programs write their own files) plus the default skin's pictures and
// sounds, drawn and synthesised here so that no binary file is kept in the repository.
//
//   skingen <data folder> <output folder> [--contact-sheet <png>]
#include "Draw.h"
#include "Layout.h"
#include "Pictures.h"
#include "Sounds.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

namespace {

const QString kSkin = QStringLiteral("Skins/Default");
// Marks a folder as ours, so that a rebuild may empty it and nothing else is ever removed.
const QString kMarker = QStringLiteral(".skingen");

[[noreturn]] void Fail(const QString& message)
{
    std::fprintf(stderr, "skingen: %s\n", qPrintable(message));
    std::exit(1);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        Fail("cannot write " + path);
}

void PrepareOutput(const QString& out)
{
    QDir dir(out);
    if (dir.exists()) {
        const bool empty = dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (!empty && !QFile::exists(dir.filePath(kMarker)))
            Fail(out + " exists and was not made by skingen; refusing to empty it");
        if (!dir.removeRecursively())
            Fail("cannot empty " + out);
    }
    WriteFile(dir.filePath(kMarker), "Made by skingen at build time; emptied by every run.\n");
}

// Text files go out with CRLF line ends, whatever the checkout uses.
void CopyTextFiles(const QString& source, const QString& out)
{
    QDirIterator it(source, {"*.ini", "*.txt"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            Fail("cannot read " + path);
        QByteArray text = f.readAll();
        text.replace("\r\n", "\n");
        text.replace("\n", "\r\n");
        WriteFile(out + "/" + QDir(source).relativeFilePath(path), text);
    }
}

} // namespace

// Qt's notes about the session (no runtime folder and the like) mean nothing to a build step.
static void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg)
        std::fprintf(stderr, "skingen: %s\n", qPrintable(message));
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietMessages);
    // Drawing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString contactSheet;
    QStringList positional;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--contact-sheet" && i + 1 < args.size())
            contactSheet = args[++i];
        else
            positional << args[i];
    }
    if (positional.size() != 2)
        Fail("usage: skingen <data folder> <output folder> [--contact-sheet <png>]");
    const QString source = QDir(positional[0]).absolutePath();
    const QString out = QDir(positional[1]).absolutePath();
    if (!skingen::FontAvailable())
        Fail("the font \"" + skingen::kFontFamily + "\" is missing (Debian: fonts-dejavu-core)");
    if (!QFile::exists(source + "/" + kSkin + "/skin.ini"))
        Fail("no " + kSkin + "/skin.ini below " + source);

    PrepareOutput(out);
    CopyTextFiles(source, out);

    const QString skin = out + "/" + kSkin;
    const skingen::SkinLayout layout = skingen::ReadSkinLayout(skin + "/skin.ini");
    const skingen::PadLayout pad = skingen::ReadPadLayout(skin + "/PincodeImages/skin.ini");
    const skingen::MenuLayout menu = skingen::ReadMenuLayout(skin + "/ShutdownImages/skin.ini");

    skingen::PictureList pictures;
    skingen::DrawSkinPictures(pictures, kSkin, layout, pad, menu);
    skingen::DrawProgramFolderPictures(pictures);
    for (const auto& [path, img] : pictures) {
        const QString file = out + "/" + path;
        QDir().mkpath(QFileInfo(file).path());
        if (!img.save(file, "PNG"))
            Fail("cannot write " + file);
    }
    for (const auto& [name, wav] : skingen::SynthesiseSounds())
        WriteFile(skin + "/Sounds/" + name, wav);
    // The configuration program copies screenshots here and does not create the folder itself.
    QDir().mkpath(out + "/snapshots");
    // A config folder and a config page folder for every config of the default skin, as the
    // configuration program makes them for configs it adds: the front end lists Config01 at
    // start-up and the skin editor keeps a config page's layout in its page folder.
    for (int n = 1; n <= layout.configs; ++n) {
        const QString config = QStringLiteral("Config%1").arg(n, 2, 10, QLatin1Char('0'));
        QDir().mkpath(out + "/Config/" + config);
        QDir().mkpath(skin + "/PageImages/" + config);
    }

    if (!contactSheet.isEmpty()) {
        skingen::PictureList all = pictures;
        for (auto& entry : skingen::Assembled(pictures, kSkin, pad, menu))
            all.push_back(std::move(entry));
        if (!skingen::ContactSheet(all).save(contactSheet, "PNG"))
            Fail("cannot write " + contactSheet);
    }
    return 0;
}
