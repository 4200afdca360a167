// The main window's game pages: which game each slot shows, filling the slots of a page with
// pictures, videos and movies, the transitions, and paging with the two page buttons.
#include "touch.h"

#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/FailureReport.h"
#include "platform/FlashMovie.h"
#include "platform/Fonts.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/PicShow.h"
#include "platform/PictureLoader.h"
#include "platform/Timer.h"
#include "platform/VideoWindow.h"
#include "shared/GameFile.h"
#include "shared/HPanel.h"

#include <QThread>
#include <algorithm>

namespace touch {
namespace {

// The decoded pictures kept for the page shown and its neighbours take at most this much memory.
constexpr qint64 kPicturesKeptBytes = qint64(96) << 20;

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
    ForwardImage->setVisible(HasNextPage());
    BackwardImage->hide();
}

QSize TForm1::SlotPictureSize(int n, int keyboardSlot) const
{
    QSize size = GImage[n]->size();
    // The fill ends by raising the selection frame, which shrinks the slot's media by its width.
    const HPanel::THPanel& frame = *GameImage[n];
    if (Options.EnableKeyboardNavigation && n == keyboardSlot && frame.BevelOuter() == platform::TBevelCut::bvNone)
        size = (size - QSize(2, 2) * frame.BevelWidth()).expandedTo(QSize(0, 0));
    return size;
}

std::vector<platform::PictureRequest> TForm1::PagePictures(
    const std::vector<GameFile::PageEntry>& entries, int keyboardSlot, std::vector<int>& requestOf) const
{
    const QString dummy = SkinFolder() + QStringLiteral("/Dummy.png");
    const bool transitions = Options.EnableTransitions && !LaunchBusy;
    std::vector<platform::PictureRequest> requests;
    requestOf.assign(entries.size(), -1);
    for (std::size_t n = 1; n < entries.size(); ++n) {
        const QString& item = entries[n].Image;
        if (GameFile::MediaKindOf(item) != GameFile::MediaKind::Picture)
            continue;
        platform::PictureRequest r;
        r.fileName = item.isEmpty() ? dummy : item;
        r.size = SlotPictureSize(int(n), keyboardSlot);
        r.transparent = GImage[n]->Transparent();
        r.transition = transitions;
        r.transitionColor = PicShow[n]->Color();
        requestOf[n] = int(requests.size());
        requests.push_back(std::move(r));
    }
    return requests;
}

void TForm1::DecodePagesAhead(bool currentPage)
{
    const int pageSlots = std::min<int>(NumberOfImages, TableCount(GImage));
    if (SkinMode || pageSlots < 1)
        return;
    Pictures->SetCapacity(3 * pageSlots + 3, kPicturesKeptBytes);
    // What the workers need, copied: they read the game files of the pages and decode their
    // pictures while this thread goes on.
    const int first = GImage[1]->Tag();
    std::vector<int> pages;
    if (currentPage)
        pages.push_back(first);
    pages.push_back(first + NumberOfImages);
    pages.push_back(first - NumberOfImages);
    // On another page the selection frame stands on slot 1; on this one where it is now.
    std::vector<platform::PictureRequest> looks[2];
    std::vector<int> unused;
    const std::vector<GameFile::PageEntry> blank(std::size_t(pageSlots) + 1);
    looks[0] = PagePictures(blank, KeyboardSlot, unused);
    looks[1] = PagePictures(blank, 1, unused);
    // No game starts while pages are turned: their pictures come with transitions when set.
    for (auto& look : looks)
        for (platform::PictureRequest& r : look)
            r.transition = Options.EnableTransitions;
    const QString configFolder = ProgramFolder + QStringLiteral("Config/") + CurrentConfigName;
    const QString dummy = SkinFolder() + QStringLiteral("/Dummy.png");
    const QStringList games = GameList;
    const int gameCount = GameCount;
    Pictures->Prefetch([=] {
        std::vector<platform::PictureRequest> out;
        for (int page : pages) {
            if (page < 1 || page > std::max(1, gameCount))
                continue;
            const auto& look = looks[page == first ? 0 : 1];
            for (int n = 1; n <= pageSlots; ++n) {
                const GameFile::PageEntry entry
                    = GameFile::ReadForPage(GameFile::GameFilePath(configFolder, games, page + n - 1));
                if (GameFile::MediaKindOf(entry.Image) != GameFile::MediaKind::Picture)
                    continue;
                platform::PictureRequest r = look[std::size_t(n - 1)];
                r.fileName = entry.Image.isEmpty() ? dummy : entry.Image;
                out.push_back(std::move(r));
            }
        }
        return out;
    });
}

void TForm1::LoadImages()
{
    const int pageSlots = std::min<int>(NumberOfImages, TableCount(GImage));
    SlotHasVideo.resize(GImage.size(), false);
    const QString configFolder = ProgramFolder + QStringLiteral("Config/") + CurrentConfigName;
    const bool transitions = Options.EnableTransitions && !LaunchBusy;
    bool pageHasVideo = false;

    // The game files first, then every picture of the page decoded at once, in parallel; the
    // slots are then filled in their order as before.
    std::vector<GameFile::PageEntry> entries(SkinMode ? 0 : pageSlots + 1);
    for (int n = 1; n < int(entries.size()); ++n)
        // A slot past the last game reads no file: every value is the default.
        entries[n] = GameFile::ReadForPage(GameFile::GameFilePath(configFolder, GameList, GImage[n]->Tag()));
    std::vector<int> requestOf;
    const std::vector<platform::PictureRequest> requests = PagePictures(entries, KeyboardSlot, requestOf);
    const std::vector<platform::PictureLoader::Result> pictures = Pictures->Load(requests);
    SlotPictureFile.assign(GImage.size(), QString());

    for (int n = 1; n <= pageSlots; ++n) {
        if (SkinMode) {
            ShowSlotNumber(n);
            continue;
        }

        const GameFile::PageEntry& entry = entries[n];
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
                const std::size_t r = std::size_t(requestOf[n]);
                const platform::PreparedPicture& picture = *pictures[r];
                SlotPictureFile[n] = picture.Failed() ? QString() : requests[r].fileName;
                graph.ClearGraph();
                if (transitions) {
                    // The picture control takes over when the transition has shown it.
                    picture.ThrowIfFailed();
                    image.SetPicture(picture.Still);
                    PicShow[n]->show();
                    PicShow[n]->SetPicture(picture.Transition);
                    SlotHasVideo[n] = false;
                } else {
                    image.show();
                    picture.ThrowIfFailed();
                    image.SetPicture(picture.Still);
                }
                break;
            }
            }
        } catch (const std::exception& e) {
            platform::ReportFailure(QStringLiteral("Slot %1 media \"%2\"").arg(n).arg(entry.Image), e);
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

    // The pages a touch on a page button shows next are decoded while the launcher waits for it.
    DecodePagesAhead(false);
}

