// The filter graph's decoding thread, its hand-over of frames to the user-interface thread, and
// the video window's painting and mouse events.
#include "VideoWindow.h"

#include "Files.h"
#include "VideoDecoder.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

using Clock = std::chrono::steady_clock;

// Everything the user-interface thread and the decoding thread share. Lock order: decoderMutex
// before m. The decoding thread holds decoderMutex only while it decodes one frame, so replacing
// the file waits at most that long.
struct FilterGraph::Shared {
    std::mutex decoderMutex;
    std::unique_ptr<VideoDecoder> decoder;

    std::mutex m;
    std::condition_variable cv;
    bool quit = false;
    State state = State::Stopped;
    bool loop = false;
    bool stepping = false;
    bool seekPending = false;
    bool showOne = false;      // decode one frame while not running (a pause after a stop)
    bool atEnd = false;        // a stream played once has ended; nothing more until a seek
    bool reanchor = true;      // the next frame is due at once; the clock counts on from it
    int framesSinceSeek = 0;
    quint64 generation = 0;    // raised whenever the file changes; older frames are dropped
    QSize target;
    // The hand-over: the newest frame not yet taken by the user-interface thread.
    QImage mailbox;
    quint64 mailboxGeneration = 0;
    bool deliverPosted = false;
    bool taken = true;
    Clock::time_point mailboxDue{};
    double mailboxDuration = 0.04;
    bool mailboxPaced = false;
    PlayStatistics stats;

    std::thread thread;

    bool Ready() const
    {
        return quit || (decoder && (seekPending
            || (!atEnd && (state == State::Running || showOne) && (!stepping || taken))));
    }
};

FilterGraph::FilterGraph(QObject* parent)
    : QObject(parent), s(std::make_shared<Shared>())
{
}

FilterGraph::~FilterGraph()
{
    {
        std::lock_guard lk(s->m);
        s->quit = true;
    }
    s->cv.notify_all();
    if (s->thread.joinable())
        s->thread.join();
}

void FilterGraph::SetActive(bool active)
{
    if (!active)
        ClearGraph();
    active_ = active;
}

bool FilterGraph::RenderFile(const QString& fileName)
{
    active_ = true;
    lastError_.clear();
    std::unique_ptr<VideoDecoder> opened = VideoDecoder::Open(Files::ResolvePath(fileName), &lastError_);
    std::unique_ptr<VideoDecoder> old;
    {
        std::lock_guard dl(s->decoderMutex);
        std::lock_guard lk(s->m);
        old = std::move(s->decoder);
        s->decoder = std::move(opened);
        ++s->generation;
        s->state = State::Stopped;
        s->seekPending = false;
        s->showOne = false;
        s->atEnd = false;
        s->reanchor = true;
        s->framesSinceSeek = 0;
        s->mailbox = QImage();
        s->taken = true;
        s->stats = {};
        if (s->decoder && !s->thread.joinable())
            s->thread = std::thread([this] { Worker(); });
    }
    if (window_)
        window_->ShowFrame(QImage());
    return HasFile();
}

void FilterGraph::ClearGraph()
{
    std::unique_ptr<VideoDecoder> old;
    {
        std::lock_guard dl(s->decoderMutex);
        std::lock_guard lk(s->m);
        old = std::move(s->decoder);
        ++s->generation;
        s->state = State::Stopped;
        s->seekPending = false;
        s->showOne = false;
        s->atEnd = false;
        s->mailbox = QImage();
        s->taken = true;
    }
    if (window_)
        window_->ShowFrame(QImage());
}

bool FilterGraph::HasFile() const
{
    std::lock_guard lk(s->m);
    return s->decoder != nullptr;
}

void FilterGraph::Play()
{
    if (window_)
        SetTargetSize(window_->size());
    {
        std::lock_guard lk(s->m);
        if (!s->decoder)
            return;
        s->state = State::Running;
        s->reanchor = true;
    }
    s->cv.notify_all();
}

void FilterGraph::Pause()
{
    {
        std::lock_guard lk(s->m);
        if (!s->decoder)
            return;
        if (s->state == State::Stopped && s->framesSinceSeek == 0)
            s->showOne = true;
        s->state = State::Paused;
    }
    s->cv.notify_all();
}

