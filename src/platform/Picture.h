// A picture file decoded as the designed picture classes do it: the file's extension chooses the
// format (bmp, ico, jpg, jpeg, png, gif), and each format keeps its own transparency rule when drawn.
#pragma once

#include "Exception.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace platform {

// A file whose extension names no picture format, or whose content is not a picture of that format.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A picture file that cannot be opened or read.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

class TPicture {
public:
    enum class Format { None, Bitmap, Icon, Jpeg, Png, Gif, Metafile };

    // Frame delays below this are shown at the common 100 ms, as browsers do.
    static constexpr int kMinFrameDelayMs = 20;
    static constexpr int kDefaultFrameDelayMs = 100;

    TPicture() = default; // empty: draws nothing, 0 x 0

    // Reads and decodes a file, looked up without regard to case. Throws EInvalidGraphic
    // ("Unknown picture file extension (." + extension + ")" for an extension no format knows,
    // another message for content that does not decode, and for metafiles (emf, wmf), which are
    // known but have no decoder here) or EFOpenError.
    static TPicture FromFile(const QString& fileName);
    // A still picture drawn by the program itself; its alpha is kept, as a PNG's.
    static TPicture FromImage(const QImage& image);
    // The same, decoding into buffer's memory when it already has the picture's size and format
    // (a worker that decodes many pictures of one size maps no fresh memory for each).
    static TPicture FromFile(const QString& fileName, QImage& buffer);
    // The same for a file's content already read; fileName gives the format and the messages.
    static TPicture FromBytes(const QByteArray& data, const QString& fileName);

    // The picture as a stretched picture control of the given size draws it: the first frame
    // drawn by the transparency rule and scaled to size, nothing of the full-size picture kept.
    // Drawn() of the result returns its frame as it is. Empty and animated pictures, and an empty
    // size, give the picture unchanged.
    static TPicture Prepared(const TPicture& source, QSize size, bool transparent);
    // Made by Prepared: the image is already drawn at its shown size.
    bool IsPrepared() const { return prepared_; }

    // The format an extension (without the dot, any case) chooses; Format::None for none.
    static Format FormatOfExtension(const QString& extension);

    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    Format format() const { return format_; }
    // The first frame, as decoded.
    const QImage& Image() const { return image_; }

    // An animation: a GIF of more than one frame. Its frames are decoded one at a time from Data().
    bool Animated() const { return delays_.size() > 1; }
    int FrameCount() const { return Animated() ? static_cast<int>(delays_.size()) : (Empty() ? 0 : 1); }
    // How long frame i stays, in milliseconds.
    int FrameDelay(int frame) const;
    // How many times an animation plays after its first run; -1 forever.
    int LoopCount() const { return loopCount_; }
    const QByteArray& Data() const { return data_; }

    // A frame as it is drawn. Transparent: a bitmap's colour of its bottom-left pixel becomes
    // see-through and a GIF's transparent colour is kept; otherwise both are drawn opaque.
    // PNG and icon alpha is always kept; a JPEG is always opaque.
    QImage Drawn(const QImage& frame, bool transparent) const;

private:
    Format format_ = Format::None;
    QImage image_;
    QByteArray data_; // kept for animations only
    std::vector<int> delays_; // per frame, milliseconds; empty for a still picture
    int loopCount_ = -1;
    bool prepared_ = false;

    static TPicture Decode(const QByteArray& data, const QString& fileName, QImage& into);
};

} // namespace platform
