// The attract show over 10 configs of 1,000 games: collecting the candidates, and the time from
// the idle countdown's end to the first picture painted, with the longest the user-interface
// thread was held up on the way.
#include "BenchEnvironment.h"
#include "FrontEndFolder.h"
#include "frontend/AttractMode.h"
#include "frontend/AttractModePicking.h"
#include "frontend/Program.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Desktop.h"
#include "platform/Image.h"
#include "platform/Timer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Set by main before any benchmark runs; ArcadeFolder takes the dialogs and the application from
// it.
platform::TApplication* gApp = nullptr;
// 10 configs × 1,000 games = 10,000 game files, sharing 20 pictures.
constexpr int kConfigs = 10, kGamesPerConfig = 1000, kPictures = 20;

// 10 configs of 1,000 game files each, every game with one of 20 JPEG pictures.
struct ArcadeFolder {
    // dir is declared first, so it already exists when root is initialised from its path. The
    // members are destroyed in reverse order: program goes before desktop, and the files go last.
    QTemporaryDir dir;
    QString root = dir.path() + "/";
    std::unique_ptr<platform::Desktop> desktop = platform::NullDesktop();
    std::unique_ptr<frontend::Program> program;

    // source is written as AttractGetImagesFrom; the countdown benchmark passes 0 (every config)
    // or 1 (the current config).
    explicit ArcadeFolder(int source)
    {
        // Sound and transitions are off and attract mode is on, with an idle time of 300.
        bench::WriteText(root + "Kalvo.ini",
                  "[Options]\r\nEnableSound=0\r\nEnableTransitions=0\r\nHideTaskbar=0\r\nHideDesktopIcons=0\r\n"
                  "HideMouse=0\r\nEnableScreensaverCheck=0\r\nAutoResize=0\r\nAttractModeEnable=1\r\n"
                  "AttractIdleTime=300\r\nAttractGetImagesFrom="
                      + QByteArray::number(source) + "\r\n");
        bench::WriteText(root + "Skins/Default/skin.ini", bench::GridSkin(12));
        QDir().mkpath(root + "pics");
        for (int p = 0; p < kPictures; ++p)
            bench::GamePicture(p).save(root + QStringLiteral("pics/%1.jpg").arg(p), "JPEG", 90);
        for (int c = 1; c <= kConfigs; ++c) {
            // Folder names are padded to two digits: Config01 to Config10.
            const QString config = root + QStringLiteral("Config/Config%1/").arg(c, 2, 10, QChar('0'));
            // Game files are padded to four digits, e.g. "Game 0001.ini".
            for (int g = 1; g <= kGamesPerConfig; ++g)
                bench::WriteText(config + QStringLiteral("Game %1.ini").arg(g, 4, 10, QChar('0')),
                          "[Game]\r\nDisplayName=Game " + QByteArray::number(g) + "\r\nProgram=/games/run\r\nImage="
                              + (root + QStringLiteral("pics/%1.jpg").arg((c * g) % kPictures)).toUtf8() + "\r\n");
        }
        // The program is built last, after every file has been written, so it reads the complete
        // folder.
        frontend::Services services;
        services.dialogs = &gApp->dialogs();
        services.desktop = desktop.get();
        program = std::make_unique<frontend::Program>(*gApp, root, QStringList(), services);
    }
};

// One folder per source, made on first use; main resets both while the application still exists.
std::unique_ptr<ArcadeFolder> gFolders[2];

ArcadeFolder& Folder(int source)
{
    // The first call writes the 10,000 files and 20 pictures; it happens before the timing loop.
    if (!gFolders[source])
        gFolders[source] = std::make_unique<ArcadeFolder>(source);
    return *gFolders[source];
}

// The walk that runs off the user-interface thread: every game file of the 10 configs.
void BM_CollectCandidates(benchmark::State& state)
{
    ArcadeFolder& folder = Folder(0);
    // The root and the extension filter are computed once, before the loop, so only the scan is
    // timed.
    const QString root = AttractMode::CollectionRoot(AttractMode::AllConfigs, folder.root, QString(), QString());
    const QString text = AttractMode::ExtensionText(AttractMode::AllConfigs, AttractMode::AllMedia);
    qsizetype found = 0;
    for (auto _ : state) {
        QStringList candidates;
        AttractMode::ScanMediaFiles(root, text, candidates);
        found = candidates.size();
        benchmark::DoNotOptimize(candidates);
    }
    // Checks only the last iteration's count against 10,000.
    if (found != kConfigs * kGamesPerConfig)
        state.SkipWithError("not every game file was collected");
    state.counters["candidates"] = double(found);
}

// state.range(0): 0 the games of every config (10,000 candidates), 1 the current config's (1,000).
void BM_CountdownToFirstPicture(benchmark::State& state)
{
    ArcadeFolder& folder = Folder(int(state.range(0)));
    touch::TForm1& main = *folder.program->Form1;
    AttractMode::TAttractModeForm& show = *folder.program->AttractModeForm;
    bool shown = false;
    // ItemShown sets shown, which ends the wait loop below.
    QObject::connect(&show, &AttractMode::TAttractModeForm::ItemShown, &show, [&] { shown = true; });

    // A zero timer ticks on every turn of the event loop: the longest gap between two ticks is
    // the longest the user-interface thread could not answer a touch.
    QTimer tick;
    tick.setInterval(0);
    QElapsedTimer sinceTick;
    qint64 longestBlock = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // The gap since the previous tick, or since the start of the timed part for the first
        // tick.
        longestBlock = std::max(longestBlock, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });

    // Large enough for the form, and at least 1024x768.
    QImage target(show.size().expandedTo(QSize(1024, 768)), QImage::Format_RGB32);
    for (auto _ : state) {
        // Untimed reset between runs: a click on the show, the main form's attract timer enabled
        // again, shown cleared, and pending events handled.
        state.PauseTiming();
        show.FormClick();
        main.AttractModeTimer->SetEnabled(true);
        shown = false;
        QCoreApplication::processEvents();
        state.ResumeTiming();

        sinceTick.start();
        tick.start();
        // Fire ends the idle countdown at once instead of waiting out the 300.
        main.AttractModeTimer->Fire();
        // Each call blocks for at most 5 ms, so the loop notices shown soon after it is set.
        while (!shown)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // The first picture counts as painted only once the show has been rendered into an
        // offscreen image.
        QPainter painter(&target);
        show.render(&painter);
        // longestBlock is kept across iterations, so the counter is the maximum over all runs.
        tick.stop();
    }
    show.FormClick();
    // The run fails if nothing was drawn or if the placeholder NothingFound.png was shown.
    if (show.GImageAttract->CurrentFrame().isNull() || show.ShownFile().endsWith("NothingFound.png"))
        state.SkipWithError("no game picture was shown");
    // Nanoseconds to milliseconds, e.g. 2,500,000 gives 2.5.
    state.counters["longest_ui_block_ms"] = double(longestBlock) / 1e6;
    state.counters["candidates"] = double(show.AllInisListBox.size());
}

BENCHMARK(BM_CollectCandidates)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CountdownToFirstPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    bench::UseHeadlessDefaults();
    // A TApplication rather than a plain QApplication, because ArcadeFolder needs its dialogs
    // through gApp.
    platform::TApplication app(argc, argv);
    gApp = &app;
    bench::RunBenchmarks(argc, argv);
    // The folders, and so their programs, are destroyed while app is still alive.
    for (auto& folder : gFolders)
        folder.reset();
    return 0;
}