void FilterGraph::Stop()
{
    {
        std::lock_guard lk(s->m);
        s->state = State::Stopped;
        s->seekPending = s->decoder != nullptr;
        s->atEnd = false;
        s->mailbox = QImage(); // a frame from before the seek is not shown
        s->taken = true;
        s->showOne = false;
    }
    s->cv.notify_all();
}

void FilterGraph::SeekToStart()
{
    {
        std::lock_guard lk(s->m);
        if (!s->decoder)
            return;
        s->seekPending = true;
        s->atEnd = false;
        s->mailbox = QImage(); // a frame from before the seek is not shown
        s->taken = true;
        s->reanchor = true;
        s->showOne = s->state == State::Paused;
    }
    s->cv.notify_all();
}

FilterGraph::State FilterGraph::GetState() const
{
    std::lock_guard lk(s->m);
    return s->state;
}

void FilterGraph::SetLoop(bool loop)
{
    std::lock_guard lk(s->m);
    s->loop = loop;
}

bool FilterGraph::Loop() const
{
    std::lock_guard lk(s->m);
    return s->loop;
}

bool FilterGraph::NothingToLoop() const
{
    std::lock_guard lk(s->m);
    return s->decoder && s->atEnd && s->framesSinceSeek <= 1;
}

void FilterGraph::SetFrameStepping(bool on)
{
    {
        std::lock_guard lk(s->m);
        s->stepping = on;
        s->reanchor = true;
    }
    s->cv.notify_all();
}

FilterGraph::PlayStatistics FilterGraph::Statistics() const
{
    std::lock_guard lk(s->m);
    return s->stats;
}

void FilterGraph::ResetStatistics()
{
    std::lock_guard lk(s->m);
    s->stats = {};
}

void FilterGraph::BindWindow(VideoWindow* window)
{
    window_ = window;
    SetTargetSize(window ? window->size() : QSize());
}

void FilterGraph::SetTargetSize(QSize size)
{
    std::lock_guard lk(s->m);
    s->target = size;
}

void FilterGraph::Deliver()
{
    QImage frame;
    {
        std::lock_guard lk(s->m);
        s->deliverPosted = false;
        if (s->mailboxGeneration != s->generation || s->mailbox.isNull())
            return;
        frame = std::move(s->mailbox);
        s->mailbox = QImage();
        s->taken = true;
        ++s->stats.framesShown;
        if (s->mailboxPaced) {
            const double late = std::chrono::duration<double>(Clock::now() - s->mailboxDue).count();
            const double behind = late / s->mailboxDuration;
            s->stats.mostFramesBehind = std::max(s->stats.mostFramesBehind, behind);
            if (behind > 1.0)
                ++s->stats.framesOverOneBehind;
        }
    }
    s->cv.notify_all();
    if (window_) {
        // A hidden window gets no resize events: its size is taken here for the next frames.
        if (window_->size() != frame.size())
            SetTargetSize(window_->size());
        window_->ShowFrame(std::move(frame));
    }
}

void FilterGraph::ReportEnd(quint64 generation)
{
    {
        std::lock_guard lk(s->m);
        if (generation != s->generation || !s->atEnd)
            return;
    }
    emit DSEvent(this, kEcComplete, 0, 0);
}

