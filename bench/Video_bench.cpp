// Video cost: decoding and scaling one frame of a 640x480 MPEG-1 and MPEG-4 video, and the
// user-interface thread's load while twelve such videos play in their windows at once.
#include "BenchEnvironment.h"
#include "platform/VideoDecoder.h"
#include "platform/VideoWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// Set by main to a temporary folder that lives for the whole run. VideoPath and MakeVideos
// dereference it, so they may run only after main has set it.
QTemporaryDir* videoFolder = nullptr;

// One test clip: its label in the results, its file name inside videoFolder, and the encoder and
// container names given to ffmpeg's -c:v and -f.
struct Kind {
    const char* name;
    const char* file;
    const char* codec;
    const char* container;
};
// Index 0 is the MPEG-1 clip and index 1 the MPEG-4 clip. The benchmarks choose by index,
// BM_TwelveVideos by i % 2.
const Kind kKinds[2] = {{"MPEG-1", "clip.mpg", "mpeg1video", "mpeg"}, {"MPEG-4", "clip.avi", "mpeg4", "avi"}};

QString VideoPath(int kind) { return videoFolder->filePath(kKinds[kind].file); }

// Four seconds of 640x480 test pattern with moving parts, at 25 frames per second.
bool MakeVideos()
{
    // The clips are encoded one after the other; the first failure returns false at once, and main
    // then gives up.
    for (const Kind& k : kKinds) {
        QProcess ffmpeg;
        // The lavfi source testsrc2 at 25 frames per second, cut at 100 frames, gives four
        // seconds. -y overwrites an existing file.
        ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                   "testsrc2=s=640x480:r=25", "-frames:v", "100", "-c:v", k.codec, "-b:v", "2M",
                                   "-f", k.container, videoFolder->filePath(k.file)});
        // A two-minute timeout or a non-zero exit code both count as failure.
        if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
            return false;
    }
    return true;
}

// CPU time of the calling thread only. The benchmark runs on the thread that runs the event loop,
// so a difference of two readings is the user-interface thread's load.
double ThreadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Seconds plus nanoseconds scaled down, e.g. 2 s and 500,000,000 ns give 2.5.
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// CPU time summed over all threads of the process, so it can grow faster than wall time on several
// cores.
double ProcessSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Arguments: video kind (0 MPEG-1, 1 MPEG-4), target width (the height follows 4:3).
void BM_DecodeAndScale(benchmark::State& state)
{
    // range(0) indexes kKinds; range(1) is the target width.
    const int kind = static_cast<int>(state.range(0));
    // Integer arithmetic: a width of 640 gives a height of 480, and 320 gives 240.
    const QSize target(static_cast<int>(state.range(1)), static_cast<int>(state.range(1)) * 3 / 4);
    QString error;
    auto decoder = platform::VideoDecoder::Open(VideoPath(kind), &error);
    // A clip that cannot be opened skips this run with the decoder's message instead of stopping
    // the other runs.
    if (!decoder) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        // At the end of the clip the decoder rewinds and reads the first frame again, so the run
        // can outlast the 100 frames; the rewind is timed with that iteration.
        if (!decoder->Next()) {
            decoder->SeekToStart();
            decoder->Next();
        }
        QImage frame = decoder->Picture(target);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetLabel(std::string(kKinds[kind].name) + " 640x480 to " + std::to_string(target.width()) + "x"
        + std::to_string(target.height()));
    // One item per iteration, so the reported rate is frames per second.
    state.SetItemsProcessed(state.iterations());
}
// Four runs: each kind at full width (640) and at half width (320).
BENCHMARK(BM_DecodeAndScale)->ArgsProduct({{0, 1}, {640, 320}})->Unit(benchmark::kMillisecond);

