// Reading a movie's header (plain and zlib-compressed movies) and painting its background.
#include "FlashMovie.h"

#include "Files.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <zlib.h>

namespace platform {

namespace {

// Movies set their background in the first frame; this much of the movie is enough to find it.
constexpr qsizetype kHeaderBudget = 1 << 20;

// Reads unsigned and signed bit fields, most significant bit first.
class Bits {
public:
    explicit Bits(const QByteArray& data, qsizetype start)
        : data_(data), bit_(start * 8)
    {
    }
    bool Has(qsizetype bits) const { return bit_ + bits <= data_.size() * 8; }
    quint32 Unsigned(int n)
    {
        quint32 v = 0;
        for (int i = 0; i < n; ++i, ++bit_) {
            const auto byte = static_cast<quint8>(data_[bit_ / 8]);
            v = (v << 1) | ((byte >> (7 - bit_ % 8)) & 1u);
        }
        return v;
    }
    qint32 Signed(int n)
    {
        if (n == 0)
            return 0;
        const quint32 v = Unsigned(n);
        const quint32 sign = 1u << (n - 1);
        return static_cast<qint32>((v ^ sign) - sign);
    }
    qsizetype NextByte() const { return (bit_ + 7) / 8; }

private:
    const QByteArray& data_;
    qsizetype bit_;
};

quint32 Le(const QByteArray& d, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<quint8>(d[at + i]);
    return v;
}

// The movie body after the 8-byte file header, inflated as far as the data and budget go.
QByteArray Inflate(const QByteArray& compressed, qsizetype limit)
{
    QByteArray out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    z.avail_in = static_cast<uInt>(compressed.size());
    char chunk[16384];
    while (out.size() < limit) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        const int rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, static_cast<qsizetype>(sizeof chunk - z.avail_out));
        if (rc != Z_OK)
            break; // the end, or damaged or cut data: what came out so far is used
    }
    inflateEnd(&z);
    return out;
}

} // namespace

FlashHeader ParseFlashHeader(const QByteArray& bytes)
{
    FlashHeader h;
    if (bytes.size() < 3) {
        const bool signatureStart = !bytes.isEmpty()
            && (QByteArray("FWS").startsWith(bytes) || QByteArray("CWS").startsWith(bytes)
                || QByteArray("ZWS").startsWith(bytes));
        h.status = signatureStart ? FlashHeader::Status::Truncated : FlashHeader::Status::NotFlash;
        return h;
    }
    const char c = bytes[0];
    if ((c != 'F' && c != 'C' && c != 'Z') || bytes[1] != 'W' || bytes[2] != 'S') {
        h.status = FlashHeader::Status::NotFlash;
        return h;
    }
    h.compression = c;
    if (c == 'Z') {
        h.status = FlashHeader::Status::Unsupported;
        if (bytes.size() > 3)
            h.version = static_cast<quint8>(bytes[3]);
        return h;
    }
    h.status = FlashHeader::Status::Truncated;
    if (bytes.size() < 8)
        return h;
    h.version = static_cast<quint8>(bytes[3]);
    const QByteArray body = c == 'F' ? bytes.mid(8, kHeaderBudget) : Inflate(bytes.mid(8), kHeaderBudget);

    // Frame rectangle in twips, then frame rate (8.8 fixed point) and frame count.
    Bits bits(body, 0);
    if (!bits.Has(5))
        return h;
    const int n = static_cast<int>(bits.Unsigned(5));
    if (!bits.Has(4 * n))
        return h;
    const qint32 xMin = bits.Signed(n), xMax = bits.Signed(n), yMin = bits.Signed(n), yMax = bits.Signed(n);
    qsizetype at = bits.NextByte();
    if (at + 4 > body.size())
        return h;
    h.frameSize = QSize(static_cast<int>((static_cast<qint64>(xMax) - xMin) / 20),
        static_cast<int>((static_cast<qint64>(yMax) - yMin) / 20));
    h.frameRate = Le(body, at, 2) / 256.0;
    h.frameCount = static_cast<int>(Le(body, at + 2, 2));
    at += 4;
    h.status = FlashHeader::Status::Ok;

    // The tags of the first frame, up to its end, looking for the background colour.
    while (at + 2 <= body.size()) {
        const quint32 codeAndLength = Le(body, at, 2);
        at += 2;
        const quint32 code = codeAndLength >> 6;
        qint64 length = codeAndLength & 0x3f;
        if (length == 0x3f) {
            if (at + 4 > body.size())
                break;
            length = Le(body, at, 4);
            at += 4;
        }
        if (code == 0 || code == 1) // end of movie, end of the first frame
            break;
        if (code == 9) { // background colour: red, green, blue
            if (length >= 3 && at + 3 <= body.size())
                h.background = QColor(static_cast<quint8>(body[at]), static_cast<quint8>(body[at + 1]),
                    static_cast<quint8>(body[at + 2]));
            break;
        }
        at += length;
    }
    return h;
}

FlashHeader ReadFlashHeader(const QString& fileName)
{
    FlashHeader h;
    if (fileName.trimmed().isEmpty())
        return h;
    const QString path = Files::ResolvePath(fileName);
    QFile file(path);
    if (!Files::IsRegularFile(path) || !file.open(QIODevice::ReadOnly)
        || file.size() > Files::kMaxFlashMovieSize)
        return h;
    // Compressed data is never more than a few bytes larger than what it inflates to, so this
    // much of a compressed movie inflates to the whole budget, too.
    return ParseFlashHeader(file.read(8 + kHeaderBudget + 4096));
}

FlashMovie::FlashMovie(QWidget* parent)
    : QWidget(parent)
{
}

void FlashMovie::SetMovie(const QString& movie)
{
    movie_ = movie;
    header_ = ReadFlashHeader(movie);
    update();
}

void FlashMovie::SetBGColor(const QString& color)
{
    bgColorText_ = color;
    bgColor_.reset();
    const QColor parsed = QColor::fromString(color.trimmed());
    if (color.trimmed().startsWith('#') && parsed.isValid())
        bgColor_ = parsed;
    update();
}

std::optional<QColor> FlashMovie::ShownColor() const
{
    if (bgColor_)
        return bgColor_;
    if (MovieLoaded())
        return header_.background.value_or(QColor(Qt::white));
    return std::nullopt;
}

void FlashMovie::paintEvent(QPaintEvent*)
{
    if (const auto color = ShownColor()) {
        QPainter painter(this);
        painter.fillRect(rect(), *color);
    }
}

void FlashMovie::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    clicks_.Press(*event);
    emit MouseDown(this, event->button());
}

void FlashMovie::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (clicks_.Release(*event, rect()))
        emit Click(this);
}

} // namespace platform
