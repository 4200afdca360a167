// Panel drawing and the layout of filling children.
#include "Panel.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace platform {
namespace {

// One axis-parallel line from (x0, y0) towards (x1, y1), the end point left out, as the designed
// platform's line drawing does it.
void Line(QPainter& painter, int x0, int y0, int x1, int y1, const QColor& color)
{
    // A zero-length line draws nothing.
    if (x0 == x1 && y0 == y1)
        return;
    if (y0 == y1) {
        // The end point is left out in either direction. Example: from x0=2 to x1=5 this fills
        // 2..4; from 5 to 2 it fills 3..5.
        const int from = x1 > x0 ? x0 : x1 + 1;
        const int to = x1 > x0 ? x1 - 1 : x0;
        painter.fillRect(QRect(from, y0, to - from + 1, 1), color);
    } else {
        const int from = y1 > y0 ? y0 : y1 + 1;
        const int to = y1 > y0 ? y1 - 1 : y0;
        painter.fillRect(QRect(x0, from, 1, to - from + 1), color);
    }
}

bool Lowered(TBevelCut cut) { return cut == TBevelCut::bvLowered; }

} // namespace

// Draws width rings, each one pixel inside the last, and shrinks rect in place. The caller
// therefore gets back the area inside the frame. Right and Bottom are exclusive: they are made
// inclusive first and exclusive again at the end. Example: {0,0,10,10} with width 2 draws rings at
// 0..9 and 1..8 and returns {2,2,8,8}.
void Frame3D(QPainter& painter, TRect& rect, const QColor& top, const QColor& bottom, int width)
{
    --rect.Right;
    --rect.Bottom;
    for (; width > 0; --width) {
        const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
        // Left and top edges take the top colour, right and bottom edges the bottom colour.
        // Because end points are left out, the top-right and bottom-left corners end up in the
        // bottom colour.
        Line(painter, l, b, l, t, top);
        Line(painter, l, t, r, t, top);
        Line(painter, r, t, r, b, bottom);
        Line(painter, r, b, l - 1, b, bottom);
        ++rect.Left;
        ++rect.Top;
        --rect.Right;
        --rect.Bottom;
    }
    ++rect.Right;
    ++rect.Bottom;
}

TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::SetBevelOuter(TBevelCut value)
{
    if (bevelOuter_ == value)
        return;
    bevelOuter_ = value;
    Realign();
    update();
}

void TPanel::SetBevelInner(TBevelCut value)
{
    if (bevelInner_ == value)
        return;
    bevelInner_ = value;
    Realign();
    update();
}

void TPanel::SetBevelWidth(int value)
{
    // A frame thickness of 0 from the settings means no selection frame at all.
    value = std::max(value, 0);
    if (bevelWidth_ == value)
        return;
    bevelWidth_ = value;
    Realign();
    update();
}

void TPanel::SetBorderWidth(int value)
{
    value = std::max(value, 0);
    if (borderWidth_ == value)
        return;
    borderWidth_ = value;
    Realign();
    update();
}

void TPanel::SetBorderStyle(TBorderStyle value)
{
    if (borderStyle_ == value)
        return;
    borderStyle_ = value;
    Realign();
    update();
}

void TPanel::SetCaption(const QString& value)
{
    if (caption_ == value)
        return;
    caption_ = value;
    update();
}

void TPanel::SetAlignment(TAlignment value)
{
    if (alignment_ == value)
        return;
    alignment_ = value;
    update();
}

void TPanel::SetColor(TColor value)
{
    if (color_ == value)
        return;
    color_ = value;
    update();
}

void TPanel::SetFontColor(TColor value)
{
    if (fontColor_ == value)
        return;
    fontColor_ = value;
    update();
}

TRect TPanel::ClientRect() const
{
    // A single border reserves one pixel on each side for the black frame.
    const int frame = borderStyle_ == TBorderStyle::bsSingle ? 1 : 0;
    return {frame, frame, width() - frame, height() - frame};
}

