// The main window's game launch: a touch on a game slot starts that game beside the auxiliary
// programs, waits for it when its entry asks to, and brings the front end back.
#include "touch.h"

#include "BackGr.h"

#include "platform/Application.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Display.h"
#include "platform/Exception.h"
#include "platform/FailureReport.h"
#include "platform/Files.h"
#include "platform/FlashMovie.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Process.h"
#include "platform/Timer.h"
#include "platform/VideoWindow.h"
#include "platform/WindowAnimation.h"
#include "shared/AuxPrograms.h"
#include "shared/GameFile.h"
#include "shared/HPanel.h"
#include "shared/HowUtilsDesktop.h"
#include "shared/HowUtilsProcess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace touch {
namespace {

// While installed, mouse input is dropped and key input either dropped too or held back to be
// posted again afterwards.
class MouseFlushFilter : public QObject {
public:
    explicit MouseFlushFilter(bool dropKeys)
        : dropKeys_(dropKeys)
    {
    }
    struct HeldEvent {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<HeldEvent> held;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (!dropKeys_)
                held.push_back({ receiver, std::unique_ptr<QEvent>(event->clone()) });
            return true;
        default:
            return false;
        }
    }

private:
    bool dropKeys_;
};

// Delivers what is queued now through the filter; timers keep their turn for later.
void FilterQueuedEvents(MouseFlushFilter& filter)
{
    QCoreApplication::instance()->installEventFilter(&filter);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers);
    QCoreApplication::instance()->removeEventFilter(&filter);
}

template <typename T> int TableCount(const std::vector<T>& table)
{
    return std::max(0, static_cast<int>(table.size()) - 1);
}

// The game index a slot's control carries.
int TagOf(QObject& control)
{
    if (const auto* image = qobject_cast<platform::TImage*>(&control))
        return image->Tag();
    if (const auto* movie = qobject_cast<platform::FlashMovie*>(&control))
        return movie->Tag();
    if (const auto* video = qobject_cast<platform::VideoWindow*>(&control))
        return video->Tag();
    return control.property("Tag").toInt();
}

// The mouse-functions program's flag texts: a blank, the digit, a blank.
QString FlagText(bool on) { return on ? QStringLiteral(" 1 ") : QStringLiteral(" 0 "); }

QString TimeStamp(const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    return locale.toString(when.date(), QLocale::ShortFormat) + u' '
        + locale.toString(when.time(), QLocale::LongFormat);
}

// Only a regular file is written, and the open never waits: a pipe by that name would block the
// launcher for good.
void WriteLogText(const QString& path, const QString& text, bool truncate)
{
    if (!platform::Files::WriteRegularFile(path, text.toUtf8(), truncate))
        throw platform::Exception(QStringLiteral("Unable to write to ") + path);
}

} // namespace

// What the road has changed so far, so that its end undoes exactly that, after an error too.
struct TForm1::LaunchRun {
    bool musicPaused = false;
    bool windowHidden = false;
    bool pageUnloaded = false;
    bool coverHidden = false; // the launcher's windows stepped aside for a waited game
    bool mainHidden = false;
    int raisedSlot = 0; // the slot whose picture was lifted over its media for the launch picture
};

void TForm1::FlushMouseMessages()
{
    MouseFlushFilter filter(false);
    FilterQueuedEvents(filter);
    for (MouseFlushFilter::HeldEvent& held : filter.held)
        if (held.receiver)
            QCoreApplication::postEvent(held.receiver, held.event.release());
}

void TForm1::DropQueuedInput()
{
    MouseFlushFilter filter(true);
    FilterQueuedEvents(filter);
}

QString TForm1::LaunchLogFile() const
{
    return platform::Files::ResolvePath(ProgramFolder + QStringLiteral("GameLaunchLog.txt"));
}

