// Latency from a touch to its sound: making and starting an effect or a song stream, and reading
// a song's tags for the label. Test sounds are made with ffmpeg at start.
#include "platform/Audio.h"
#include "platform/SongTags.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A 44.1 kHz stereo sine of the given length, as the skins and music folders hold them.
QString Sound(const QString& name, double seconds)
{
    const QString path = Folder().path() + "/" + name;
    if (QFile::exists(path))
        return path;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
        { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
            QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds), "-ac", "2",
            "-metadata", "artist=Ann", "-metadata", "title=Sky", path });
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        std::abort();
    return path;
}

platform::SdlAudio& Device()
{
    static platform::SdlAudio audio;
    static const bool open = audio.Init(44100);
    if (!open)
        std::abort();
    return audio;
}

// Free the last stream, make the new one, set its volume, play it: what a touch costs.
void PlayEach(benchmark::State& state, const QString& file)
{
    platform::SdlAudio& audio = Device();
    platform::Audio::Stream s = 0;
    for (auto _ : state) {
        audio.FreeStream(s);
        s = audio.CreateStream(file, false);
        audio.SetVolume(s, 0.8f);
        if (!audio.Play(s))
            state.SkipWithError("not played");
    }
    audio.FreeStream(s);
}

void BM_EffectWav1s(benchmark::State& state) { PlayEach(state, Sound("effect1.wav", 1)); }
BENCHMARK(BM_EffectWav1s)->Unit(benchmark::kMillisecond);

void BM_EffectWav5s(benchmark::State& state) { PlayEach(state, Sound("effect5.wav", 5)); }
BENCHMARK(BM_EffectWav5s)->Unit(benchmark::kMillisecond);

void BM_ShortMp3Decoded8s(benchmark::State& state) { PlayEach(state, Sound("short8.mp3", 8)); }
BENCHMARK(BM_ShortMp3Decoded8s)->Unit(benchmark::kMillisecond);

void BM_SongMp3Streamed5min(benchmark::State& state) { PlayEach(state, Sound("song300.mp3", 300)); }
BENCHMARK(BM_SongMp3Streamed5min)->Unit(benchmark::kMillisecond);

void BM_SongTags(benchmark::State& state)
{
    const QString file = Sound("song300.mp3", 300);
    const platform::TagLibSongTags tags;
    for (auto _ : state)
        benchmark::DoNotOptimize(tags.Read(file));
}
BENCHMARK(BM_SongTags)->Unit(benchmark::kMicrosecond);

} // namespace
