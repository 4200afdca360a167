// Cost of the process routines on the UI thread: a /proc walk per IsProcessRunning, the
// parameter splitting, and starting and reaping a small program.
#include "shared/HowUtils.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

static void BM_IsProcessRunning(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(HowUtils::IsProcessRunning("no-such-program"));
    state.counters["processes"] = double(platform::Process::Snapshot().size());
}
BENCHMARK(BM_IsProcessRunning)->Unit(benchmark::kMillisecond);

static void BM_SplitParameters(benchmark::State& state)
{
    const QString parameters = R"(-f "C:\Program Files\Game\data" --name="two words" a\\\"b "" x)";
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::Process::SplitParameters(parameters));
}
BENCHMARK(BM_SplitParameters);

static void BM_StartAndWait(benchmark::State& state)
{
    platform::Process::StartRequest request;
    request.program = platform::Process::FindExecutable("true");
    for (auto _ : state) {
        const auto started = platform::Process::Start(request);
        platform::Process::WaitHandlingAllEvents(started.pid, 1);
    }
}
BENCHMARK(BM_StartAndWait)->Unit(benchmark::kMillisecond);
