// The front end at its limits: start to the first painted page (12 and 99 slots, 1k to 100k
// games), a page flip of 12 and of 99 slots, and the peak memory of 99 slots of 640x480 pictures
// with transitions. Run each case on its own for a clean peak, e.g.
//   frontend_limits_bench --benchmark_filter=PeakMemory
#include "BenchEnvironment.h"
#include "FrontEndFolder.h"

#include "frontend/BackGr.h"
#include "frontend/Program.h"
#include "frontend/Services.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "shared/GameFile.h"
#include "platform/Image.h"
#include "platform/PicShow.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

platform::TApplication* gApp = nullptr;
QString gRoot; // where the generated program folders lie

struct Running {
    std::unique_ptr<platform::Desktop> desktop = platform::NullDesktop();
    frontend::Services services;
    std::unique_ptr<frontend::Program> program;

    explicit Running(const QString& folder)
    {
        services.dialogs = &gApp->dialogs();
        services.desktop = desktop.get();
        program = std::make_unique<frontend::Program>(*gApp, folder, QStringList(), services);
    }
    ~Running()
    {
        if (program && program->Form1)
            program->Form1->close();
    }
    touch::TForm1& Form() { return *program->Form1; }
};

// Runs every transition of the page to its end.
void FinishTransitions(touch::TForm1& form)
{
    for (std::size_t n = 1; n < form.PicShow.size(); ++n)
        form.PicShow[n]->Stop();
    QCoreApplication::processEvents();
}

// range(0): slots a page; range(1): games. From creating the windows to the first page painted
// (the 500 ms opening animation included, as a user sees it).
void BM_StartToFirstPage(benchmark::State& state)
{
    const QString folder = bench::MakeFolder(gRoot, int(state.range(0)), int(state.range(1)), "");
    double created = 0, painted = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        Running run(folder);
        created += clock.nsecsElapsed() / 1e6;
        run.program->Form5->show();
        run.program->Form5->FormActivate(); // shows the main window and fills its first page
        run.Form().repaint();
        painted += clock.nsecsElapsed() / 1e6;
        state.PauseTiming();
        FinishTransitions(run.Form());
        state.ResumeTiming();
    }
    state.counters["created_ms"] = created / state.iterations();
    state.counters["painted_ms"] = painted / state.iterations();
}
BENCHMARK(BM_StartToFirstPage)
    ->ArgsProduct({ { 12, 99 }, { 1000, 10000, 100000 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// range(0): slots a page; range(1): 1 with transitions. One touch on a page button up to the
// window painted with the new page (its transitions started); the launcher is idle in between.
void BM_PageFlip(benchmark::State& state)
{
    const int slotCount = int(state.range(0));
    const bool transitions = state.range(1) != 0;
    const QString folder = bench::MakeFolder(gRoot + (transitions ? "/on" : "/off"), slotCount, 1000,
        transitions ? "EnableTransitions=1\r\n" : "EnableTransitions=0\r\n");
    Running run(folder);
    touch::TForm1& form = run.Form();
    run.program->Form5->show();
    run.program->Form5->FormActivate();
    FinishTransitions(form);
    bool forward = true;
    for (auto _ : state) {
        state.PauseTiming();
        bench::Idle(300);
        if (form.CurrentPage >= 4)
            forward = false;
        else if (form.CurrentPage <= 1)
            forward = true;
        state.ResumeTiming();
        if (forward)
            form.PageForward();
        else
            form.PageBackward();
        form.repaint();
        state.PauseTiming();
        FinishTransitions(form);
        state.ResumeTiming();
    }
    state.SetLabel(transitions ? "transitions" : "no transitions");
}
BENCHMARK(BM_PageFlip)
    ->ArgsProduct({ { 12, 99 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);

// 99 slots of 640x480 pictures with transitions: start, then pages forward and back with every
// transition run to its end; the peak resident memory of the whole process.
void BM_PeakMemory99x640Transitions(benchmark::State& state)
{
    const QString folder = bench::MakeFolder(gRoot + "/on", 99, 1000, "EnableTransitions=1\r\n");
    for (auto _ : state) {
        Running run(folder);
        touch::TForm1& form = run.Form();
        run.program->Form5->show();
        run.program->Form5->FormActivate();
        QImage target(form.size(), QImage::Format_RGB32);
        for (int step = 0; step < 6; ++step) {
            bench::Idle(200);
            if (step < 3)
                form.PageForward();
            else
                form.PageBackward();
            // Every transition painted half way, then at its end.
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 2000) {
                bool busy = false;
                for (std::size_t n = 1; n < form.PicShow.size(); ++n)
                    busy = busy || form.PicShow[n]->Busy();
                QPainter painter(&target);
                form.render(&painter);
                if (!busy)
                    break;
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            FinishTransitions(form);
        }
    }
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_PeakMemory99x640Transitions)->Unit(benchmark::kMillisecond)->Iterations(1);

// range(0): games. Listing a config folder of that many game files, as start-up and a config
// switch do it (the folder's entries read, matched and sorted).
void BM_ListGames(benchmark::State& state)
{
    const QString folder = bench::MakeFolder(gRoot, 12, int(state.range(0)), "") + "Config/Config01";
    for (auto _ : state)
        benchmark::DoNotOptimize(GameFile::GameList(folder));
}
BENCHMARK(BM_ListGames)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// range(0): games; range(1): 1 sorts with folded keys (SortNames), 0 with a case-folding
// comparison at every compare, as the listing did before.
void BM_SortGameNames(benchmark::State& state)
{
    QStringList names;
    for (int g = 1; g <= state.range(0); ++g)
        names << QStringLiteral("Game %1.ini").arg((g * 7919) % int(state.range(0)), 6, 10, QChar('0'));
    for (auto _ : state) {
        QStringList sorted = names;
        if (state.range(1))
            platform::Files::SortNames(sorted);
        else
            std::sort(sorted.begin(), sorted.end(), platform::Files::NameLess);
        benchmark::DoNotOptimize(sorted);
    }
}
BENCHMARK(BM_SortGameNames)->ArgsProduct({ { 1000, 10000, 100000 }, { 0, 1 } })->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::UseHeadlessDefaults();
    platform::TApplication app(argc, argv);
    gApp = &app;
    // KALVO_BENCH_FOLDER keeps the generated folders between runs (100k game files take a while).
    const QString keep = qEnvironmentVariable("KALVO_BENCH_FOLDER");
    QTemporaryDir temporary;
    gRoot = keep.isEmpty() ? temporary.path() : keep;
    bench::RunBenchmarks(argc, argv);
    return 0;
}