void TForm1::RefitSlotPicture(int n)
{
    if (n < 1 || n >= int(SlotPictureFile.size()) || SlotPictureFile[n].isEmpty())
        return;
    platform::TImage& image = *GImage[n];
    const QSize size = image.size();
    if (!image.Picture().IsPrepared() || QSize(image.Picture().Width(), image.Picture().Height()) == size)
        return;
    platform::PictureRequest request;
    request.fileName = SlotPictureFile[n];
    request.size = size;
    request.transparent = image.Transparent();
    const platform::PictureLoader::Result picture = Pictures->Load({ request }).front();
    // A file gone since the fill leaves the slot as it is until the next one.
    if (!picture->Failed())
        image.SetPicture(picture->Still);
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
        if (n < int(SlotPictureFile.size()))
            SlotPictureFile[n].clear();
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
    // A file that cannot be rendered leaves an active, empty graph that does not play; the slot
    // stays black and the reason goes to stderr.
    if (!graph.RenderFile(file))
        platform::ReportFailure(QStringLiteral("Video \"%1\"").arg(file), graph.LastError());
}

void TForm1::PlayVideo(platform::FilterGraph& graph)
{
    // A slot video that cannot play leaves the slot still; the page goes on.
    try {
        graph.Play();
    } catch (const std::exception& e) {
        platform::ReportFailure(QStringLiteral("Video"), e);
    }
}

void TForm1::FilterGraph1DSEvent(QObject* Sender, int EventCode, qintptr, qintptr)
{
    if (EventCode != platform::FilterGraph::kEcComplete)
        return;
    // An end that arrives after the page was emptied (the graph paused meanwhile) must not start
    // a hidden video again while a game runs.
    // A still or a broken file is left on its frame: looping it would restart it without end.
    auto* graph = qobject_cast<platform::FilterGraph*>(Sender);
    if (graph && graph->GetState() == platform::FilterGraph::State::Running && !graph->NothingToLoop()) {
        graph->SeekToStart();
        graph->Play();
    }
}

void TForm1::PageForward()
{
    // The button is visible only while a next page exists; a late touch must not page past it.
    if (!HasNextPage())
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
    // The frame goes to slot 1 after the fill; slot 1's pictures are made for its size with it.
    KeyboardSlot = 1;
    LoadImages();

    ++CurrentPage;
    PageLabel->SetCaption(QStringLiteral("Page %1 of %2").arg(CurrentPage).arg(PageCount));
    ForwardImage->setEnabled(true);
    BackwardImage->show();
    ForwardImage->setVisible(HasNextPage());
    LoadImage(*PageImage, PageFolder(), QString::number(CurrentPage) + QStringLiteral(".*"));
    MoveFrameToFirstSlot();
}

bool TForm1::HasNextPage() const { return NumberOfImages > 0 && GameCount > PageLastIndex; }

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
    KeyboardSlot = 1;
    LoadImages();

    --CurrentPage;
    PageLabel->SetCaption(QStringLiteral("Page %1 of %2").arg(CurrentPage).arg(PageCount));
    BackwardImage->setEnabled(true);
    if (pageSlots >= 1 && GImage[1]->Tag() == 1)
        BackwardImage->hide();
    if (HasNextPage())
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
        SelectForEditing(Sender);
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