void TForm1::CreateLaunchLog()
{
    const QString rule = QStringLiteral("//") + QString(76, u'-') + QStringLiteral("//");
    const QString header = rule + QStringLiteral("\r\n// Kalvo Logfile created ")
        + TimeStamp(QDateTime::currentDateTime()) + QStringLiteral("\r\n") + rule
        + QStringLiteral("\r\n\r\n");
    WriteLogText(LaunchLogFile(), header, true);
}

void TForm1::AppendLaunchLog(const QString& name)
{
    const QString line = TimeStamp(QDateTime::currentDateTime()) + QStringLiteral(": ") + name;
    try {
        if (!QFileInfo::exists(LaunchLogFile()))
            CreateLaunchLog();
        WriteLogText(LaunchLogFile(), line + QStringLiteral("\r\n"), false);
    } catch (const platform::Exception&) {
        // The line is kept where the cabinet's owner can still find it.
        qWarning("%s", qPrintable(line));
        throw;
    }
}

void TForm1::CloseScreenShotWindow()
{
    frontend::CloseAuxiliaryWindow(*services_.desktop, *services_.dialogs, frontend::kScreenShotWindowTitle);
}

void TForm1::CloseMouseProgramWindow()
{
    frontend::CloseAuxiliaryWindow(*services_.desktop, *services_.dialogs, frontend::kMouseWindowTitle);
}

// A touch on the slot's frame, video or movie shows the launch picture in the slot too.
void TForm1::ShowLaunchPicture(const GameFile::LaunchEntry& entry, QObject* sender, int slot, LaunchRun& run)
{
    platform::TImage& image = *GImage[slot];
    if (sender != &image) {
        image.show();
        image.raise();
        run.raisedSlot = slot;
    }
    // A stale or broken launch picture must not keep the game from starting.
    try {
        image.LoadFromFile(platform::Files::ResolvePath(entry.LaunchImage));
        platform::TApplication::ProcessMessages();
        HowUtils::WaitSeconds(Options.LaunchImageDisplayDelay);
    } catch (const std::exception& e) {
        platform::ReportFailure(QStringLiteral("Launch picture of \"%1\"").arg(LaunchDisplayName), e);
    }
}

void TForm1::UnloadPageForLaunch()
{
    ClearImages();
    if (Options.UnloadImagesType) {
        for (int c = 1; c <= std::min(NumberOfConfigs, TableCount(ConfigImage)); ++c) {
            ConfigImage[c]->Clear();
            ConfigLabel[c]->hide();
        }
        for (int n = 1; n <= TableCount(GameLabel); ++n)
            GameLabel[n]->hide();
        Mp3InfoLabel->hide();
        PageLabel->hide();
        for (platform::TImage* image : { NextMp3Image, OverlayImage, BackgroundImage, PowerOffImage,
                 BackwardImage, ForwardImage })
            image->Clear();
    }
}

// The launcher's windows cover the screen and, active, a window manager keeps them over windows
// that take no focus: hidden while the game runs, they cannot lie over any of its windows.
void TForm1::StepAsideForGame(LaunchRun& run)
{
    if (cover_ && cover_->isVisible()) {
        cover_->hide();
        run.coverHidden = true;
    }
    if (isVisible()) {
        hide();
        run.mainHidden = true;
    }
}

void TForm1::StartGame(const GameFile::LaunchEntry& entry)
{
    HowUtils::ProcessService& processes = *services_.processes;
    if (entry.Wait) {
        HowUtils::ProcessId preGame = 0;
        if (!entry.PreGameProgram.isEmpty())
            preGame = processes.RunCommand(entry.PreGameProgram, true);
        // The pre-game program is closed however the game's start ended.
        std::exception_ptr startError;
        try {
            HowUtils::StartGame(processes, LaunchDisplayName, entry.Program, entry.Parameters, entry.Launch2, true);
        } catch (...) {
            startError = std::current_exception();
        }
        // A program on its way out left the wait with the game still running: its pre-game
        // program stays beside it.
        if (preGame != 0 && !(cover_ && cover_->Quitting))
            processes.CloseProgram(HowUtils::CommandFileName(entry.PreGameProgram), preGame);
        if (startError)
            std::rethrow_exception(startError);
    } else {
        HowUtils::StartGame(processes, LaunchDisplayName, entry.Program, entry.Parameters, entry.Launch2, false);
    }
}