// Twelve slots of 320x240 on a shown window, six MPEG-1 and six MPEG-4 videos looping, for the
// given number of seconds of play.
void BM_TwelveVideos(benchmark::State& state)
{
    // The number of measured seconds; the registration passes 5.
    const int seconds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The grid and the twelve windows are children of page and are destroyed with it at the
        // end of the iteration.
        QWidget page;
        auto* grid = new QGridLayout(&page);
        grid->setSpacing(0);
        grid->setContentsMargins(0, 0, 0, 0);
        std::vector<std::unique_ptr<platform::FilterGraph>> graphs;
        // Four columns by three rows: i / 4 is the row and i % 4 the column, e.g. i = 5 goes to
        // row 1, column 1. Even i play MPEG-1, odd i MPEG-4.
        for (int i = 0; i < 12; ++i) {
            auto* window = new platform::VideoWindow(&page);
            window->setFixedSize(320, 240);
            grid->addWidget(window, i / 4, i % 4);
            // graphs owns each filter graph; the window is given only its raw pointer.
            graphs.push_back(std::make_unique<platform::FilterGraph>());
            window->SetFilterGraph(graphs.back().get());
            // If one clip fails, the whole benchmark stops here, after recording the error.
            if (!graphs.back()->RenderFile(VideoPath(i % 2))) {
                state.SkipWithError("cannot open the videos");
                return;
            }
            graphs.back()->SetLoop(true);
        }
        // The page is shown and pending events are handled before Play, so playback starts on
        // shown windows.
        page.show();
        QCoreApplication::processEvents();
        for (auto& g : graphs)
            g->Play();
        // The first second settles the threads; the rest is measured.
        QEventLoop settle;
        // A nested event loop runs for one second, so timers and frame deliveries keep being
        // handled while the test waits.
        QTimer::singleShot(1000, &settle, &QEventLoop::quit);
        settle.exec();
        // Counts from the settling second are cleared so they stay out of the results.
        for (auto& g : graphs)
            g->ResetStatistics();

        const auto wallStart = std::chrono::steady_clock::now();
        const double uiStart = ThreadSeconds(), processStart = ProcessSeconds();
        QEventLoop loop;
        // The measured span in milliseconds, e.g. 5 seconds give 5000.
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        // Wall time is measured rather than taken from seconds, because the timer may fire late.
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double ui = ThreadSeconds() - uiStart, process = ProcessSeconds() - processStart;

        // Frame counts are summed over the twelve graphs; the most frames behind is their maximum.
        quint64 shown = 0, replaced = 0, late = 0;
        double behind = 0;
        for (auto& g : graphs) {
            const auto s = g->Statistics();
            shown += s.framesShown;
            replaced += s.framesReplaced;
            late += s.framesOverOneBehind;
            behind = std::max(behind, s.mostFramesBehind);
        }
        // With manual time, only the measured span counts; building the page and settling are left
        // out.
        state.SetIterationTime(wall);
        // The share of wall time the UI thread spent on the CPU, e.g. 0.5 s of CPU in 5 s of wall
        // time gives 10.
        state.counters["ui_busy_percent"] = 100.0 * ui / wall;
        state.counters["process_cpu_percent"] = 100.0 * process / wall;
        state.counters["frames_shown_per_s"] = static_cast<double>(shown) / wall;
        state.counters["frames_replaced"] = static_cast<double>(replaced);
        state.counters["most_frames_behind"] = behind;
        state.counters["frames_over_one_behind"] = static_cast<double>(late);
    }
}
// A single iteration of five seconds of play, reported in seconds.
BENCHMARK(BM_TwelveVideos)->Arg(5)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // The environment variables must be set before the application object reads them.
    bench::UseHeadlessDefaults();
    QApplication app(argc, argv);
    // folder stays in main's frame until RunBenchmarks returns, so videoFolder stays valid; the
    // folder's contents are removed when it goes out of scope.
    QTemporaryDir folder;
    videoFolder = &folder;
    // Without a temporary folder or without ffmpeg, no benchmark runs and the exit code is 1.
    if (!folder.isValid() || !MakeVideos()) {
        fprintf(stderr, "cannot make the test videos with ffmpeg\n");
        return 1;
    }
    bench::RunBenchmarks(argc, argv);
    return 0;
}
