// Decoding picture files by extension, and the transparency rule of each format.
#include "Picture.h"

#include "Files.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The dot only counts if it comes after the last '/' or '\\'. Examples: "a.b/c" gives an empty
// string, "x.tar.gz" gives "gz", "name." gives an empty string, and ".png" gives "png" (with no
// slash, slash is -1).
QString ExtensionOf(const QString& fileName)
{
    const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > slash ? fileName.mid(dot + 1) : QString();
}

// These are the format names the image reader is told to use. Metafile and None map to "", and
// Decode refuses both before any reader is made.
const char* QtFormatName(TPicture::Format format)
{
    switch (format) {
    case TPicture::Format::Bitmap:
        return "bmp";
    case TPicture::Format::Icon:
        return "ico";
    case TPicture::Format::Jpeg:
        return "jpeg";
    case TPicture::Format::Png:
        return "png";
    case TPicture::Format::Gif:
        return "gif";
    default:
        return "";
    }
}

const char* DisplayName(TPicture::Format format)
{
    switch (format) {
    case TPicture::Format::Bitmap:
        return "bitmap";
    case TPicture::Format::Icon:
        return "icon";
    case TPicture::Format::Jpeg:
        return "JPEG";
    case TPicture::Format::Png:
        return "PNG";
    case TPicture::Format::Gif:
        return "GIF";
    default:
        return "picture";
    }
}

struct GifLayout {
    // loopCount stays -1 when no loop extension is found or its count is 0.
    std::vector<int> delays; // centiseconds, one per image
    int loopCount = -1;
};

// Walks the blocks of a GIF for what the decoder does not report reliably: every frame's own
// delay and the loop count. Stops quietly at anything malformed; the decoder has the last word.
GifLayout ScanGif(const QByteArray& data)
{
    GifLayout layout;
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype size = data.size();
    // The GIF header and logical screen descriptor take 13 bytes. Bit 0x80 of byte 10 marks a
    // global colour table of 3 * 2^(n+1) bytes, where n is the low three bits; for example, n = 7
    // gives 768 bytes.
    qsizetype pos = 13;
    if (size < pos)
        return layout;
    if (p[10] & 0x80)
        pos += 3 * (qsizetype(1) << ((p[10] & 7) + 1));
    // Each data sub-block starts with its length byte and the chain ends at a zero byte, which the
    // final ++pos steps over. On truncated data pos ends at or past size, which ends the outer
    // loop.
    auto skipSubBlocks = [&] {
        while (pos < size && p[pos] != 0)
            pos += p[pos] + 1;
        ++pos;
    };
    // A graphic control extension applies to the next image only. The value is reset after each
    // image, so an image without one records 0, which Decode later turns into the default delay.
    int pendingDelay = 0;
    while (pos < size) {
        const unsigned char kind = p[pos++];
        if (kind == 0x21 && pos < size) {
            const unsigned char label = p[pos++];
            // 0xF9 is a graphic control extension. Its size byte must be at least 4, and the delay
            // is the little-endian word after the size byte and the packed byte.
            if (label == 0xF9 && pos + 4 < size && p[pos] >= 4)
                pendingDelay = p[pos + 2] | (p[pos + 3] << 8);
            else if (label == 0xFF && pos + 12 < size && p[pos] == 11
                && (std::memcmp(p + pos + 1, "NETSCAPE2.0", 11) == 0
                    || std::memcmp(p + pos + 1, "ANIMEXTS1.0", 11) == 0)) {
                // This is the first sub-block after the 11-byte application identifier. Its id
                // byte 1 is followed by a little-endian loop count, where 0 means forever.
                const qsizetype sub = pos + 12;
                if (sub + 3 < size && p[sub] >= 3 && p[sub + 1] == 1) {
                    const int count = p[sub + 2] | (p[sub + 3] << 8);
                    layout.loopCount = count == 0 ? -1 : count;
                }
            }
            skipSubBlocks();
        } else if (kind == 0x2C) {
            // The image descriptor has 9 bytes after the 0x2C separator, with the packed field
            // last. Its bit 0x80 means a local colour table follows, sized as the global one.
            if (pos + 9 > size)
                break;
            const unsigned char packed = p[pos + 8];
            pos += 9;
            if (packed & 0x80)
                pos += 3 * (qsizetype(1) << ((packed & 7) + 1));
            ++pos; // LZW minimum code size
            skipSubBlocks();
            // One delay is recorded per image descriptor, so delays.size() is the frame count
            // Decode relies on.
            layout.delays.push_back(pendingDelay);
            pendingDelay = 0;
        } else {
            break; // trailer or damage
        }
    }
    return layout;
}

} // namespace

TPicture::Format TPicture::FormatOfExtension(const QString& extension)
{
    const QString ext = extension.toLower();
    if (ext == u"bmp")
        return Format::Bitmap;
    if (ext == u"ico")
        return Format::Icon;
    if (ext == u"jpg" || ext == u"jpeg")
        return Format::Jpeg;
    if (ext == u"png")
        return Format::Png;
    if (ext == u"gif")
        return Format::Gif;
    if (ext == u"emf" || ext == u"wmf")
        return Format::Metafile;
    return Format::None;
}

TPicture TPicture::FromImage(const QImage& image)
{
    TPicture picture;
    picture.format_ = image.isNull() ? Format::None : Format::Png;
    picture.image_ = image;
    return picture;
}

TPicture TPicture::FromFile(const QString& fileName)
{
    QImage buffer;
    return FromFile(fileName, buffer);
}