void TForm1::ReloadPageAfterLaunch()
{
    if (Options.UnloadImagesType) {
        const int current = CurrentConfig;
        const QString images = SkinFolder() + QStringLiteral("/ConfigImages/");
        const int configs = std::min(NumberOfConfigs, TableCount(ConfigImage));
        for (int c = 1; c <= configs; ++c) {
            LoadImage(*ConfigImage[c], images + QStringLiteral("inactive/"),
                QString::number(c) + QStringLiteral(".*"));
            // A single config shows no config buttons at all (as the layout leaves it).
            if (!Options.HideConfigLabels && configs > 1)
                ConfigLabel[c]->show();
        }
        if (current >= 1 && current <= configs)
            LoadImage(*ConfigImage[current], images + QStringLiteral("active/"),
                QString::number(current) + QStringLiteral(".*"));
        LoadPagePictures(ButtonPictures | BackdropPictures);
        if (!Options.HideLabels)
            for (int n = 1; n <= std::min<int>(NumberOfImages, TableCount(GameLabel)); ++n)
                GameLabel[n]->show();
        if (!Options.HideMp3InfoLabel)
            Mp3InfoLabel->setVisible(SongsListBox.Count() >= 1);
        if (!Options.HidePageIndicator)
            PageLabel->show();
    }
    // LaunchBusy is still set: the page is filled without transitions.
    LoadImages();
}

// The front end comes back whatever happened on the road; the first error is kept for the end.
void TForm1::RestoreAfterLaunch(const GameFile::LaunchEntry& entry, const LaunchRun& run, std::exception_ptr& error)
{
    const auto step = [&error](const std::function<void()>& action) {
        try {
            action();
        } catch (...) {
            // The first error is shown at the end; a later one would be lost.
            if (!error)
                error = std::current_exception();
            else
                platform::ReportFailure(QStringLiteral("After the game"), std::current_exception());
        }
    };

    if (run.pageUnloaded)
        step([this] { ReloadPageAfterLaunch(); });
    if (run.raisedSlot > 0 && run.pageUnloaded)
        step([this, &run] { GImage[run.raisedSlot]->lower(); });
    step([this] {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->geometry());
    });
    step([this] { AttractModeTimer->SetEnabled(Options.AttractModeEnable); });
    if (run.musicPaused)
        step([this] { ResumeMP3(); });
    if (Options.EnableScreensaverCheck)
        step([this] { ScreenSaverTimer->SetEnabled(true); });
    LaunchBusy = false;
    // The cover goes back first, so that the main window lies over it; shown at once, the cover's
    // activation finds the main window shown as well.
    if (run.coverHidden && cover_)
        cover_->show();
    if (run.windowHidden)
        step([this] { platform::AnimateWindow(this, 500, platform::AW_ACTIVATE | platform::AW_CENTER); });
    else if (run.mainHidden)
        show();
    for (int n = 1; n <= TableCount(GImage); ++n)
        GImage[n]->setEnabled(true);
    // Our own main window, found by what it is rather than by a title another window may bear.
    if (entry.Wait && services_.desktop)
        step([this] { services_.desktop->ForceForegroundWindow(platform::WindowHandle(winId())); });
    // Taps and keys made while the game started or ran were meant for the game or were impatient
    // repeats: replayed now they would start the game a second time.
    DropQueuedInput();
}

