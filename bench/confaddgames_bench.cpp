// The folder scan of the configuration program: 5,000 game folders (a program and a picture
// each) added to one config, without and with copying the pictures into "snapshots"; the longest
// time the window went without handling events shows that it stays responsive.
#include "config/Services.h"
#include "config/conf.h"
#include "platform/Audio.h"
#include "platform/Dialogs.h"
#include "platform/FileEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// Folders are named SuperGame0000 to SuperGame4999.
constexpr int kGames = 5000;

// Every box answers OK unseen; the last text is kept to check the count.
class SilentDialogs : public platform::Dialogs {
public:
    // Records the text and answers OK, so no dialog ever waits for input.
    platform::DialogResult Show(const platform::DialogRequest& request) override
    {
        last = request.text;
        return platform::DialogResult::Ok;
    }
    QString last;
};

void WriteFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are made first, so deep paths such as Attract/shot.png can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

struct Folders {
    QTemporaryDir dir;
    QString program, root;

    Folders()
    {
        program = dir.path() + "/program/";
        root = dir.path() + "/games/";
        WriteFile(program + "Kalvo.ini", "[Options]\r\nEnableSound=0\r\n");
        // The program folder's lists: patterns for executables, patterns for images, and a single
        // image location, Attract.
        WriteFile(program + "ExecuteableExt.txt", "*.lnk\r\n*.sh\r\n*.exe\r\n");
        WriteFile(program + "ImageExt.txt", "*.png\r\n*.jpg\r\n");
        WriteFile(program + "ImageLocation.txt", "Attract\r\n");
        QDir().mkpath(program + "Skins/Default");
        QDir().mkpath(program + "snapshots");
        QByteArray png;
        {
            QImage picture(320, 240, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        }
        // Each game folder holds a readme, a data file, game.exe, and one picture.
        for (int i = 0; i < kGames; ++i) {
            const QString game = root + QStringLiteral("SuperGame%1/").arg(i, 4, 10, QChar('0'));
            WriteFile(game + "readme.txt", "about the game");
            WriteFile(game + "data.bin", QByteArray(64, 'x'));
            WriteFile(game + "game.exe", "MZ");
            // Odd folders keep the picture under Attract and even folders at the top, e.g. i = 3
            // gives Attract/shot.png and i = 4 gives cover.png.
            WriteFile(game + (i % 2 ? "Attract/shot.png" : "cover.png"), png);
        }
    }

    // Every iteration starts from an empty Config01, so each scan should report all 5,000 games as
    // added.
    void EmptyConfig() const
    {
        QDir(program + "Config/Config01").removeRecursively();
        QDir().mkpath(program + "Config/Config01");
    }
};

void BM_ScanGameFolders(benchmark::State& state)
{
    // Static, so the 5,000 folders are written once and shared by both arguments.
    static Folders folders;
    SilentDialogs dialogs;
    platform::SdlAudio audio;
    config::Services services;
    services.dialogs = &dialogs;
    services.audio = &audio;
    conf::TForm1 form(folders.program, services);
    // CheckBox25 follows the copy argument; CheckBox26 stays off.
    form.CheckBox25->setChecked(state.range(0) != 0);
    form.CheckBox26->setChecked(false);
    form.RootDirectoryEdit->setText(folders.root);
    form.ConfigComboBox->setCurrentText("Config01");
    form.ImageLocationEdit->setCurrentText("Attract");

    double longestGap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folders.EmptyConfig();
        QElapsedTimer sinceLast;
        double gap = 0;
        QTimer ticker;
        // A zero timer records the longest gap between ticks, in milliseconds.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            gap = std::max(gap, sinceLast.nsecsElapsed() / 1e6);
            sinceLast.restart();
        });
        ticker.start(0);
        sinceLast.start();
        state.ResumeTiming();
        // The click runs the scan within this call, and only the call is timed.
        form.BitBtn2->click();
        state.PauseTiming();
        ticker.stop();
        longestGap = std::max(longestGap, gap);
        // The report must read "5000 games added."; anything else marks the run as failed.
        if (dialogs.last != QStringLiteral("%1 games added.").arg(kGames))
            state.SkipWithError(qPrintable("unexpected report: " + dialogs.last));
        state.ResumeTiming();
    }
    state.counters["games"] = kGames;
    // kIsRate divides by the elapsed time and kInvert inverts it, giving time per game, e.g. 5,000
    // games in 2 s give 0.0004 s.
    state.counters["per_game_us"] =
        benchmark::Counter(double(kGames) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["longest_event_gap_ms"] = longestGap;
}
// One iteration per argument, timed on the wall clock.
BENCHMARK(BM_ScanGameFolders)->ArgName("copy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