TRect TPanel::AdjustedClientRect() const
{
    TRect r = ClientRect();
    // The inset adds one bevel width per present bevel. Example: bsSingle, border 1, both bevels
    // of width 2 puts Left at 1+2+1+2 = 6.
    int inset = borderWidth_;
    if (bevelOuter_ != TBevelCut::bvNone)
        inset += bevelWidth_;
    if (bevelInner_ != TBevelCut::bvNone)
        inset += bevelWidth_;
    r.Left += inset;
    r.Top += inset;
    r.Right -= inset;
    r.Bottom -= inset;
    return r;
}

void TPanel::AlignClient(QWidget* child)
{
    // Ignores null and children already filling. The list holds QPointers.
    if (!child || filling_.contains(child))
        return;
    filling_.append(child);
    Realign();
}

void TPanel::Realign()
{
    const TRect r = AdjustedClientRect();
    // Contents margins match the frame, so a layout set on the panel also stays inside it.
    setContentsMargins(r.Left, r.Top, std::max(0, width() - r.Right), std::max(0, height() - r.Bottom));
    // Children destroyed since the last realign have become null QPointers and are dropped here.
    filling_.removeAll(nullptr);
    // A child reparented elsewhere stays in the list but is no longer moved.
    for (const QPointer<QWidget>& child : std::as_const(filling_))
        if (child->parentWidget() == this)
            child->setGeometry(r.Left, r.Top, std::max(0, r.Right - r.Left), std::max(0, r.Bottom - r.Top));
}

void TPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Realign();
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    event->accept();
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click needs a left press on the panel and a left release inside it. Other buttons leave
    // the pressed state alone.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

void TPanel::Paint(QPainter& painter) { PaintFace(painter, clBtnHighlight, clBtnShadow); }

void TPanel::PaintFace(QPainter& painter, TColor light, TColor shadow)
{
    // Each Frame3D shrinks r, so the pieces nest from outside in: black frame, outer bevel, border
    // ring in the face colour, inner bevel, then the face fill.
    if (borderStyle_ == TBorderStyle::bsSingle) {
        TRect outer{0, 0, width(), height()};
        const QColor frame = ColorToQColor(clBlack);
        Frame3D(painter, outer, frame, frame, 1);
    }
    TRect r = ClientRect();
    const QColor lightColor = ColorToQColor(light);
    const QColor shadowColor = ColorToQColor(shadow);
    const auto bevel = [&](TBevelCut cut) {
        // A lowered bevel swaps the colours, putting the shadow on the top and left.
        if (Lowered(cut))
            Frame3D(painter, r, shadowColor, lightColor, bevelWidth_);
        else
            Frame3D(painter, r, lightColor, shadowColor, bevelWidth_);
    };
    if (bevelOuter_ != TBevelCut::bvNone)
        bevel(bevelOuter_);
    const QColor face = ColorToQColor(color_);
    Frame3D(painter, r, face, face, borderWidth_);
    if (bevelInner_ != TBevelCut::bvNone)
        bevel(bevelInner_);
    // No fill when the frames leave no room.
    if (r.Right > r.Left && r.Bottom > r.Top)
        painter.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), face);

    if (caption_.isEmpty())
        return;
    // The caption is one text line high, centred vertically, and clipped to the face.
    const QFontMetrics metrics(font());
    const int h = metrics.height();
    // Centres one text line vertically. Example: Top 4, Bottom 36 and height 16 give Top 12 and
    // Bottom 28.
    r.Top = (r.Top + r.Bottom - h) / 2;
    r.Bottom = r.Top + h;
    // No caption when there is no width left.
    if (r.Right <= r.Left)
        return;
    int flags = Qt::AlignTop | Qt::TextExpandTabs | Qt::TextShowMnemonic;
    switch (alignment_) {
    case TAlignment::taLeftJustify:
        flags |= Qt::AlignLeft;
        break;
    case TAlignment::taRightJustify:
        flags |= Qt::AlignRight;
        break;
    case TAlignment::taCenter:
        flags |= Qt::AlignHCenter;
        break;
    }
    const QRect box(r.Left, r.Top, r.Right - r.Left, h);
    // The clip, font and pen apply only to the caption and are restored, because the painter comes
    // from the caller of Paint.
    painter.save();
    painter.setClipRect(box);
    painter.setFont(font());
    painter.setPen(ColorToQColor(fontColor_));
    painter.drawText(box, flags, caption_);
    painter.restore();
}

} // namespace platform
