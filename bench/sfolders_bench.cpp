// Speed of the folder scanner on a music tree of 50,000 files in 2,000 folders, next to
// `find DIR -iname '*.mp3' | wc -l` on the same tree.
#include "BenchEnvironment.h"
#include "frontend/SFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kArtists = 50;
constexpr int kAlbumsPerArtist = 39; // 50 + 50 x 39 = 2,000 folders
constexpr int kFilesPerFolder = 25;  // 50,000 files

QTemporaryDir* tree = nullptr;
int mp3Count = 0;

void WriteFile(const QString& path)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("ID3");
}

// Every folder: 20 songs (mixed-case extensions), pictures, a text, a playlist, a hidden file.
void FillFolder(const QString& folder)
{
    for (int i = 1; i <= 20; ++i) {
        const QString ext = i % 5 == 0 ? QStringLiteral(".MP3") : QStringLiteral(".mp3");
        WriteFile(QStringLiteral("%1/%2 - Some Track Title %2%3").arg(folder).arg(i, 2, 10, QChar('0')).arg(ext));
        ++mp3Count;
    }
    for (const char* name : {"cover.jpg", "folder.jpg", "info.txt", "album.m3u", ".directory"})
        WriteFile(folder + '/' + QLatin1String(name));
}

void BuildTree()
{
    tree = new QTemporaryDir;
    const QString root = tree->path();
    for (int a = 0; a < kArtists; ++a) {
        const QString artist = QStringLiteral("%1/Artist %2").arg(root).arg(a);
        QDir().mkpath(artist);
        FillFolder(artist);
        for (int b = 0; b < kAlbumsPerArtist; ++b) {
            const QString album = QStringLiteral("%1/Album %2").arg(artist).arg(b);
            QDir().mkpath(album);
            FillFolder(album);
        }
    }
}

void BM_Scan(benchmark::State& state)
{
    SFolders::TSearchFolders scanner;
    scanner.FileMask = state.range(2) ? "*.mp3" : "*.none";
    scanner.ScanOptions = SFolders::soSpecifiedDir;
    scanner.ScanDir = tree->path();
    scanner.Messages = state.range(0) != 0;
    scanner.UpdateList = state.range(1) != 0;
    for (auto _ : state) {
        scanner.Execute();
        benchmark::DoNotOptimize(scanner.CountFiles());
    }
    if (scanner.CountFiles() != (state.range(2) ? mp3Count : 0))
        state.SkipWithError("wrong count");
    state.counters["files"] = scanner.CountFiles();
}
// The front end's setting first; then without events, without records, and matching nothing
// (listing alone, no file details read).
BENCHMARK(BM_Scan)->ArgNames({"Messages", "UpdateList", "Mp3"})->Args({1, 1, 1})->Args({0, 1, 1})
    ->Args({0, 0, 1})->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond);

void BM_Find(benchmark::State& state)
{
    const QByteArray command = "find '" + QFile::encodeName(tree->path()) + "' -iname '*.mp3' | wc -l";
    long count = 0;
    for (auto _ : state) {
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.constData(), "r"), ::pclose);
        if (!pipe || std::fscanf(pipe.get(), "%ld", &count) != 1) {
            state.SkipWithError("find failed");
            return;
        }
    }
    if (count != mp3Count)
        state.SkipWithError("wrong count");
    state.counters["files"] = static_cast<double>(count);
}
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::UseHeadlessDefaults();
    QApplication app(argc, argv); // the scan processes the application's events as in the front end
    BuildTree();
    bench::RunBenchmarks(argc, argv);
    delete tree;
    return 0;
}
