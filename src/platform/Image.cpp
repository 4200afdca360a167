// The picture control: placement rules, cached scaling, GIF animation and touch signals.
#include "Image.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace platform {

// Decodes an animation's frames one after the other from the file's bytes, so that only one frame
// is held at a time however long the animation is.
class TImage::Animation {
public:
    // The animation keeps the picture's bytes in data_, so that the buffer and decoder have them
    // for as long as it lives.
    explicit Animation(const TPicture& picture)
        : data_(picture.Data())
    {
        Restart();
    }

    // The next frame; false at the end of the animation or at a frame that does not decode.
    bool Read(QImage& frame) { return reader_->read(&frame) && !frame.isNull(); }

    void Restart()
    {
        // The reader goes first, so that it never holds the buffer while it is closed and
        // refilled.
        reader_.reset();
        buffer_.close();
        buffer_.setData(data_);
        buffer_.open(QIODevice::ReadOnly);
        // The format is forced to GIF with detection off, so the bytes are decoded as GIF whatever
        // they look like.
        reader_ = std::make_unique<QImageReader>(&buffer_, "gif");
        reader_->setAutoDetectImageFormat(false);
    }

    // The number of restarts so far; NextFrame compares it with the picture's LoopCount.
    int loopsDone = 0;

private:
    QByteArray data_;
    QBuffer buffer_;
    std::unique_ptr<QImageReader> reader_;
};

TImage::TImage(QWidget* parent)
    : QWidget(parent)
    , frameTimer_(new QTimer(this))
{
    // Single shot, so that each frame is timed by its own delay: StartAnimation starts the timer
    // again after every frame.
    frameTimer_->setSingleShot(true);
    connect(frameTimer_, &QTimer::timeout, this, &TImage::NextFrame);
}

TImage::~TImage() = default;

void TImage::LoadFromFile(const QString& fileName) { SetPicture(TPicture::FromFile(fileName)); }

void TImage::SetPicture(const TPicture& picture)
{
    // A timeout still pending from the old picture would otherwise advance the new one.
    StopAnimation();
    animation_.reset();
    picture_ = picture;
    frameIndex_ = 0;
    // frame_ already shows the first frame, so the decoder skips it below.
    frame_ = picture_.Image();
    if (picture_.Animated()) {
        animation_ = std::make_unique<Animation>(picture_);
        QImage first;
        animation_->Read(first); // the decoder now stands at the second frame
        // Starts nothing while hidden; showEvent starts the animation later.
        StartAnimation();
    }
    PictureChanged();
}

void TImage::Clear() { SetPicture(TPicture()); }

void TImage::SetStretch(bool on)
{
    if (stretch_ != on) {
        stretch_ = on;
        update();
    }
}

void TImage::SetCenter(bool on)
{
    if (center_ != on) {
        center_ = on;
        update();
    }
}

void TImage::SetProportional(bool on)
{
    if (proportional_ != on) {
        proportional_ = on;
        update();
    }
}

void TImage::SetTransparent(bool on)
{
    if (transparent_ != on) {
        transparent_ = on;
        // Transparency changes the drawn pixels, so the cache is rebuilt; the other placement
        // flags only change the destination size, which paintEvent compares with cacheSize_.
        cacheValid_ = false;
        update();
    }
}

void TImage::SetAutoSize(bool on)
{
    autoSize_ = on;
    const QSizePolicy::Policy policy = on ? QSizePolicy::Fixed : QSizePolicy::Preferred;
    setSizePolicy(policy, policy);
    if (autoSize_ && !picture_.Empty())
        resize(picture_.Width(), picture_.Height());
    updateGeometry();
}

QSize TImage::sizeHint() const
{
    if (autoSize_ && !picture_.Empty())
        return QSize(picture_.Width(), picture_.Height());
    return QWidget::sizeHint();
}

