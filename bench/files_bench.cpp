// The system's own files at their extremes: the launcher with a picture padded to 2 GB and a
// game file of 1 GB on its first page (start, pages forward and back, quit: the peak resident
// memory and the time the quit takes), the configuration program starting with that game
// selected, and writing game files into a folder of thousands. Run each case on its own for a
// clean peak, e.g.
//   files_bench --benchmark_filter=OversizedFilesStart   files_bench --benchmark_filter=ConfigStart
#include "BenchEnvironment.h"
#include "FrontEndFolder.h"

#include "config/Program.h"
#include "config/Services.h"
#include "config/conf.h"
#include "frontend/BackGr.h"
#include "frontend/Program.h"
#include "frontend/Services.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Desktop.h"
#include "platform/FileDialogs.h"
#include "shared/GameFile.h"
#include "shared/HowUtilsProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

platform::TApplication* gApp = nullptr;
QString gRoot;

// 12 slots, 48 games; the first game's picture is a small PNG padded to 2 GB, the second game's
// file is padded to 1 GB (both sparse: they take no room on disk).
QString OversizedFolder()
{
    const QString folder = bench::MakeFolder(gRoot, 12, 48, "EnableTransitions=0\r\nAttractModeEnable=0\r\n");
    const QString picture = folder + "huge.png";
    QImage(64, 48, QImage::Format_RGB32).save(picture);
    if (!QFile::resize(picture, qint64(2) << 30))
        qFatal("cannot pad %s", qPrintable(picture));
    const QString config = folder + "Config/Config01/";
    bench::WriteText(config + "Game 000001.ini",
        "[Game]\r\nDisplayName=Huge picture\r\nImage=" + picture.toUtf8() + "\r\n");
    const QString game = config + "Game 000002.ini";
    bench::WriteText(game, "[Game]\r\nDisplayName=Huge game file\r\n");
    if (!QFile::resize(game, qint64(1) << 30))
        qFatal("cannot pad %s", qPrintable(game));
    return folder;
}

void BM_OversizedFilesStartPageQuit(benchmark::State& state)
{
    const QString folder = OversizedFolder();
    auto desktop = platform::NullDesktop();
    frontend::Services services;
    services.dialogs = &gApp->dialogs();
    services.desktop = desktop.get();
    double started = 0, quit = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto program = std::make_unique<frontend::Program>(*gApp, folder, QStringList(), services);
        program->Form5->show();
        program->Form5->FormActivate(); // shows the main window and fills its first page
        program->Form1->repaint();
        started += clock.nsecsElapsed() / 1e6;
        for (int step = 0; step < 6; ++step) {
            bench::Idle(100);
            if (step < 3)
                program->Form1->PageForward();
            else
                program->Form1->PageBackward();
            program->Form1->repaint();
        }
        // The quit: the window closed and everything the launcher runs ended.
        clock.restart();
        program->Form1->close();
        program.reset();
        quit += clock.nsecsElapsed() / 1e6;
    }
    state.counters["start_ms"] = started / state.iterations();
    state.counters["quit_ms"] = quit / state.iterations();
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_OversizedFilesStartPageQuit)->Unit(benchmark::kMillisecond)->Iterations(1);

// The installed program folder whose first config's first game shows the padded picture and
// whose second game file is the padded one: from creating the windows to the main window painted.
void BM_OversizedFilesConfigStart(benchmark::State& state)
{
    const QString folder = gRoot + "/installed/";
    bench::InstallProgramFolder(folder);
    const QString picture = folder + "huge.png";
    QImage(64, 48, QImage::Format_RGB32).save(picture);
    if (!QFile::resize(picture, qint64(2) << 30))
        qFatal("cannot pad %s", qPrintable(picture));
    bench::WriteText(
        folder + "Config/Config01/A.ini", "[Game]\r\nDisplayName=A\r\nImage=" + picture.toUtf8() + "\r\n");
    bench::WriteText(folder + "Config/Config01/B.ini", "[Game]\r\nDisplayName=B\r\n");
    if (!QFile::resize(folder + "Config/Config01/B.ini", qint64(1) << 30))
        qFatal("cannot pad the game file");
    platform::SdlAudio audio;
    auto desktop = platform::NullDesktop();
    HowUtils::ProcessService processes(*desktop);
    config::Services services;
    services.dialogs = &gApp->dialogs();
    services.fileDialogs = &platform::DesktopFileDialogs();
    services.audio = &audio;
    services.desktop = desktop.get();
    services.processes = &processes;
    double shown = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        config::Program program(*gApp, folder, services);
        program.Form1->show();
        program.Form1->repaint();
        QCoreApplication::processEvents();
        shown += clock.nsecsElapsed() / 1e6;
        program.Form1->close();
    }
    state.counters["shown_ms"] = shown / state.iterations();
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_OversizedFilesConfigStart)->Unit(benchmark::kMillisecond)->Iterations(1);

// range(0): games already in the folder. One new game file written there, as an added game is
// (a folder scan writes thousands in a row).
void BM_WriteNewGameIntoFolder(benchmark::State& state)
{
    const QString folder = bench::MakeFolder(gRoot, 12, int(state.range(0)), "") + "Config/Config01/";
    int n = 0;
    for (auto _ : state)
        GameFile::WriteNewGame(
            folder + QStringLiteral("Added %1.ini").arg(++n), "Added", "/games/run", "", "");
    for (int i = 1; i <= n; ++i)
        QFile::remove(folder + QStringLiteral("Added %1.ini").arg(i));
}
BENCHMARK(BM_WriteNewGameIntoFolder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    bench::UseHeadlessDefaults();
    platform::TApplication app(argc, argv);
    gApp = &app;
    QTemporaryDir temporary;
    gRoot = temporary.path();
    bench::RunBenchmarks(argc, argv);
    return 0;
}
