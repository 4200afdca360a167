// Reading the settings file and a large skin file, and listing a config folder of 10,000 games.
#include "platform/IniFile.h"
#include "shared/GameFile.h"
#include "shared/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Function-local static, so the folder exists before its first use from any benchmark and is
// removed with the other statics at program exit; every benchmark in this file writes into the
// same folder.
QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString SettingsPath()
{
    // The lambda runs only on the first call, so the settings file is written once and every read
    // iteration parses that same file.
    static const QString path = [] {
        const QString p = Folder().path() + "/Kalvo.ini";
        SettingsFile::Write(p, SettingsFile::ConfigurationDefaults());
        return p;
    }();
    return path;
}

void BM_ReadAll101Settings(benchmark::State& state)
{
    const QString path = SettingsPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(SettingsFile::ReadConfiguration(path));
    // Each read counts as 101 items, so the reported rate is settings per second rather than
    // files.
    state.SetItemsProcessed(state.iterations() * 101);
}
BENCHMARK(BM_ReadAll101Settings);

void BM_SaveAll101Settings(benchmark::State& state)
{
    // Every iteration after the first replaces the file the previous one wrote.
    const QString path = Folder().path() + "/Saved.ini";
    const SettingsFile::Options options = SettingsFile::ConfigurationDefaults();
    for (auto _ : state)
        SettingsFile::Write(path, options);
}
BENCHMARK(BM_SaveAll101Settings)->Unit(benchmark::kMicrosecond);

void BM_ReadKeysOfA400KeySkinFile(benchmark::State& state)
{
    const QString path = Folder().path() + "/skin.ini";
    QByteArray text;
    // 40 sections of 10 keys make 400 keys with CRLF line ends; each value is section times key,
    // so Image3 Key4 holds 12.
    for (int s = 1; s <= 40; ++s) {
        text += "[Image" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 10; ++k)
            text += "Key" + QByteArray::number(k) + "=" + QByteArray::number(s * k) + "\r\n";
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    f.close();
    for (auto _ : state) {
        // The file is opened and parsed inside the loop, so each iteration pays for parsing as
        // well as for the 400 lookups.
        const platform::IniFile ini(path);
        int sum = 0;
        for (int s = 1; s <= 40; ++s)
            for (int k = 0; k < 10; ++k)
                sum += ini.ReadInteger(QStringLiteral("Image%1").arg(s), QStringLiteral("Key%1").arg(k), 0);
        // Summing every value and passing the sum on keeps the compiler from dropping the reads.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_ReadKeysOfA400KeySkinFile);

void BM_ListConfigFolderOf10000Games(benchmark::State& state)
{
    const QString folder = Folder().path() + "/Config/Config01";
    // The static flag keeps the 10,000 files from being created again when the benchmark is run
    // more than once in the process.
    static bool made = false;
    if (!made) {
        QDir().mkpath(folder);
        for (int i = 0; i < 10000; ++i) {
            // Opening for writing creates an empty file, "Game 0.ini" to "Game 9999.ini"; it is
            // closed when the QFile goes out of scope.
            QFile f(folder + QStringLiteral("/Game %1.ini").arg(i));
            f.open(QIODevice::WriteOnly);
        }
        made = true;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(GameFile::GameList(folder));
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ListConfigFolderOf10000Games)->Unit(benchmark::kMillisecond);

} // namespace