TPicture TPicture::FromFile(const QString& fileName, QImage& into)
{
    // An extension no format knows is refused before the file is opened.
    if (const QString extension = ExtensionOf(fileName); FormatOfExtension(extension) == Format::None)
        throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");

    const QString path = Files::ResolvePath(fileName);
    // A device or pipe would be read without end.
    if (QFileInfo::exists(path) && !Files::IsRegularFile(path))
        throw EFOpenError("Cannot open file \"" + fileName + "\". Not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + file.errorString());
    // No picture is this large: refused before a byte is read, and never read past the limit.
    const qint64 size = file.size();
    if (size > Files::kMaxPictureSize)
        throw EFOpenError("Cannot open file \"" + fileName + "\". File too large");
    QByteArray data = file.read(size + 1);
    if (data.size() > size) // it grows while it is read
        data += file.read(Files::kMaxPictureSize + 1 - data.size());
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError("Cannot read file \"" + fileName + "\". " + file.errorString());
    if (data.size() > Files::kMaxPictureSize)
        throw EFOpenError("Cannot open file \"" + fileName + "\". File too large");
    file.close();
    return Decode(data, fileName, into);
}

TPicture TPicture::FromBytes(const QByteArray& data, const QString& fileName)
{
    QImage buffer;
    return Decode(data, fileName, buffer);
}

TPicture TPicture::Decode(const QByteArray& data, const QString& fileName, QImage& into)
{
    // The extension is checked again here because FromBytes reaches Decode without passing through
    // FromFile.
    const QString extension = ExtensionOf(fileName);
    const Format format = FormatOfExtension(extension);
    if (format == Format::None)
        throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
    if (format == Format::Metafile)
        throw EInvalidGraphic("Metafile pictures cannot be shown (\"" + fileName + "\")");

    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QtFormatName(format));
    // With content detection off, only the format the extension names is tried. For example, a PNG
    // saved as ".jpg" fails with "not a valid JPEG picture".
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    QImage& image = into;
    if (!reader.read(&image) || image.isNull()) {
        throw EInvalidGraphic("The file \"" + fileName + "\" is not a valid "
            + QString::fromLatin1(DisplayName(format)) + " picture");
    }

    TPicture picture;
    picture.format_ = format;
    picture.image_ = image;
    // Only a GIF with more than one scanned image keeps its bytes and delays, which is what makes
    // Animated() true. For example, 1 cs becomes 10 ms, which is below kMinFrameDelayMs and so
    // becomes 100 ms, while 5 cs stays 50 ms.
    if (format == Format::Gif) {
        GifLayout layout = ScanGif(data);
        if (layout.delays.size() > 1) {
            picture.data_ = data;
            picture.loopCount_ = layout.loopCount;
            for (int centiseconds : layout.delays) {
                const int ms = centiseconds * 10;
                picture.delays_.push_back(ms < kMinFrameDelayMs ? kDefaultFrameDelayMs : ms);
            }
        }
    }
    return picture;
}

TPicture TPicture::Prepared(const TPicture& source, QSize size, bool transparent)
{
    if (source.Empty() || source.Animated() || size.isEmpty())
        return source;
    // The same steps, in the same order, as a picture control's paint, so the pixels are the same.
    QImage drawn = source.Drawn(source.image_, transparent);
    if (drawn.size() != size)
        drawn = drawn.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    TPicture picture;
    picture.format_ = source.format_;
    picture.image_ = std::move(drawn);
    // Because of this flag, later Drawn calls return the image untouched rather than applying the
    // format rule a second time.
    picture.prepared_ = true;
    return picture;
}

int TPicture::FrameDelay(int frame) const
{
    // A still picture has no delays, so every frame index gets the default delay.
    if (frame < 0 || frame >= static_cast<int>(delays_.size()))
        return kDefaultFrameDelayMs;
    return delays_[static_cast<size_t>(frame)];
}

QImage TPicture::Drawn(const QImage& frame, bool transparent) const
{
    if (frame.isNull() || prepared_)
        return frame;
    switch (format_) {
    case Format::Bitmap: {
        if (!transparent)
            return frame.convertToFormat(QImage::Format_RGB32);
        QImage keyed = frame.convertToFormat(QImage::Format_ARGB32);
        // The key is the bottom-left pixel's RGB. Matching pixels become 0 (transparent black) and
        // all others get full alpha before the conversion to premultiplied.
        const QRgb key = keyed.pixel(0, keyed.height() - 1) & RGB_MASK;
        for (int y = 0; y < keyed.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
            for (int x = 0; x < keyed.width(); ++x)
                line[x] = (line[x] & RGB_MASK) == key ? 0u : (line[x] | ~RGB_MASK);
        }
        return keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    case Format::Gif: {
        if (transparent)
            return frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The decoder keeps the transparent entry's colour under alpha 0: show that colour.
        QImage opaque = frame.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < opaque.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
            for (int x = 0; x < opaque.width(); ++x)
                line[x] |= ~RGB_MASK;
        }
        return opaque.convertToFormat(QImage::Format_RGB32);
    }
    case Format::Jpeg:
        return frame.convertToFormat(QImage::Format_RGB32);
    // Png, Icon and FromImage pictures reach this branch. Alpha is kept only when the frame has an
    // alpha channel.
    default:
        return frame.hasAlphaChannel() ? frame.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                       : frame.convertToFormat(QImage::Format_RGB32);
    }
}

} // namespace platform