void FilterGraph::Worker()
{
    Shared& sh = *s;
    // The clock of a running stream: frame time anchorTime is due at anchorClock.
    Clock::time_point anchorClock{};
    double anchorTime = 0;
    // Where a loop goes on: the first frame after the seek follows the last one without a gap.
    bool continues = false;
    Clock::time_point continueAt{};
    Clock::time_point lastDue{};
    double lastDuration = 0;

    for (;;) {
        {
            std::unique_lock lk(sh.m);
            sh.cv.wait(lk, [&] { return sh.Ready(); });
            if (sh.quit)
                return;
        }
        std::unique_lock dl(sh.decoderMutex);
        std::unique_lock lk(sh.m);
        if (sh.quit)
            return;
        if (!sh.Ready())
            continue;
        VideoDecoder& dec = *sh.decoder;
        const quint64 generation = sh.generation;
        if (sh.seekPending) {
            sh.seekPending = false;
            lk.unlock();
            dec.SeekToStart();
            lk.lock();
            if (generation == sh.generation)
                sh.framesSinceSeek = 0;
            continue;
        }
        const bool running = sh.state == State::Running;
        const bool paced = running && !sh.stepping;
        const bool loop = sh.loop;
        sh.showOne = false;
        const QSize target = sh.target;
        lk.unlock();

        if (!dec.Next()) {
            lk.lock();
            if (generation != sh.generation || sh.seekPending)
                continue;
            // A stream of one frame (a still, a broken file) has nothing to loop: seeking back
            // at every end would only keep a core busy. It ends on its frame.
            if (loop && sh.framesSinceSeek > 1) {
                lk.unlock();
                dec.SeekToStart();
                lk.lock();
                sh.framesSinceSeek = 0;
                continues = true;
                continueAt = lastDue + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(lastDuration));
                continue;
            }
            // Played once (or nothing decodable left to loop): the end, after the last frame.
            sh.atEnd = true;
            QMetaObject::invokeMethod(this, "ReportEnd", Qt::QueuedConnection, Q_ARG(quint64, generation));
            continue;
        }
        QImage picture = dec.Picture(target);
        const double time = dec.Time();
        const double duration = dec.Duration();
        dl.unlock();

        lk.lock();
        if (generation != sh.generation || sh.seekPending)
            continue;
        ++sh.framesSinceSeek;
        Clock::time_point due = Clock::now();
        if (paced) {
            if (continues && !sh.reanchor) {
                anchorClock = continueAt;
                anchorTime = time;
            } else if (sh.reanchor) {
                anchorClock = due;
                anchorTime = time;
            }
            sh.reanchor = false;
            continues = false;
            due = anchorClock + std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(time - anchorTime));
            // After a long stall (a suspended machine) the clock starts over rather than racing.
            if (Clock::now() - due > std::chrono::seconds(1)) {
                anchorClock = Clock::now();
                anchorTime = time;
                due = anchorClock;
            }
            sh.cv.wait_until(lk, due, [&] {
                return sh.quit || generation != sh.generation || sh.seekPending || sh.state != State::Running;
            });
            if (sh.quit)
                return;
            if (generation != sh.generation || sh.seekPending)
                continue;
        } else {
            continues = false;
        }
        lastDue = due;
        lastDuration = duration;
        if (!sh.taken && !sh.mailbox.isNull())
            ++sh.stats.framesReplaced;
        sh.mailboxDue = due;
        sh.mailboxDuration = duration > 0 ? duration : 0.04;
        sh.mailboxPaced = paced;
        sh.mailbox = std::move(picture);
        sh.mailboxGeneration = generation;
        sh.taken = false;
        if (!sh.deliverPosted) {
            sh.deliverPosted = true;
            QMetaObject::invokeMethod(this, "Deliver", Qt::QueuedConnection);
        }
    }
}

VideoWindow::VideoWindow(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VideoWindow::~VideoWindow()
{
    if (graph_ && graph_->Window() == this)
        graph_->BindWindow(nullptr);
}

void VideoWindow::SetFilterGraph(FilterGraph* graph)
{
    if (graph_ && graph_->Window() == this)
        graph_->BindWindow(nullptr);
    graph_ = graph;
    if (graph)
        graph->BindWindow(this);
}

void VideoWindow::ShowFrame(QImage frame)
{
    frame_ = std::move(frame);
    update();
    emit FrameChanged(this);
}

void VideoWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (frame_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    if (frame_.size() == size())
        painter.drawImage(0, 0, frame_);
    else
        painter.drawImage(rect(), frame_);
}

void VideoWindow::resizeEvent(QResizeEvent*)
{
    if (graph_ && graph_->Window() == this)
        graph_->SetTargetSize(size());
}

void VideoWindow::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    clicks_.Press(*event);
    emit MouseDown(this, event->button());
}

void VideoWindow::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (clicks_.Release(*event, rect()))
        emit Click(this);
}

} // namespace platform
