// Speed of the main window's music start on a music tree of 20,000 songs in 800 folders: the
// scan with the sorted song list and the writing of "Music.m3u", the read of that cache at a later
// start, and the song label.
#include "BenchEnvironment.h"
#include "../tests/support/FrontEndFakes.h"
#include "frontend/touch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 800 folders × 25 songs give the 20,000 songs that both benchmarks check for.
constexpr int kFolders = 800;
constexpr int kSongsPerFolder = 25;

// These are created in BuildProgramFolder and deleted at the end of main, form first, because it
// was built with the fakes' services.
QTemporaryDir* root = nullptr;
testsupport::FrontEndFakes* fakes = nullptr;
touch::TForm1* form = nullptr;

// A failed open is ignored silently; each song file holds only three bytes.
void WriteFile(const QString& path, const QByteArray& bytes = "ID3")
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A program folder whose music folder holds the tree; sound off, so only the list is measured.
void BuildProgramFolder()
{
    root = new QTemporaryDir;
    const QString program = root->path() + '/';
    const QString music = program + "Music";
    for (int f = 0; f < kFolders; ++f) {
        // f % 40 spreads the 800 albums over 40 artist folders, 20 each; f = 41 gives "Artist
        // 1/Album 41".
        const QString folder = QStringLiteral("%1/Artist %2/Album %3").arg(music).arg(f % 40).arg(f);
        QDir().mkpath(folder);
        for (int s = 1; s <= kSongsPerFolder; ++s)
            WriteFile(QStringLiteral("%1/%2 - Some Track Title.mp3").arg(folder).arg(s, 2, 10, QChar('0')));
    }
    QDir().mkpath(program + "Skins/Default");
    QDir().mkpath(program + "Config/Config01");
    // CreateMusicM3U=1 and BackgroundMusicFolder point the music start at the tree; the file is
    // written before the form is constructed.
    WriteFile(program + "Kalvo.ini",
        QStringLiteral("[Options]\r\nEnableSound=0\r\nAutoResize=0\r\nHideTaskbar=0\r\nHideDesktopIcons=0\r\n"
                       "HideMouse=0\r\nCreateMusicM3U=1\r\nBackgroundMusicFolder=%1\r\n")
            .arg(music)
            .toUtf8());
    fakes = new testsupport::FrontEndFakes;
    form = new touch::TForm1(program, {}, fakes->services(), nullptr);
}

void BM_StartMusicScan(benchmark::State& state)
{
    const QString cache = root->path() + "/Music.m3u";
    for (auto _ : state) {
        // The cache is removed outside the timing, so every timed StartMusic does a full scan.
        state.PauseTiming();
        QFile::remove(cache);
        state.ResumeTiming();
        form->StartMusic();
    }
    // Checked once after the loop: the full song count, and that the scan wrote the cache.
    if (form->SongsListBox.Count() != kFolders * kSongsPerFolder || !QFile::exists(cache))
        state.SkipWithError("wrong song list");
    state.counters["songs"] = form->SongsListBox.Count();
}
BENCHMARK(BM_StartMusicScan)->Unit(benchmark::kMillisecond);

void BM_StartMusicFromCache(benchmark::State& state)
{
    // Uses the Music.m3u left by BM_StartMusicScan, which is registered first and so runs first.
    for (auto _ : state)
        form->StartMusic();
    if (form->SongsListBox.Count() != kFolders * kSongsPerFolder || !form->NotPlayedListBox.IsEmpty())
        state.SkipWithError("wrong song list");
    state.counters["songs"] = form->SongsListBox.Count();
}
BENCHMARK(BM_StartMusicFromCache)->Unit(benchmark::kMillisecond);

void BM_SongLabel(benchmark::State& state)
{
    const platform::SongInfo tags = { " Ann ", "Sky", "Blue", "1999" };
    const QString mask = QStringLiteral("%YEAR - %ALBM : %ARTI - %TITL");
    for (auto _ : state)
        benchmark::DoNotOptimize(touch::TForm1::SongLabel(mask, tags));
}
BENCHMARK(BM_SongLabel);

} // namespace

int main(int argc, char** argv)
{
    // Overrides any platform already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BuildProgramFolder();
    bench::RunBenchmarks(argc, argv);
    delete form;
    delete fakes;
    delete root;
    return 0;
}
