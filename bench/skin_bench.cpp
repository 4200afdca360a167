// Writing and reading skin layouts (the default file, the editor's save) and reading playlists.
#include "shared/HowUtilsPlaylist.h"
#include "shared/SkinFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

SkinFile::Layout LayoutOf(int images, int configs)
{
    SkinFile::Layout l;
    l.NumberOfImages = images;
    l.NumberOfConfigs = configs;
    l.Images.assign(images, SkinFile::Bounds {});
    l.Labels.assign(images, SkinFile::Bounds {});
    l.ConfigImages.assign(configs, SkinFile::Bounds {});
    l.ConfigLabels.assign(configs, SkinFile::Bounds {});
    return l;
}

// The front end's first start with a skin that has no skin.ini: one fresh default file.
void BM_WriteDefaultLayout(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const SkinFile::Layout layout = LayoutOf(count, count);
    const QString path = Folder().path() + "/default.ini";
    for (auto _ : state) {
        QFile::remove(path);
        SkinFile::WriteDefaultLayout(path, layout);
    }
}
BENCHMARK(BM_WriteDefaultLayout)->Arg(12)->Arg(99)->Unit(benchmark::kMillisecond)->Iterations(3);

// The skin editor's Save over an existing file.
void BM_WriteLayoutOverExisting(benchmark::State& state)
{
    const SkinFile::Layout layout = LayoutOf(12, 10);
    const QString path = Folder().path() + "/edited.ini";
    SkinFile::WriteLayout(path, layout);
    for (auto _ : state)
        SkinFile::WriteLayout(path, layout);
}
BENCHMARK(BM_WriteLayoutOverExisting)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadLayout(benchmark::State& state)
{
    const QString path = Folder().path() + "/read.ini";
    SkinFile::WriteLayout(path, LayoutOf(99, 99));
    for (auto _ : state)
        benchmark::DoNotOptimize(SkinFile::ReadLayout(path, 99, 99));
}
BENCHMARK(BM_ReadLayout)->Unit(benchmark::kMillisecond);

// A 10,000-song extended M3U into the front end's sorted song list (1) and an unsorted one (0).
void BM_LoadM3UIntoSortedList(benchmark::State& state)
{
    const QString folder = Folder().path() + "/songs/";
    QDir().mkpath(folder);
    QByteArray text = "#EXTM3U\r\n";
    for (int i = 0; i < 10000; ++i) {
        // Names in a scattered order so the sorted list really inserts.
        const QString name = QStringLiteral("Song %1.mp3").arg((i * 7919) % 10000, 5, 10, QLatin1Char('0'));
        QFile song(folder + name);
        if (!song.exists() && song.open(QIODevice::WriteOnly))
            song.close();
        text += "#EXTINF:180,Artist - Title\r\nsongs/" + name.toUtf8() + "\r\n";
    }
    const QString list = Folder().path() + "/Music.m3u";
    QFile f(list);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    f.close();
    for (auto _ : state) {
        HowUtils::ListItems items(state.range(0) != 0);
        HowUtils::LoadPlaylist(list, items, true, [](const QString&) {});
        if (items.Count() != 10000)
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_LoadM3UIntoSortedList)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