QRect TImage::DestRect() const
{
    int w = picture_.Width();
    int h = picture_.Height();
    const int cw = width();
    const int ch = height();
    // A 400x200 picture in a 300x300 proportional control: w > h, so w = 300 and h = 300 / 2 =
    // 150, which fits.
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        if (proportional_ && w > 0 && h > 0) {
            const double aspect = static_cast<double>(w) / h;
            // Fill along the longer side, then shrink when the other side does not fit.
            if (w > h) {
                w = cw;
                h = static_cast<int>(cw / aspect);
                if (h > ch) {
                    h = ch;
                    w = static_cast<int>(ch * aspect);
                }
            } else {
                h = ch;
                w = static_cast<int>(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(cw / aspect);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    QRect dest(0, 0, w, h);
    // A picture wider than the control gets a negative offset (400 in 300 gives -50) and is cut on
    // both sides.
    if (center_)
        dest.translate((cw - w) / 2, (ch - h) / 2);
    return dest;
}

void TImage::PictureChanged()
{
    cacheValid_ = false;
    if (autoSize_ && !picture_.Empty()) {
        resize(picture_.Width(), picture_.Height());
        updateGeometry();
    }
    update();
}

void TImage::ShowFrame(const QImage& frame)
{
    frame_ = frame;
    cacheValid_ = false;
    update();
}

void TImage::StartAnimation()
{
    // An active timer is left running, so that a repeated call does not restart the current
    // frame's delay.
    if (animation_ && isVisible() && !frameTimer_->isActive())
        frameTimer_->start(picture_.FrameDelay(frameIndex_));
}

void TImage::StopAnimation() { frameTimer_->stop(); }

void TImage::NextFrame()
{
    if (!animation_)
        return;
    QImage frame;
    if (animation_->Read(frame)) {
        ++frameIndex_;
    } else {
        // A negative count loops without end; otherwise the animation plays loops + 1 times (a
        // count of 1: the end of the second play finds loopsDone at 1 and stops).
        const int loops = picture_.LoopCount();
        if (loops >= 0 && animation_->loopsDone >= loops)
            return; // the last frame stays
        ++animation_->loopsDone;
        animation_->Restart();
        // No timer is started, so the last frame shown stays.
        if (!animation_->Read(frame))
            return;
        // FrameDelay then gives the first frame's delay.
        frameIndex_ = 0;
    }
    ShowFrame(frame);
    StartAnimation();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (frame_.isNull())
        return;
    const QRect dest = DestRect();
    if (dest.isEmpty())
        return;
    // The scaled pixmap is rebuilt only when invalidated or when the destination size has changed.
    if (!cacheValid_ || cacheSize_ != dest.size()) {
        QImage drawn = picture_.Drawn(frame_, transparent_);
        if (drawn.size() != dest.size())
            drawn = drawn.scaled(dest.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        cache_ = QPixmap::fromImage(std::move(drawn));
        cacheSize_ = dest.size();
        cacheValid_ = true;
    }
    QPainter painter(this);
    painter.drawPixmap(dest.topLeft(), cache_);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    emit MousePressed(event->button(), event->position().toPoint());
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint position = event->position().toPoint();
    // A click needs a left press recorded in this control and a release inside its rectangle.
    const bool click = event->button() == Qt::LeftButton && leftPressed_ && rect().contains(position);
    if (event->button() == Qt::LeftButton)
        leftPressed_ = false;
    // The click comes before the release, as handlers of both expect.
    QPointer<TImage> self(this);
    if (click)
        emit Clicked();
    if (self)
        emit MouseReleased(event->button(), position);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    // The second press of a double click gives no click of its own on release.
    leftPressed_ = false;
    QPointer<TImage> self(this);
    // The second press of a double click arrives here instead of in mousePressEvent, so
    // MousePressed is sent from here too.
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
    if (self)
        emit MousePressed(event->button(), event->position().toPoint());
}

void TImage::enterEvent(QEnterEvent*) { emit MouseEntered(); }

void TImage::leaveEvent(QEvent*) { emit MouseLeft(); }

// The animation runs only while the control is shown; hiding stops the timer and the decoder keeps
// its place.
void TImage::showEvent(QShowEvent*) { StartAnimation(); }

void TImage::hideEvent(QHideEvent*) { StopAnimation(); }

} // namespace platform
