// Painting and clicks of the text control.
#include "Label.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {

// A disabled caption is drawn embossed: a light copy one pixel down and right under a grey one.
const QColor kDisabledHighlight(0xFF, 0xFF, 0xFF);
const QColor kDisabledShadow(0xA0, 0xA0, 0xA0);

} // namespace

TLabel::TLabel(QWidget* parent)
    : QWidget(parent)
{
}

// Repaints only when the caption actually changes, so setting the same text again costs no paint.
// The other setters follow the same rule.
void TLabel::SetCaption(const QString& caption)
{
    if (caption_ != caption) {
        caption_ = caption;
        update();
    }
}

void TLabel::SetAlignment(TAlignment alignment)
{
    if (alignment_ != alignment) {
        alignment_ = alignment;
        update();
    }
}

void TLabel::SetLayout(TTextLayout layout)
{
    if (layout_ != layout) {
        layout_ = layout;
        update();
    }
}

void TLabel::SetTransparent(bool on)
{
    if (transparent_ != on) {
        transparent_ = on;
        update();
    }
}

void TLabel::SetShowAccelChar(bool on)
{
    if (showAccelChar_ != on) {
        showAccelChar_ = on;
        update();
    }
}

QColor TLabel::Color() const { return palette().color(QPalette::Window); }

void TLabel::SetColor(const QColor& color)
{
    // The colour lives in the palette's Window role. Setting the palette back raises a
    // PaletteChange event, and changeEvent turns that into a repaint.
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

QColor TLabel::FontColor() const { return palette().color(QPalette::WindowText); }

void TLabel::SetFontColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!transparent_)
        painter.fillRect(rect(), Color());
    // With no caption, only the background (or nothing, when transparent) is drawn.
    if (caption_.isEmpty())
        return;

    int flags = showAccelChar_ ? Qt::TextShowMnemonic : 0;
    // Any alignment other than right or centre falls back to left, and any layout other than
    // bottom or centre falls back to top.
    flags |= alignment_ == taRightJustify ? Qt::AlignRight
        : alignment_ == taCenter          ? Qt::AlignHCenter
                                          : Qt::AlignLeft;
    flags |= layout_ == tlBottom ? Qt::AlignBottom : layout_ == tlCenter ? Qt::AlignVCenter : Qt::AlignTop;

    painter.setFont(font());
    if (isEnabled()) {
        painter.setPen(FontColor());
        painter.drawText(rect(), flags, caption_);
    } else {
        // The light copy is drawn first, one pixel down and right. The grey copy is drawn over it
        // at the label's own position, so the light shows only along the lower right edges of the
        // letters.
        painter.setPen(kDisabledHighlight);
        painter.drawText(rect().translated(1, 1), flags, caption_);
        painter.setPen(kDisabledShadow);
        painter.drawText(rect(), flags, caption_);
    }
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    // Every button's press is accepted, so the parent never receives it.
    event->accept();
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // A click needs all three: a left release, an earlier left press on this label, and a release
    // point inside it. Pressing inside and releasing after dragging out gives no Clicked.
    const bool click
        = event->button() == Qt::LeftButton && leftPressed_ && rect().contains(event->position().toPoint());
    // Only a left release clears the flag, so a right-button release in between keeps a pending
    // left click.
    if (event->button() == Qt::LeftButton)
        leftPressed_ = false;
    if (click)
        emit Clicked();
}

void TLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    // Clearing the flag here means the release that ends a double click emits nothing. Only the
    // first press and release of a double click reports Clicked.
    leftPressed_ = false;
}

void TLabel::changeEvent(QEvent* event)
{
    // paintEvent reads isEnabled, the font and palette colours, so a change to any of them needs a
    // repaint.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange
        || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace platform
