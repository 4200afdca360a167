// The numbered transition styles of the picture transition control: one named effect per number,
// and a renderer that draws a style's look at any point of its run.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace platform::PicShowStyles {

constexpr int kStyleCount = 172;

// The style's name as the configuration program lists it; empty outside 1..kStyleCount.
QString StyleName(int style);

// Draws one style from one picture to another. Both pictures must have the same size; the
// renderer works on copies in Format_RGB32. Per-pixel tables are built once on construction, so
// a frame costs one pass over the pixels.
class Renderer {
public:
    // A style outside 1..kStyleCount is drawn as style 1.
    Renderer(int style, const QImage& from, const QImage& to);

    // The look at progress 0..1: 0 (and below) is the old picture, 1 (and above) the new one.
    QImage Frame(double progress) const;

    int Style() const { return style_; }
    QSize Size() const { return from_.size(); }

private:
    QImage Composite(double progress) const;
    QImage Painted(double progress) const;

    int style_;
    QImage from_;
    QImage to_;
    // Pixels show the new picture once the progress passes their threshold (0 <= t < 1);
    // empty for styles that move or scale the pictures.
    std::vector<float> threshold_;
    float softness_ = 0; // width of the blended band at the reveal edge, in progress units
};

} // namespace platform::PicShowStyles
