// From starting the front end's process to its first window mapped on the X display, beside the
// same for an empty Qt Widgets program. Needs an X display (tests/support/with-x11.sh gives one)
// and a session bus (else each program waits for one to be started):
//   dbus-run-session -- tests/support/with-x11.sh bench/window_map_bench
#include "BenchEnvironment.h"
#include "FrontEndFolder.h"

#include "platform/Desktop.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* gRoot = nullptr;

// The launcher installed as users get it, with a 12-slot skin and 1,000 games.
QString InstalledFolder()
{
    static QString folder;
    if (!folder.isEmpty())
        return folder;
    folder = bench::MakeFolder(gRoot->path(), 12, 1000, "EnableTransitions=1\r\n");
    QProcess cmake;
    cmake.start("cmake", { "--install", KALVO_BUILD_DIR, "--prefix", folder });
    cmake.waitForFinished(120000);
    // The install brings the default skin; the benchmark's own grid skin goes over it.
    bench::WriteText(folder + "Skins/Default/skin.ini", bench::GridSkin(12));
    return folder;
}

// CPU time the process's threads have used so far, in milliseconds: on a loaded machine the wall
// time waits for other work, the CPU time does not.
double ProcessCpuMs(qint64 pid)
{
    double ns = 0;
    const QString tasks = QStringLiteral("/proc/%1/task/").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + task + "/schedstat");
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

void TimeToMappedWindow(benchmark::State& state, const QString& program, const QString& folder)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs an X display");
        return;
    }
    platform::Desktop& desktop = platform::Desktop::System();
    double cpuMs = 0;
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(folder);
        QElapsedTimer clock;
        clock.start();
        process.start(program, {});
        process.waitForStarted();
        const auto pid = std::uint32_t(process.processId());
        while (!desktop.FindProcessWindow(pid) && clock.elapsed() < 10000)
            QThread::usleep(500);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        state.PauseTiming();
        cpuMs += ProcessCpuMs(pid);
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(2000);
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

void BM_MapEmptyQtWindow(benchmark::State& state)
{
    TimeToMappedWindow(state, KALVO_BUILD_DIR "/bench/empty_window", gRoot->path());
}
BENCHMARK(BM_MapEmptyQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MapKalvo12x1000(benchmark::State& state)
{
    const QString folder = InstalledFolder();
    TimeToMappedWindow(state, folder + "Kalvo", folder);
}
BENCHMARK(BM_MapKalvo12x1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// KALVO_BENCH_OTHER_KALVO names another build of the launcher (an older one, say) to time in the
// same folder, beside this one.
void BM_MapOtherKalvo12x1000(benchmark::State& state)
{
    const QString other = qEnvironmentVariable("KALVO_BENCH_OTHER_KALVO");
    if (other.isEmpty()) {
        state.SkipWithError("KALVO_BENCH_OTHER_KALVO not set");
        return;
    }
    const QString folder = InstalledFolder();
    QFile::remove(folder + "KalvoOther");
    QFile::copy(other, folder + "KalvoOther");
    QFile::setPermissions(folder + "KalvoOther", QFile::permissions(other));
    TimeToMappedWindow(state, folder + "KalvoOther", folder);
}
BENCHMARK(BM_MapOtherKalvo12x1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QTemporaryDir root;
    gRoot = &root;
    bench::RunBenchmarks(argc, argv);
    return 0;
}
