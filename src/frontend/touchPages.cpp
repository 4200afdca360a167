// The main window's game pages: which game each slot shows, filling the slots of a page with
// pictures, videos and movies, the transitions, and paging with the two page buttons.
#include "touch.h"

#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/FlashMovie.h"
#include "platform/Fonts.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/PicShow.h"
#include "platform/Timer.h"
#include "platform/VideoWindow.h"
#include "shared/GameFile.h"
#include "shared/HPanel.h"

#include <QThread>
#include <algorithm>

namespace touch {
namespace {

// Transition styles are numbered from 1 to this.
constexpr int kRandomStyles = 172;

// The highest slot number the tables hold (entry 0 is unused).
template <typename T> int TableCount(const std::vector<T>& table)
{
    return std::max(0, static_cast<int>(table.size()) - 1);
}

// Restores the navigation state however a page change ends, so that an error inside it never
// leaves the page buttons and keys dead.
class NavigationScope {
public:
    NavigationScope(bool& ready, QWidget& button)
        : ready_(ready)
        , button_(button)
    {
        ready_ = false;
    }
    ~NavigationScope()
    {
        button_.setEnabled(true);
        ready_ = true;
    }
    NavigationScope(const NavigationScope&) = delete;
    NavigationScope& operator=(const NavigationScope&) = delete;

private:
    bool& ready_;
    QWidget& button_;
};

} // namespace

void TForm1::SetSlotGameIndex(int n, int index)
{
    GImage[n]->SetTag(index);
    ShockWaveWindow[n]->SetTag(index);
    VideoWindow[n]->SetTag(index);
    GameLabel[n]->SetTag(index);
    GameImage[n]->setProperty("Tag", index);
}

void TForm1::PageReset()
{
    GameCount = int(GameList.size());
    PageCount = PageCountFor(GameCount, NumberOfImages);
    CurrentPage = 1;
    PageLastIndex = NumberOfImages;
    for (int n = 1; n <= TableCount(GImage); ++n) {
        SetSlotGameIndex(n, n);
        GameLabel[n]->SetCaption(QString());
    }
    PageLabel->SetCaption(QStringLiteral("Page 1 of %1").arg(PageCount));
    ForwardImage->setVisible(NumberOfImages < GameCount);
    BackwardImage->hide();
}

void TForm1::LoadImages()
{
    const int pageSlots = std::min<int>(NumberOfImages, TableCount(GImage));
    SlotHasVideo.resize(GImage.size(), false);
    const QString configFolder = ProgramFolder + QStringLiteral("Config/") + CurrentConfigName;
    const QString dummy = SkinFolder() + QStringLiteral("/Dummy.png");
    const bool transitions = Options.EnableTransitions && !LaunchBusy;
    bool pageHasVideo = false;

    for (int n = 1; n <= pageSlots; ++n) {
        if (SkinMode) {
            GameLabel[n]->SetCaption(QStringLiteral("Label%1").arg(n));
            HPanel::THPanel& frame = *GameImage[n];
            frame.SetColor(platform::clWhite);
            frame.SetFontColor(platform::clBlack);
            QFont font = frame.font();
            platform::SetFontPoints(font, 20);
            frame.setFont(font);
            frame.SetCaption(QString::number(n));
            continue;
        }

        // A slot past the last game reads no file: every value is the default.
        const GameFile::PageEntry entry
            = GameFile::ReadForPage(GameFile::GameFilePath(configFolder, GameList, GImage[n]->Tag()));
        GameLabel[n]->SetCaption(entry.DisplayName);

        platform::TImage& image = *GImage[n];
        platform::FilterGraph& graph = *FilterGraph[n];
        image.Clear();
        image.hide();
        ShockWaveWindow[n]->hide();
        ShockWaveWindow[n]->SetMovie(QString()); // names no movie: unloads the one held
        VideoWindow[n]->hide();
        graph.SetActive(false);

        // Media that cannot be shown leave the slot empty or partly filled; the page goes on.
        try {
            switch (GameFile::MediaKindOf(entry.Image)) {
            case GameFile::MediaKind::Video:
                VideoWindow[n]->show();
                LoadVideo(graph, *VideoWindow[n], entry.Image);
                SlotHasVideo[n] = true;
                pageHasVideo = true;
                break;
            case GameFile::MediaKind::Flash:
                ShockWaveWindow[n]->show();
                ShockWaveWindow[n]->SetMovie(entry.Image);
                break;
            case GameFile::MediaKind::Picture: {
                const QString file = entry.Image.isEmpty() ? dummy : entry.Image;
                graph.ClearGraph();
                if (transitions) {
                    // The picture control takes over when the transition has shown it.
                    image.LoadFromFile(file);
                    PicShow[n]->show();
                    PicShow[n]->LoadPicture(file);
                    SlotHasVideo[n] = false;
                } else {
                    image.show();
                    image.LoadFromFile(file);
                }
                break;
            }
            }
        } catch (const platform::Exception& e) {
            qWarning("%s", qPrintable(e.message()));
        } catch (const std::exception& e) {
            qWarning("%s", e.what());
        }
    }

    if (!SkinMode && transitions) {
        const int pageStyle = Random.bounded(1, kRandomStyles + 1);
        for (int n = 1; n <= pageSlots; ++n) {
            platform::PicShow& show = *PicShow[n];
            if (Options.UseRandomTransition)
                show.SetStyle(
                    Options.RandomTransitionEachPage ? pageStyle : Random.bounded(1, kRandomStyles + 1));
            show.Execute();
        }
    }

    if (pageHasVideo) {
        for (int n = 1; n <= pageSlots; ++n)
            if (FilterGraph[n]->Active())
                PlayVideo(*FilterGraph[n]);
    }

    if (pageSlots >= 1)
        GameLabel[1]->update();

    if (Options.EnableKeyboardNavigation && KeyboardSlot >= 1 && KeyboardSlot <= TableCount(GameImage))
        GameImage[KeyboardSlot]->SetBevelOuter(platform::TBevelCut::bvRaised);
}

void TForm1::ClearImages()
{
    if (Options.EnableKeyboardNavigation && KeyboardSlot >= 1 && KeyboardSlot <= TableCount(GameImage))
        GameImage[KeyboardSlot]->SetBevelOuter(platform::TBevelCut::bvNone);
    // Every slot of the tables, not just the page's: a layout with fewer slots may just have
    // replaced a larger one, and no hidden slot may keep a video running.
    for (int n = 1; n <= TableCount(GImage); ++n) {
        FilterGraph[n]->Pause();
        VideoWindow[n]->hide();
        GImage[n]->Clear();
        ShockWaveWindow[n]->hide();
        ShockWaveWindow[n]->SetMovie(QString());
    }
}

void TForm1::PicShow1Complete(QObject* Sender)
{
    const auto* show = qobject_cast<platform::PicShow*>(Sender);
    if (!show)
        return;
    const int n = show->Tag();
    if (n < 1 || n > TableCount(GImage) || (n < int(SlotHasVideo.size()) && SlotHasVideo[n]))
        return;
    // The picture control shows the finished picture and takes the slot's touches again.
    GImage[n]->show();
    PicShow[n]->hide();
}

void TForm1::LoadVideo(platform::FilterGraph& graph, platform::VideoWindow&, const QString& file)
{
    if (!graph.Active())
        graph.SetActive(true);
    graph.ClearGraph();
    // The graph plays no sound at all; looping is done at its end event.
    graph.SetLoop(false);
    // A file that cannot be rendered leaves an active, empty graph that does not play.
    graph.RenderFile(file);
}

void TForm1::PlayVideo(platform::FilterGraph& graph)
{
    try {
        graph.Play();
    } catch (...) {
        // A slot video that cannot play leaves the slot still; the page goes on.
    }
}

void TForm1::FilterGraph1DSEvent(QObject* Sender, int EventCode, qintptr, qintptr)
{
    if (EventCode != platform::FilterGraph::kEcComplete)
        return;
    // An end that arrives after the page was emptied (the graph paused meanwhile) must not start
    // a hidden video again while a game runs.
    auto* graph = qobject_cast<platform::FilterGraph*>(Sender);
    if (graph && graph->GetState() == platform::FilterGraph::State::Running) {
        graph->SeekToStart();
        graph->Play();
    }
}

void TForm1::PageForward()
{
    // The button is visible only while a next page exists; a late touch must not page past it.
    if (GameCount <= PageLastIndex)
        return;
    NavigationScope navigation(NavigationReady, *ForwardImage);

    if (ForwardDownExists) {
        LoadImage(*ForwardImage, PageFolder(), QStringLiteral("ForwardDown.*"));
        platform::TApplication::ProcessMessages();
        QThread::msleep(static_cast<unsigned long>(std::max(0, Options.ClickAnimationDelay)));
        LoadImage(*ForwardImage, PageFolder(), QStringLiteral("Forward.*"));
        platform::TApplication::ProcessMessages();
    }
    platform::TApplication::ProcessMessages();

    PlayWave(SkinFolder() + "/Sounds/NextPage.wav", false);

    ForwardImage->setEnabled(false);
    ClearImages();
    const int pageSlots = std::min<int>(NumberOfImages, TableCount(GImage));
    for (int n = 1; n <= pageSlots; ++n) {
        SetSlotGameIndex(n, GImage[n]->Tag() + NumberOfImages);
        VideoWindow[n]->hide();
        PicShow[n]->SetStyle(Options.ForwardTransition);
    }
    PageLastIndex += NumberOfImages;
    LoadImages();

    ++CurrentPage;
    PageLabel->SetCaption(QStringLiteral("Page %1 of %2").arg(CurrentPage).arg(PageCount));
    ForwardImage->setEnabled(true);
    BackwardImage->show();
    ForwardImage->setVisible(GameCount > PageLastIndex);
    LoadImage(*PageImage, PageFolder(), QString::number(CurrentPage) + QStringLiteral(".*"));
    MoveFrameToFirstSlot();
}

void TForm1::PageBackward()
{
    if (CurrentPage <= 1)
        return;
    NavigationScope navigation(NavigationReady, *BackwardImage);

    if (BackwardDownExists) {
        LoadImage(*BackwardImage, PageFolder(), QStringLiteral("BackwardDown.*"));
        platform::TApplication::ProcessMessages();
        QThread::msleep(static_cast<unsigned long>(std::max(0, Options.ClickAnimationDelay)));
        LoadImage(*BackwardImage, PageFolder(), QStringLiteral("Backward.*"));
        platform::TApplication::ProcessMessages();
    }

    PlayWave(SkinFolder() + "/Sounds/PrevPage.wav", false);

    BackwardImage->setEnabled(false);
    ClearImages();
    const int pageSlots = std::min<int>(NumberOfImages, TableCount(GImage));
    for (int n = 1; n <= pageSlots; ++n) {
        SetSlotGameIndex(n, GImage[n]->Tag() - NumberOfImages);
        VideoWindow[n]->hide();
        PicShow[n]->SetStyle(Options.BackwardTransition);
    }
    PageLastIndex -= NumberOfImages;
    LoadImages();

    --CurrentPage;
    PageLabel->SetCaption(QStringLiteral("Page %1 of %2").arg(CurrentPage).arg(PageCount));
    BackwardImage->setEnabled(true);
    if (pageSlots >= 1 && GImage[1]->Tag() == 1)
        BackwardImage->hide();
    if (GameCount > PageLastIndex)
        ForwardImage->show();
    LoadImage(*PageImage, PageFolder(), QString::number(CurrentPage) + QStringLiteral(".*"));
    MoveFrameToFirstSlot();
}

void TForm1::MoveFrameToFirstSlot()
{
    if (!Options.EnableKeyboardNavigation || TableCount(GameImage) < 1)
        return;
    if (KeyboardSlot >= 1 && KeyboardSlot <= TableCount(GameImage))
        GameImage[KeyboardSlot]->SetBevelOuter(platform::TBevelCut::bvNone);
    KeyboardSlot = 1;
    GameImage[1]->SetBevelOuter(platform::TBevelCut::bvRaised);
}

void TForm1::GImage1Click(QObject* Sender)
{
    if (!Sender)
        return;
    FlushMouseMessages();
    if (ScreenSaverActive || LaunchBusy)
        return;
    if (SkinMode) {
        // SKIN MODE: the touch selects the touched control for the skin editor here.
        return;
    }
    RestartTimer(*AttractModeTimer);

    const QString name = Sender->objectName();
    if (name == u"NextMp3Image") {
        NextMp3ImageTouched();
        return;
    }
    if (name == u"PowerOffImage" || name == u"PageImage")
        return;
    // While a page or config change is under way the page is half updated: a second touch on a
    // page button would page twice, and a slot may not yet carry its new game.
    if (!NavigationReady)
        return;
    if (name == u"BackwardImage") {
        PageBackward();
        return;
    }
    if (name == u"ForwardImage") {
        PageForward();
        return;
    }

    LaunchFromSlot(Sender);
}

} // namespace touch