void TForm1::LaunchFromSlot(QObject* sender)
{
    FlushMouseMessages();
    if (!sender || ScreenSaverActive || LaunchBusy)
        return;
    // In skin mode a touch selects the control for the skin editor and starts nothing.
    if (SkinMode)
        return;
    RestartTimer(*AttractModeTimer);
    // During a page or config change a slot may not carry its new game yet.
    if (!NavigationReady)
        return;

    const int index = TagOf(*sender);
    const QString configFolder = ProgramFolder + QStringLiteral("Config/") + CurrentConfigName;
    const std::optional<QString> gameFile = GameFile::GameFilePath(configFolder, GameList, index);
    const GameFile::LaunchEntry entry = GameFile::ReadForLaunch(gameFile);
    LaunchDisplayName = entry.DisplayName;
    if (Options.LogGameLaunch) {
        // A log that cannot be written (a full disk) must not keep the game from starting.
        try {
            AppendLaunchLog(LaunchDisplayName);
        } catch (const platform::Exception& e) {
            platform::ReportFailure(QStringLiteral("Launch log"), e);
        }
    }
    if (GameFile::IsQuitProgram(entry.Program)) {
        PowerOffImageMouseDown();
        return;
    }
    if (entry.Program.isEmpty())
        return;

    int slot = 0;
    for (int n = 1; n <= TableCount(GImage) && slot == 0; ++n)
        if (sender == GImage[n] || sender == GameImage[n] || sender == VideoWindow[n]
            || sender == ShockWaveWindow[n])
            slot = n;

    AttractModeTimer->SetEnabled(false);
    LaunchBusy = true;
    LaunchRun run;
    std::exception_ptr error;
    HowUtils::ProcessService& processes = *services_.processes;
    const bool mouseFunctions = entry.UseKillFunction || entry.UseStartFunction;
    try {
        if (Options.EnableScreensaverCheck)
            ScreenSaverTimer->SetEnabled(false);
        PauseMP3();
        run.musicPaused = true;
        PlayWave(SkinFolder() + QStringLiteral("/Sounds/GameStart.wav"), false);

        if (!entry.LaunchImage.isEmpty() && slot > 0)
            ShowLaunchPicture(entry, sender, slot, run);

        if (Options.AnimateWindow) {
            platform::AnimateWindow(this, 500, platform::AW_HIDE | platform::AW_CENTER);
            run.windowHidden = true;
        }
        if (Options.EnableScreenShots)
            processes.ShellOpen(
                ProgramFolder + frontend::kScreenShotProgram, HowUtils::QuotedArgument(LaunchDisplayName));
        if (mouseFunctions)
            processes.ShellOpen(ProgramFolder + frontend::kMouseProgram,
                HowUtils::QuotedArgument(HowUtils::FileNamePart(entry.Program)) + FlagText(entry.UseKillFunction)
                    + FlagText(entry.UseStartFunction));

        for (int n = 1; n <= TableCount(GImage); ++n)
            GImage[n]->setEnabled(false);

        if (Options.UnloadImages && entry.Wait) {
            run.pageUnloaded = true;
            UnloadPageForLaunch();
        }

        // The quit sequence may run on the road's waits (a termination signal): it starts no game
        // then, and it ends the wait for one, which runs on; either way there is nothing to bring
        // back.
        const auto quitting = [this] { return cover_ && cover_->Quitting; };
        if (!quitting()) {
            if (entry.Wait)
                StepAsideForGame(run);
            StartGame(entry);
        }
        if (quitting()) {
            LaunchBusy = false;
            return;
        }

        // A game may have left the screen at another resolution; an unchanged one is left alone.
        if (services_.display && StartScreenWidth > 0 && StartScreenHeight > 0
            && services_.display->CurrentResolution() != QSize(StartScreenWidth, StartScreenHeight))
            HowUtils::SetDisplayResolution(StartScreenWidth, StartScreenHeight, *services_.display);

        if (mouseFunctions)
            CloseMouseProgramWindow();
        if (Options.EnableScreenShots) {
            CloseScreenShotWindow();
            if (gameFile)
                if (const std::optional<QString> shot
                    = GameFile::ExistingScreenshot(ProgramFolder, LaunchDisplayName, Options.ScreenShotFileFormat))
                    GameFile::WriteImage(*gameFile, *shot);
        }
    } catch (...) {
        error = std::current_exception();
    }

    RestoreAfterLaunch(entry, run, error);
    if (error)
        std::rethrow_exception(error);
}

} // namespace touch
