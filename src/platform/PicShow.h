// The picture transition control: shows a new picture through one of the numbered transition
// styles, driven by its own timer, and reports the end of each transition.
#pragma once

#include "PicShowStyles.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace platform {

class PicShow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStyleCount = PicShowStyles::kStyleCount;

    explicit PicShow(QWidget* parent = nullptr);
    ~PicShow() override;

    // The name of style n (1..kStyleCount) as the configuration program lists it.
    static QString StyleName(int style);

    // A picture as a control of the given size and colour shows it (stretched to fill it, or
    // centred at its own size). A control given a picture made so for its size shows it as it is.
    static QImage RenderPicture(const QImage& picture, QSize size, const QColor& color, bool stretch);

    // The picture the next transition shows. LoadPicture throws platform::Exception when the
    // file cannot be read as a picture; the previous picture stays then.
    void SetPicture(const QImage& picture);
    void LoadPicture(const QString& fileName);
    void ClearPicture();
    bool HasPicture() const { return !picture_.isNull(); }
    const QImage& Picture() const { return picture_; }

    // 1..kStyleCount; other numbers are kept but run as style 1.
    void SetStyle(int style) { style_ = style; }
    int Style() const { return style_; }

    // Progress per frame in hundredths of the whole transition; values below 1 run as 1, so a
    // transition always ends.
    void SetStep(int step) { step_ = step; }
    int Step() const { return step_; }

    // Milliseconds between frames (at least 1).
    void SetDelay(int ms) { delay_ = ms; }
    int Delay() const { return delay_; }

    // With exact timing the progress follows the clock, so a slow frame does not stretch the
    // transition; without it each frame advances by one step.
    void SetExactTiming(bool on) { exactTiming_ = on; }
    bool ExactTiming() const { return exactTiming_; }

    // Stretched pictures fill the control; others are drawn centred at their own size.
    void SetStretch(bool on);
    bool Stretch() const { return stretch_; }

    // Shown where no picture covers the control, and as the start of the first transition.
    void SetColor(const QColor& color);
    QColor Color() const { return color_; }

    // The number its owner gives it (the slot number of a game slot).
    void SetTag(int tag) { tag_ = tag; }
    int Tag() const { return tag_; }

    // Runs the transition from what the control shows now to the picture. Without a picture it
    // does nothing and reports no completion. A transition still running is ended first (without
    // its own completion). Runs while the control is hidden, too.
    void Execute();
    // Ends a running transition at once: the picture is shown in full and completion reported.
    void Stop();
    bool Busy() const { return busy_; }

    // The progress of the running transition, 0..1 (1 when none runs).
    double Progress() const { return busy_ ? progress_ : 1.0; }

signals:
    void Complete(platform::PicShow* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The control takes no touches: presses on it are swallowed, not passed to what lies below.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Tick();
    void Finish(bool report);
    // A picture as the control draws it at its current size (null: only the colour).
    QImage Rendered(const QImage& picture) const;

    QImage picture_;        // the picture the next transition shows
    QImage shownPicture_;   // the picture the control shows when no transition runs (may be null)
    QImage startPicture_;   // what the control showed when the running transition began
    std::unique_ptr<PicShowStyles::Renderer> renderer_;
    QTimer timer_;
    QElapsedTimer clock_;
    int style_ = 1;
    int runStyle_ = 1; // the style of the running transition, fixed when it starts
    int step_ = 1;
    int delay_ = 40;
    bool exactTiming_ = false;
    bool stretch_ = false;
    QColor color_ = Qt::black;
    int tag_ = 0;
    bool busy_ = false;
    double progress_ = 0;
};

} // namespace platform
