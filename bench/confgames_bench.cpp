// The Games page with large configs: selecting a game and switching configs when each config holds
// 5,000 games, with the window shown and painted after each step.
#include "BenchEnvironment.h"
#include "config/Services.h"
#include "config/conf.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Desktop.h"
#include "platform/FileDialogs.h"
#include "shared/HowUtilsProcess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGames = 5000;

void WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
}

// Two configs of 5,000 games, each game shown by a 320x240 picture.
QString LargeFolder(const QTemporaryDir& root)
{
    // A trailing slash, so the other paths can be appended directly.
    const QString folder = root.path() + "/";
    QDir().mkpath(folder + "Skins/Default");
    // All three lists hold only *.png.
    for (const char* list : { "ExecuteableExt.txt", "ImageExt.txt", "ImageLocation.txt" })
        WriteText(folder + list, "*.png\r\n");
    WriteText(folder + "Kalvo.ini", "[Options]\r\nEnableSound=0\r\n");
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // Every game uses this one cover.png as both Image and LaunchImage.
    picture.save(folder + "cover.png");
    picture.save(folder + "TestImage1.png");
    // Config01 and Config02, with unpadded names from "Game 1.ini" to "Game 5000.ini".
    for (int c = 1; c <= 2; ++c)
        for (int g = 1; g <= kGames; ++g)
            WriteText(folder + QStringLiteral("Config/Config%1/Game %2.ini").arg(c, 2, 10, QChar('0')).arg(g),
                "[Game]\r\nDisplayName=Game " + QByteArray::number(g) + "\r\nProgram=/usr/games/game"
                    + QByteArray::number(g) + "\r\nImage=" + folder.toUtf8() + "cover.png\r\nLaunchImage="
                    + folder.toUtf8() + "cover.png\r\n");
    return folder;
}

struct Window {
    QTemporaryDir root;
    // Initialised after root, because it reads root's path.
    QString folder = LargeFolder(root);
    platform::SdlAudio audio;
    std::unique_ptr<platform::Desktop> desktop = platform::NullDesktop();
    // desktop is declared just before processes, so *desktop exists when processes is initialised.
    HowUtils::ProcessService processes { *desktop };
    std::unique_ptr<conf::TForm1> form;

    Window()
    {
        // Assumes the application object is a TApplication, as main creates one.
        auto& app = *qobject_cast<platform::TApplication*>(QCoreApplication::instance());
        config::Services services;
        services.dialogs = &app.dialogs();
        services.fileDialogs = &platform::DesktopFileDialogs();
        services.audio = &audio;
        services.desktop = desktop.get();
        services.processes = &processes;
        // The form is made only once services is filled, then shown, with pending events handled
        // so it is painted before the first timed step.
        form = std::make_unique<conf::TForm1>(folder, services);
        form->show();
        QCoreApplication::processEvents();
    }

    void Paint()
    {
        // repaint paints at once, so the painting cost falls within the timed iteration.
        form->repaint();
        QCoreApplication::processEvents();
    }
};

Window& Shared()
{
    // Made on the first call by either benchmark and shared by both.
    static Window window;
    return window;
}

void BM_SelectGame5000(benchmark::State& state)
{
    Window& w = Shared();
    int row = 0;
    for (auto _ : state) {
        // Steps of 997 rows, e.g. 0, 997, 1994, … 4985, then 5982 % 5000 = 982. Since 997 and 5000
        // share no factor, every row is reached once in 5,000 steps.
        row = (row + 997) % kGames; // all over the list
        w.form->ListBox1->setCurrentRow(row);
        w.form->SelectGame();
        w.Paint();
    }
    if (w.form->ListBox1->count() != kGames)
        state.SkipWithError("the config's games are not listed");
}
BENCHMARK(BM_SelectGame5000)->Unit(benchmark::kMillisecond);

void BM_ChangeConfig5000(benchmark::State& state)
{
    Window& w = Shared();
    int config = 0;
    for (auto _ : state) {
        // Alternates 1, 0, 1, …, so the first iteration selects the second config.
        config = 1 - config;
        w.form->ListBox2->setCurrentRow(config);
        w.form->SelectConfig(); // lists the config's games and loads its first
        w.Paint();
    }
    // Checked once after the loop: the window title must show 5000 games.
    if (w.form->windowTitle() != QStringLiteral("Wendrix Config   (%1 Games)").arg(kGames))
        state.SkipWithError("the config's games are not listed");
}
BENCHMARK(BM_ChangeConfig5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::UseHeadlessDefaults();
    // A TApplication, because Window casts the application object to one.
    platform::TApplication app(argc, argv);
    bench::RunBenchmarks(argc, argv);
    return 0;
}
