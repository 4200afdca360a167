// The panel control: a caption on a filled face framed by an outer bevel, a border of the face
// colour and an inner bevel; children that fill it sit inside the frames.
#pragma once

#include "Alignment.h"
#include "Colors.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QPainter;

namespace platform {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

enum class TBorderStyle { bsNone, bsSingle };

// A rectangle whose right and bottom edges lie outside it.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TRect&) const = default;
};

// Draws width rings of one pixel inside rect: top and left edges in top, right and bottom edges in
// bottom (the top-right and bottom-left corners go to bottom); rect ends width pixels smaller on
// every side.
void Frame3D(QPainter& painter, TRect& rect, const QColor& top, const QColor& bottom, int width);

class TPanel : public QWidget {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value); // 0 draws no bevel; below 0 counts as 0
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value); // at least 0
    // bsSingle draws a flat one-pixel frame around everything else.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    // The caption's colour; the rest of the font is the widget's font.
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor value);

    // The client rectangle less the border, the border width and the bevels that are on: where
    // filling children lie.
    TRect AdjustedClientRect() const;
    // Makes child fill the adjusted client rectangle from now on, through every change of size
    // and frame.
    void AlignClient(QWidget* child);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // Draws the panel; the base uses the system's button highlight and shadow for the bevels.
    virtual void Paint(QPainter& painter);
    // The panel's drawing with the given bevel colours for a bevel that is not lowered.
    void PaintFace(QPainter& painter, TColor light, TColor shadow);
    // The client rectangle inside the border style's frame.
    TRect ClientRect() const;

private:
    void Realign();

    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TBorderStyle borderStyle_ = TBorderStyle::bsNone;
    QString caption_;
    TAlignment alignment_ = TAlignment::taCenter;
    TColor color_ = clBtnFace;
    TColor fontColor_ = clWindowText;
    QList<QPointer<QWidget>> filling_;
    bool pressed_ = false;
};

} // namespace platform
