// Start of the front end: from creating its windows to the first painted page, and the peak
// memory, with the installed default skin and with a large generated program folder
// (10 configs of 1,000 games, 99 slots a page). Run each case on its own for a clean peak:
//   startup_bench --benchmark_filter=Default   startup_bench --benchmark_filter=Large
#include "FrontEndFolder.h"
#include "BenchEnvironment.h"
#include "frontend/BackGr.h"
#include "frontend/Program.h"
#include "frontend/Services.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Desktop.h"
#include "shared/HowUtilsProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using bench::InstallProgramFolder;
using bench::WriteText;

// Points to the QTemporaryDir on main's stack, so the folder builders may only run while main is
// inside RunBenchmarks.
QTemporaryDir* g_root = nullptr;

// The installed program folder with a settings file and three configs of a few games each.
QString DefaultFolder()
{
    // An empty path means not built yet; later calls return the cached path without writing
    // anything.
    static QString folder;
    if (!folder.isEmpty())
        return folder;
    folder = g_root->path() + "/default/";
    InstallProgramFolder(folder);
    WriteText(folder + "Kalvo.ini", "[Options]\r\nHideLabels=0\r\nHideConfigLabels=0\r\nHideTaskbar=0\r\n"
                                    "HideDesktopIcons=0\r\nEnableScreensaverCheck=0\r\n");
    // 3 configs of 8 games give 24 pictures, each with its own hue: config 1, game 1 is (40 + 25)
    // % 360 = 65. Each game file names its picture by absolute path.
    QImage picture(640, 480, QImage::Format_RGB32);
    for (int c = 1; c <= 3; ++c)
        for (int g = 1; g <= 8; ++g) {
            picture.fill(QColor::fromHsv((c * 40 + g * 25) % 360, 200, 200));
            const QString image = folder + QStringLiteral("snapshots/%1-%2.png").arg(c).arg(g);
            picture.save(image);
            // Config numbers are padded to two digits: Config01 to Config03.
            WriteText(folder + QStringLiteral("Config/Config%1/Game %2.ini").arg(c, 2, 10, QChar('0')).arg(g),
                      "[Game]\r\nDisplayName=Game " + QByteArray::number(g) + "\r\nImage=" + image.toUtf8() + "\r\n");
        }
    return folder;
}

// 10 configs of 1,000 games, 99 slots a page, 640x480 pictures shared round-robin.
QString LargeFolder()
{
    static QString folder;
    if (!folder.isEmpty())
        return folder;
    // Calling DefaultFolder first builds the default folder even for the large case; replace works
    // on the returned copy, so the cached default path is unchanged.
    folder = DefaultFolder().replace("/default/", "/large/");
    InstallProgramFolder(folder);
    QByteArray skin = "[MainWindow]\r\nWidth=1024\r\nHeight=768\r\nNumberOfImages=99\r\nNumberOfConfigs=10\r\n"
                      "MaxNumberOfImages=99\r\nMaxNumberOfConfigs=10\r\n";
    for (int n = 1; n <= 99; ++n) {
        const QByteArray nn = QByteArray::number(n).rightJustified(2, '0');
        // Slots fill a grid of 11 columns and 9 rows, 92 pixels apart across and 74 down: slot 12
        // sits at x 10, y 154, and slot 99 at x 930, y 672. The 56-pixel picture and the 14-pixel
        // label under it fit in the 74-pixel row.
        const int x = 10 + (n - 1) % 11 * 92;
        const int y = 80 + (n - 1) / 11 * 74;
        skin += "[Image" + nn + "]\r\nTop=" + QByteArray::number(y) + "\r\nLeft=" + QByteArray::number(x)
            + "\r\nWidth=88\r\nHeight=56\r\n";
        skin += "[Label" + nn + "]\r\nTop=" + QByteArray::number(y + 56) + "\r\nLeft=" + QByteArray::number(x)
            + "\r\nWidth=88\r\nHeight=14\r\n";
    }
    // Written after the install, so this grid skin replaces the installed default skin.ini.
    WriteText(folder + "Skins/Default/skin.ini", skin);
    WriteText(folder + "Kalvo.ini", "[Options]\r\nHideLabels=0\r\nHideTaskbar=0\r\nHideDesktopIcons=0\r\n"
                                    "EnableScreensaverCheck=0\r\n");
    QImage picture(640, 480, QImage::Format_RGB32);
    // 20 shared pictures with hues 0 to 342 in steps of 18.
    for (int p = 0; p < 20; ++p) {
        picture.fill(QColor::fromHsv(p * 18, 180, 220));
        picture.save(folder + QStringLiteral("snapshots/%1.png").arg(p));
    }
    // Game g uses picture g % 20, so Game 0021 shows 1.png; 10 configs of 1,000 give 10,000 game
    // files.
    for (int c = 1; c <= 10; ++c)
        for (int g = 1; g <= 1000; ++g)
            WriteText(folder + QStringLiteral("Config/Config%1/Game %2.ini").arg(c, 2, 10, QChar('0')).arg(g, 4, 10, QChar('0')),
                      "[Game]\r\nDisplayName=Game " + QByteArray::number(g) + "\r\nImage=" + folder.toUtf8()
                          + "snapshots/" + QByteArray::number(g % 20) + ".png\r\n");
    return folder;
}

void Start(benchmark::State& state, const QString& folder)
{
    // This relies on main having made a TApplication; the result of the cast is dereferenced
    // without a check.
    auto& app = *qobject_cast<platform::TApplication*>(QCoreApplication::instance());
    // The services are built once and shared by every iteration; only the Program is created anew
    // each time.
    platform::SdlAudio audio;
    auto desktop = platform::NullDesktop();
    HowUtils::ProcessService processes(*desktop);
    frontend::Services services;
    services.dialogs = &app.dialogs();
    services.audio = &audio;
    services.desktop = desktop.get();
    services.processes = &processes;
    double created = 0, painted = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // created_ms covers only the constructor. painted_ms reads the same clock, so it includes
        // creation as well as showing and painting.
        frontend::Program program(app, folder, {}, services);
        created += clock.nsecsElapsed() / 1e6;
        program.Form5->show();
        program.Form5->FormActivate(); // shows the main window and fills its first page
        // repaint paints synchronously, so the first page is drawn before the clock is read.
        program.Form1->repaint();
        painted += clock.nsecsElapsed() / 1e6;
        // The Program is destroyed at the end of each iteration, so every start begins from fresh
        // windows.
        program.Form1->close();
    }
    // ru_maxrss is the peak of the whole process so far, including building the folders; on Linux
    // it is in kilobytes, hence the division by 1024.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["created_ms"] = created / state.iterations();
    state.counters["painted_ms"] = painted / state.iterations();
    state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
}

void BM_StartDefaultSkin(benchmark::State& state) { Start(state, DefaultFolder()); }
BENCHMARK(BM_StartDefaultSkin)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartLarge10x1000x99(benchmark::State& state) { Start(state, LargeFolder()); }
BENCHMARK(BM_StartLarge10x1000x99)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    bench::UseHeadlessDefaults();
    // The application must exist before the benchmarks run, because Start takes it from
    // QCoreApplication::instance().
    platform::TApplication app(argc, argv);
    QTemporaryDir root;
    // The root outlives RunBenchmarks and is removed when main returns.
    g_root = &root;
    bench::RunBenchmarks(argc, argv);
    return 0;
}
