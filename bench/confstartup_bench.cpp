// Start of the configuration program: from creating its four windows to the main window shown and
// painted, with the installed program folder holding 10 configs of 1,000 games each, and the peak
// memory.
#include "FrontEndFolder.h"
#include "BenchEnvironment.h"
#include "config/Program.h"
#include "config/Services.h"
#include "config/conf.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Desktop.h"
#include "platform/FileDialogs.h"
#include "shared/HowUtilsProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using bench::InstallProgramFolder;
using bench::WriteText;

// Points at the QTemporaryDir that main creates before running the benchmarks; LargeFolder
// dereferences it, so it must not be called before main sets it, and the generated folder is
// deleted when main returns.
QTemporaryDir* g_root = nullptr;

QString LargeFolder()
{
    // The folder is built once per process and later calls reuse it, so only the first call pays
    // for writing the 10 × 1,000 game files; an empty path means it has not been built yet.
    static QString folder;
    if (!folder.isEmpty())
        return folder;
    folder = g_root->path() + "/large/";
    InstallProgramFolder(folder);
    WriteText(folder + "Kalvo.ini", "[Options]\r\nEnableSound=1\r\nSampleRate=44100\r\n");
    // Config numbers are padded to two digits and game numbers to four, e.g. c = 3 and g = 7 give
    // "Config/Config03/Game 0007.ini".
    for (int c = 1; c <= 10; ++c)
        for (int g = 1; g <= 1000; ++g)
            WriteText(folder + QStringLiteral("Config/Config%1/Game %2.ini").arg(c, 2, 10, QChar('0')).arg(g, 4, 10, QChar('0')),
                "[Game]\r\nDisplayName=Game " + QByteArray::number(g) + "\r\nProgram=/usr/games/game"
                    + QByteArray::number(g) + "\r\nImage=" + folder.toUtf8() + "TestImage1.png\r\n");
    return folder;
}

void BM_ConfigStart10x1000(benchmark::State& state)
{
    auto& app = *qobject_cast<platform::TApplication*>(QCoreApplication::instance());
    const QString folder = LargeFolder();
    platform::SdlAudio audio;
    auto desktop = platform::NullDesktop();
    HowUtils::ProcessService processes(*desktop);
    config::Services services;
    services.dialogs = &app.dialogs();
    services.fileDialogs = &platform::DesktopFileDialogs();
    services.audio = &audio;
    services.desktop = desktop.get();
    services.processes = &processes;
    // These values add up milliseconds over all iterations and are divided by the iteration count
    // after the loop.
    double created = 0, shown = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        config::Program program(app, folder, services);
        // created covers only the constructor; shown reads the same clock later, so it includes
        // created.
        created += clock.nsecsElapsed() / 1e6;
        program.Form1->show();
        program.Form1->repaint();
        // Lets queued events run before the clock is read, so the time includes work posted during
        // show and repaint.
        QCoreApplication::processEvents();
        shown += clock.nsecsElapsed() / 1e6;
        // The title is expected to report the 1,000 games of the first config; a mismatch marks
        // the run as failed, but the loop still continues.
        if (program.Form1->windowTitle() != "Wendrix Config   (1000 Games)")
            state.SkipWithError("the first config's games are not listed");
        program.Form1->close();
    }
    // ru_maxrss is the peak for the whole process so far, including building the folder; Linux
    // reports it in kilobytes, hence the division by 1024.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["created_ms"] = created / state.iterations();
    state.counters["shown_ms"] = shown / state.iterations();
    state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
}
BENCHMARK(BM_ConfigStart10x1000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Runs before the application object is constructed.
    bench::UseHeadlessDefaults();
    platform::TApplication app(argc, argv);
    QTemporaryDir root;
    g_root = &root;
    bench::RunBenchmarks(argc, argv);
    return 0;
}
