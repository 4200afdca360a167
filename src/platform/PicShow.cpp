// The picture transition control: its timer, its state and its painting; the looks of the
// styles live in PicShowStyles.
#include "PicShow.h"

#include "Exception.h"
#include "Files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace platform {

PicShow::PicShow(QWidget* parent)
    : QWidget(parent)
{
    // Every paint covers the whole widget with an opaque image of its own size, so Qt need not
    // clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A precise timer keeps short frame intervals, such as the default 40 ms, close to the
    // requested length.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PicShow::Tick);
}

PicShow::~PicShow() = default;

QString PicShow::StyleName(int style) { return PicShowStyles::StyleName(style); }

void PicShow::SetPicture(const QImage& picture) { picture_ = picture; }

void PicShow::LoadPicture(const QString& fileName)
{
    const QString path = Files::ResolvePath(fileName);
    if (!Files::IsRegularFile(path))
        throw Exception(QStringLiteral("Cannot load the picture \"%1\": not a file").arg(fileName));
    Files::ReadFailure failure = Files::ReadFailure::None;
    // The read is bounded by the picture size limit, and the failure value tells a too-large file
    // apart from a read error for the message below.
    const std::optional<QByteArray> bytes = Files::ReadRegularFile(path, Files::kMaxPictureSize, &failure);
    if (!bytes) {
        const QString reason = failure == Files::ReadFailure::TooLarge
            ? QStringLiteral("file too large")
            : QStringLiteral("cannot read the file");
        throw Exception(QStringLiteral("Cannot load the picture \"%1\": %2").arg(fileName, reason));
    }
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    // The extension names the format first, as a reader on the file takes it; else the content does.
    QImageReader reader(&buffer, QFileInfo(path).suffix().toLatin1());
    // Applies the orientation stored in the image, so a rotated photo shows upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw Exception(QStringLiteral("Cannot load the picture \"%1\": %2").arg(fileName, reader.errorString()));
    // picture_ changes only here, after every check has passed, so each throw above leaves the
    // previous picture in place.
    picture_ = std::move(image);
}

void PicShow::ClearPicture() { picture_ = QImage(); }

void PicShow::SetStretch(bool on)
{
    stretch_ = on;
    // The renderer holds pictures drawn with the old setting; dropping it makes the next paint
    // rebuild them.
    renderer_.reset();
    update();
}

void PicShow::SetColor(const QColor& color)
{
    color_ = color;
    renderer_.reset();
    update();
}

void PicShow::Execute()
{
    if (picture_.isNull())
        return;
    // Finish(false) leaves shownPicture_ at the previous target, so the new transition starts from
    // that picture shown in full, and no Complete is emitted for the ended one.
    if (busy_)
        Finish(false);
    // Out-of-range numbers run as style 1: a style_ of 0 or 500 gives a runStyle_ of 1.
    runStyle_ = style_ >= 1 && style_ <= kStyleCount ? style_ : 1;
    startPicture_ = shownPicture_;
    shownPicture_ = picture_;
    renderer_.reset();
    progress_ = 0;
    busy_ = true;
    clock_.start();
    // The interval stays at least 1 ms, even for a delay of 0 or below.
    timer_.start(std::max(1, delay_));
    update();
}

void PicShow::Stop()
{
    if (busy_)
        Finish(true);
}

void PicShow::Tick()
{
    // step_ is in hundredths: 5 gives 0.05 per frame, so 20 frames; 0 or below gives 0.01, so 100
    // frames.
    const double step = std::max(1, step_) / 100.0;
    // Exact timing derives progress from elapsed time: delay 40 and step 5 after 400 ms give 400 /
    // 40 * 0.05 = 0.5, however many ticks actually fired.
    if (exactTiming_)
        progress_ = clock_.elapsed() / static_cast<double>(std::max(1, delay_)) * step;
    else
        progress_ += step;
    if (progress_ >= 1.0) {
        Finish(true);
        return;
    }
    // A hidden control still advances, so the transition ends on time; it only skips repainting.
    if (isVisible())
        update();
}

void PicShow::Finish(bool report)
{
    // Clearing the renderer and the start picture makes the next paint draw shownPicture_ alone;
    // the signal comes last, so its slots see busy_ false and may start another transition.
    timer_.stop();
    busy_ = false;
    progress_ = 1.0;
    renderer_.reset();
    startPicture_ = QImage();
    update();
    if (report)
        emit Complete(this);
}

QImage PicShow::RenderPicture(const QImage& picture, QSize size, const QColor& color, bool stretch)
{
    // The result is opaque and exactly the requested size; a null picture gives a plain colour
    // fill.
    QImage out(size, QImage::Format_RGB32);
    out.fill(color);
    if (picture.isNull())
        return out;
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area(QPoint(0, 0), size);
    if (stretch) {
        painter.drawImage(area, picture);
    } else {
        QRect r(QPoint(0, 0), picture.size());
        // Centring crops a larger picture on both sides: an 800-pixel-wide picture in a 600-pixel
        // control starts about 100 pixels left of the edge.
        r.moveCenter(area.center());
        painter.drawImage(r, picture);
    }
    return out;
}

QImage PicShow::Rendered(const QImage& picture) const
{
    // An opaque picture of the control's size is drawn as it is: shared, not copied.
    if (!picture.isNull() && picture.size() == size() && picture.format() == QImage::Format_RGB32)
        return picture;
    return RenderPicture(picture, size(), color_, stretch_);
}

void PicShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The renderer is built at paint time for the current size, and rebuilt when the size it was
    // made for no longer matches.
    if (busy_) {
        if (!renderer_ || renderer_->Size() != size())
            renderer_ = std::make_unique<PicShowStyles::Renderer>(runStyle_, Rendered(startPicture_),
                Rendered(shownPicture_));
        painter.drawImage(0, 0, renderer_->Frame(progress_));
    } else {
        painter.drawImage(0, 0, Rendered(shownPicture_));
    }
}

// The next paint rebuilds the renderer, and with it any threshold table, at the new size.
void PicShow::resizeEvent(QResizeEvent*) { renderer_.reset(); }

void PicShow::mousePressEvent(QMouseEvent* event) { event->accept(); }
void PicShow::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void PicShow::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

} // namespace platform
