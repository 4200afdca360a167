// The attract window: its players, the candidate collection off the user-interface thread, the
// item change and the two ways out.
#include "AttractMode.h"

#include "AttractModePicking.h"
#include "touch.h"

#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/FailureReport.h"
#include "platform/FlashMovie.h"
#include "platform/Image.h"
#include "platform/Timer.h"
#include "platform/VideoWindow.h"
#include "shared/GameFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QThread>
#include <atomic>

namespace AttractMode {

// One collection of candidates; a newer showing or the end of the show cancels it.
struct TAttractModeForm::Collection {
    std::atomic_bool cancel{false};
    QStringList found;
};

TAttractModeForm::TAttractModeForm(const QString& programFolder, const frontend::Services& services,
                                   touch::TForm1* main)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , programFolder_(programFolder)
    , services_(services)
    , main_(main)
{
    setObjectName("AttractModeForm");
    setWindowTitle("Wendrix");
    setFocusPolicy(Qt::StrongFocus);
    // While the show is up it takes every touch and key, also over a PIN pad waiting modally.
    setWindowModality(Qt::ApplicationModal);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    FormCreate();
}

TAttractModeForm::~TAttractModeForm()
{
    CancelCollection();
    for (QThread* worker : workers_) {
        worker->wait();
        delete worker;
    }
}

void TAttractModeForm::FormCreate()
{
    SettingsFile::ReadFrontEndAttract(SettingsFile::FileName(programFolder_), Options);
    AttractImageChangeIntervalTimer
        = new platform::TTimer(this, platform::SecondsInterval(Options.AttractImageChangeInterval), false);
    AttractImageChangeIntervalTimer->setObjectName("AttractImageChangeIntervalTimer");
    connect(AttractImageChangeIntervalTimer, &platform::TTimer::OnTimer, this,
            &TAttractModeForm::AttractImageChangeIntervalTimerTimer);

    GImageAttract = new platform::TImage(this);
    GImageAttract->setObjectName("GImageAttract");
    GImageAttract->hide();
    GImageAttract->SetStretch(Options.AttractStrecthPictures);
    GImageAttract->SetProportional(true);
    GImageAttract->SetCenter(true);
    connect(GImageAttract, &platform::TImage::Clicked, this, &TAttractModeForm::FormClick);

    ShockWaveWindowAttract = new platform::FlashMovie(this);
    ShockWaveWindowAttract->setObjectName("ShockWaveWindowAttract");
    ShockWaveWindowAttract->hide();
    ShockWaveWindowAttract->SetBGColor(QStringLiteral("#000000"));
    connect(ShockWaveWindowAttract, &platform::FlashMovie::Click, this, &TAttractModeForm::FormClick);

    FilterGraphAttract = new platform::FilterGraph(this);
    FilterGraphAttract->setObjectName("FilterGraphAttract");
    connect(FilterGraphAttract, &platform::FilterGraph::DSEvent, this,
            [this](platform::FilterGraph* sender, int code, qintptr, qintptr) { FilterGraphDSEvent(sender, code); });

    VideoWindowAttract = new platform::VideoWindow(this);
    VideoWindowAttract->setObjectName("VideoWindowAttract");
    VideoWindowAttract->hide();
    VideoWindowAttract->SetFilterGraph(FilterGraphAttract);
    connect(VideoWindowAttract, &platform::VideoWindow::Click, this, &TAttractModeForm::FormClick);
}

void TAttractModeForm::resizeEvent(QResizeEvent* event)
{
    for (QWidget* player : std::initializer_list<QWidget*>{GImageAttract, ShockWaveWindowAttract, VideoWindowAttract})
        player->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void TAttractModeForm::ShowForm()
{
    if (!isVisible())
        activeBefore_ = QApplication::activeWindow();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    show();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    FormActivate();
}

void TAttractModeForm::FormActivate()
{
    Random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());

    CancelCollection();
    const QString root = CollectionRoot(Options.AttractGetImagesFrom, programFolder_,
                                        main_ ? main_->CurrentConfigName : QString(), Options.AttractImageFolder);
    const QString text = ExtensionText(Options.AttractGetImagesFrom, Options.AttractDisplayMode);
    if (root.isEmpty() || text.isEmpty()) {
        CollectionDone({});
        return;
    }

    // A large folder tree must not hold up the screen: the walk runs on its own thread, and the
    // black window takes touches meanwhile.
    auto job = std::make_shared<Collection>();
    collection_ = job;
    QThread* worker = QThread::create([job, root, text] { ScanMediaFiles(root, text, job->found, &job->cancel); });
    workers_ << worker;
    connect(worker, &QThread::finished, this, [this, job, worker] {
        workers_.removeOne(worker);
        worker->deleteLater();
        if (collection_ == job) {
            collection_.reset();
            CollectionDone(job->found);
        }
    });
    worker->start();
}

void TAttractModeForm::CancelCollection()
{
    if (collection_) {
        collection_->cancel = true;
        collection_.reset();
    }
}

void TAttractModeForm::CollectionDone(const QStringList& candidates)
{
    AllInisListBox = candidates;
    AttractImageChangeIntervalTimer->SetEnabled(true);
    LoadAttractImages();
}

void TAttractModeForm::LoadAttractImages()
{
    AttractImageChangeIntervalTimer->SetEnabled(false);
    const std::optional<QString> picked = PickItem(
        AllInisListBox, Options.AttractGetImagesFrom, Options.AttractDisplayMode,
        [this](int bound) { return int(Random.bounded(quint32(bound))); }, &GameFile::ReadForAttract);
    shownFile_ = picked ? *picked : programFolder_ + QStringLiteral("NothingFound.png");
    if (!ShowItem(shownFile_))
        services_.dialogs->ShowMessage(QStringLiteral("Problems opening the file: ") + shownFile_, this);
    // The show may have ended while the message was open.
    if (isVisible()) {
        AttractImageChangeIntervalTimer->SetEnabled(true);
        emit ItemShown();
    }
}

bool TAttractModeForm::ShowItem(const QString& file)
{
    try {
        GImageAttract->Clear();
        GImageAttract->hide();
        ShockWaveWindowAttract->hide();
        ShockWaveWindowAttract->SetMovie(QString()); // names no movie: unloads the one held
        VideoWindowAttract->hide();
        FilterGraphAttract->SetActive(false);

        switch (GameFile::MediaKindOf(file)) {
        case GameFile::MediaKind::Video:
            VideoWindowAttract->show();
            if (!LoadVideo(*FilterGraphAttract, file))
                return false;
            if (FilterGraphAttract->Active())
                PlayVideo(*FilterGraphAttract);
            return true;
        case GameFile::MediaKind::Flash: {
            ShockWaveWindowAttract->show();
            ShockWaveWindowAttract->SetMovie(file);
            // A compressed movie this player cannot read still shows its place; a missing or
            // broken file is reported like any other.
            const auto status = ShockWaveWindowAttract->Header().status;
            return status == platform::FlashHeader::Status::Ok || status == platform::FlashHeader::Status::Unsupported;
        }
        case GameFile::MediaKind::Picture:
            GImageAttract->show();
            FilterGraphAttract->ClearGraph();
            if (!file.isEmpty())
                GImageAttract->LoadFromFile(file);
            return true;
        }
    } catch (const std::exception& e) {
        // The box names the file; the reason is on standard error.
        platform::ReportFailure(QStringLiteral("Attract item \"%1\"").arg(file), e);
    }
    return false;
}

bool TAttractModeForm::LoadVideo(platform::FilterGraph& graph, const QString& file)
{
    if (!graph.Active())
        graph.SetActive(true);
    graph.ClearGraph();
    // The graph plays no sound at all; looping is done at its end event.
    graph.SetLoop(false);
    return graph.RenderFile(file);
}

void TAttractModeForm::PlayVideo(platform::FilterGraph& graph)
{
    try {
        graph.Play();
    } catch (...) {
        // A video that cannot play leaves the screen black until the next item.
        platform::ReportFailure(QStringLiteral("Attract video"), std::current_exception());
    }
}

void TAttractModeForm::FilterGraphDSEvent(platform::FilterGraph* sender, int EventCode)
{
    if (EventCode != platform::FilterGraph::kEcComplete || !sender)
        return;
    // An end reported after the show was closed must not start the video again.
    if (sender->GetState() == platform::FilterGraph::State::Running) {
        sender->SeekToStart();
        sender->Play();
    }
}

void TAttractModeForm::AttractImageChangeIntervalTimerTimer() { LoadAttractImages(); }

void TAttractModeForm::FormClick() { CloseShow(); }

void TAttractModeForm::FormKeyDown() { CloseShow(); }

void TAttractModeForm::CloseShow()
{
    AttractImageChangeIntervalTimer->SetEnabled(false);
    CancelCollection();
    // A hidden show must not keep decoding its video.
    FilterGraphAttract->SetActive(false);
    hide();
    if (main_)
        main_->AttractModeTimer->SetEnabled(true);
    // The window that had the keys before the show gets them back (the page, or a PIN pad).
    if (activeBefore_ && activeBefore_->isVisible())
        activeBefore_->activateWindow();
    activeBefore_.clear();
}

void TAttractModeForm::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (isVisible())
        FormKeyDown();
}

void TAttractModeForm::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

void TAttractModeForm::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    clicks_.Press(*event);
}

void TAttractModeForm::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (clicks_.Release(*event, rect()))
        FormClick();
}

void TAttractModeForm::closeEvent(QCloseEvent* event)
{
    // Closed from outside (a window manager's close): ends the show like a touch, and hides.
    event->ignore();
    if (isVisible())
        CloseShow();
}

} // namespace AttractMode
