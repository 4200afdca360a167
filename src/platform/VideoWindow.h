// Silent video: a filter graph that decodes one file on its own thread, and the video window
// that paints the graph's frames scaled into itself.
#pragma once

#include "ClickTracker.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace platform {

class VideoWindow;

// Plays one video file without sound, once or looping. Decoding and scaling run on the graph's
// own thread; finished frames are handed to the bound window on the user-interface thread, the
// newest replacing any the window has not taken yet. Events arrive on the user-interface thread.
class FilterGraph : public QObject {
    Q_OBJECT
public:
    // The event code of the end of the stream (after the last frame has been handed over).
    static constexpr int kEcComplete = 1;

    enum class State { Stopped, Paused, Running };

    explicit FilterGraph(QObject* parent = nullptr);
    ~FilterGraph() override;

    // An inactive graph holds no file; making it inactive clears it.
    void SetActive(bool active);
    bool Active() const { return active_; }

    // Opens the file (a path as stored; looked up without regard to case) in place of the one
    // held, and makes the graph active. Answers at once: false when the file is missing or holds
    // no playable video, which leaves the graph active and empty. The graph stands stopped at
    // the start; the window shows black until it plays or pauses.
    bool RenderFile(const QString& fileName);
    // Why the last RenderFile opened nothing (the decoder's words); empty after a success.
    QString LastError() const { return lastError_; }
    // Drops the file; the window shows black.
    void ClearGraph();
    bool HasFile() const;

    // Play from the current position; nothing happens without a file, or at the end of a
    // stream played once until SeekToStart.
    void Play();
    // Hold the current frame; from a stop, the first frame is shown.
    void Pause();
    // Stop and go back to the start; the frame shown stays.
    void Stop();
    // Go back to the first frame, keeping the state (the way a stream played once is restarted).
    void SeekToStart();
    State GetState() const;

    // Looping streams start again at their end without a gap and report no end. A stream that
    // gives one frame or none between its start and its end cannot loop: it ends on its frame
    // and reports the end as if played once.
    void SetLoop(bool loop);
    bool Loop() const;
    // At the end of a stream that gave at most one frame since its start (a still, or a file
    // broken early): starting it again would show the same and cost a core.
    bool NothingToLoop() const;

    // Frame stepping: frames are handed over one by one, each as soon as the window took the one
    // before, without the clock; so every frame reaches the window in order.
    void SetFrameStepping(bool on);

    // How the hand-over went since the file was opened (or the counts were reset): frames the
    // window took, frames replaced by newer ones before it could take them, and how late the
    // window took a frame at worst, in frame durations, and how many it took more than one
    // frame duration late.
    struct PlayStatistics {
        quint64 framesShown = 0;
        quint64 framesReplaced = 0;
        double mostFramesBehind = 0;
        quint64 framesOverOneBehind = 0;
    };
    PlayStatistics Statistics() const;
    void ResetStatistics();

    // Where the frames go. The window binds itself (VideoWindow::SetFilterGraph).
    VideoWindow* Window() const { return window_; }

signals:
    void DSEvent(platform::FilterGraph* sender, int eventCode, qintptr param1, qintptr param2);

private:
    friend class VideoWindow;
    struct Shared;
    void BindWindow(VideoWindow* window);
    void SetTargetSize(QSize size);
    Q_INVOKABLE void Deliver();
    Q_INVOKABLE void ReportEnd(quint64 generation);
    void Worker();

    std::shared_ptr<Shared> s;
    QPointer<VideoWindow> window_;
    bool active_ = false;
    QString lastError_;
};

// Paints the frames of its filter graph, stretched to its size, on black.
class VideoWindow : public QWidget {
    Q_OBJECT
public:
    explicit VideoWindow(QWidget* parent = nullptr);
    ~VideoWindow() override;

    // Binds the graph whose frames this window shows (null unbinds).
    void SetFilterGraph(FilterGraph* graph);
    FilterGraph* GetFilterGraph() const { return graph_; }

    // The number its owner gives it (a slot's game index).
    void SetTag(int tag) { tag_ = tag; }
    int Tag() const { return tag_; }

    // The frame shown now (null when black).
    const QImage& CurrentFrame() const { return frame_; }

signals:
    // A left-button click, and any button pressed on the window.
    void Click(platform::VideoWindow* sender);
    void MouseDown(platform::VideoWindow* sender, Qt::MouseButton button);
    // A new frame was taken from the graph (or the picture went black).
    void FrameChanged(platform::VideoWindow* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class FilterGraph;
    void ShowFrame(QImage frame);

    QPointer<FilterGraph> graph_;
    QImage frame_;
    int tag_ = 0;
    ClickTracker clicks_;
};

} // namespace platform
