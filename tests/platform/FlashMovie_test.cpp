// The Flash stand-in: movie headers of every kind read from small fixtures, and the control
// that keeps its movie, paints the background colour and reports clicks.
#include "platform/Files.h"
#include "platform/FlashMovie.h"
#include "support/TestFolder.h"

#include <QFile>

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

using platform::FlashHeader;
using platform::FlashMovie;
using Status = FlashHeader::Status;

namespace {

// Writes bit fields most significant bit first, as movie headers hold them.
struct BitWriter {
    QByteArray bytes;
    // Counts the bits used in the last byte; starting at 8 makes the first Put open a fresh byte.
    int used = 8;
    // Writes only the low n bits of value, highest first, so a value wider than n bits loses its
    // top bits. For example, Put(5, 3) followed by Put(1, 2) yields the single byte 0b10101000.
    void Put(quint32 value, int n)
    {
        for (int i = n - 1; i >= 0; --i) {
            // A full byte is closed by appending a zero byte, and the following bits are ORed into
            // it.
            if (used == 8) {
                bytes.append('\0');
                used = 0;
            }
            if ((value >> i) & 1u)
                bytes[bytes.size() - 1] = static_cast<char>(bytes.back() | (0x80 >> used));
            ++used;
        }
    }
};

// Two bytes with the low byte first; for example, 0x1880 gives 0x80 then 0x18.
QByteArray Le16(quint16 v) { return QByteArray(1, static_cast<char>(v & 0xff)) + QByteArray(1, static_cast<char>(v >> 8)); }

// The short form packs the code into the top ten bits and the length into the low six. A length of
// 0x3f instead signals that a 32-bit little-endian length follows. longForm forces that layout
// even for small data, which the cut-tag case needs.
QByteArray Tag(int code, const QByteArray& data, bool longForm = false)
{
    // Sizes of 63 and more cannot sit beside the escape value in six bits, so they fall to the
    // long form. kBackground, code 9 with 3 bytes, becomes 9 << 6 | 3 = 0x243, written 0x43 0x02.
    if (!longForm && data.size() < 0x3f)
        return Le16(static_cast<quint16>(code << 6 | data.size())) + data;
    QByteArray length(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(data.size()), length.data());
    return Le16(static_cast<quint16>(code << 6 | 0x3f)) + length + data;
}

// A movie body: frame rectangle (width x height pixels), 24.5 frames per second, 10 frames,
// then the given tags.
QByteArray Body(int width, int height, const QByteArray& tags)
{
    // The rectangle starts with a 5-bit field width, then x min, x max, y min and y max in that
    // width. 5 + 4 × 16 = 69 bits, which round up to 9 bytes.
    BitWriter rect;
    const int n = 16;
    rect.Put(n, 5);
    rect.Put(0, n);
    // Sizes are given in twentieths of a pixel, so 550 becomes 11000; widths above 3276 pixels
    // would lose their top bits in the 16-bit field.
    rect.Put(static_cast<quint32>(width * 20), n);
    rect.Put(0, n);
    rect.Put(static_cast<quint32>(height * 20), n);
    // The rate is 8.8 fixed point with the whole frames in the high byte, so 24 × 256 + 128 reads
    // back as 24.5.
    return rect.bytes + Le16(24 * 256 + 128) + Le16(10) + tags;
}

QByteArray Movie(char kind, const QByteArray& body)
{
    // The stored length counts the 8-byte file header plus the uncompressed body, also for
    // compressed movies.
    QByteArray length(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(body.size() + 8), length.data());
    // Signature letter, "WS", version 10, then the length: 8 bytes ahead of the body, so the frame
    // rectangle starts at offset 8.
    QByteArray head = QByteArray(1, kind) + "WS" + QByteArray(1, '\x0a') + length;
    if (kind == 'C')
        return head + qCompress(body).mid(4); // a zlib stream without Qt's length prefix
    return head + body;
}

// Tag 9 with three colour bytes, which the parser reads back as QColor(0x12, 0x34, 0x56).
const QByteArray kBackground = Tag(9, QByteArray("\x12\x34\x56", 3));

} // namespace

TEST(FlashHeader, ReadsSizeRateAndBackgroundOfPlainAndCompressedMovies)
{
    // In the second tag list, attributes and bigTag come before the background, so the parser must
    // skip a short tag and a 300-byte long-form tag to reach it.
    const QByteArray attributes = Tag(69, QByteArray(4, '\0'));
    // 777 % 1024 is 777, which still fits the ten code bits.
    const QByteArray bigTag = Tag(777 % 1024, QByteArray(300, 'x'), true);
    for (char kind : {'F', 'C'}) {
        // In the first list the background comes before tag 1, so it is still read; the
        // damaged-movie cases show that one placed after tag 1 is not.
        for (const QByteArray& tags : {kBackground + Tag(1, {}), attributes + bigTag + kBackground}) {
            const FlashHeader h = platform::ParseFlashHeader(Movie(kind, Body(550, 400, tags)));
            EXPECT_EQ(h.status, Status::Ok) << kind;
            EXPECT_EQ(h.compression, kind);
            EXPECT_EQ(h.version, 10);
            EXPECT_EQ(h.frameSize, QSize(550, 400));
            EXPECT_DOUBLE_EQ(h.frameRate, 24.5);
            EXPECT_EQ(h.frameCount, 10);
            ASSERT_TRUE(h.background.has_value());
            EXPECT_EQ(*h.background, QColor(0x12, 0x34, 0x56));
        }
    }
}

TEST(FlashHeader, OtherMoviesAndDamagedOnes)
{
    // An uncompressed 100 x 50 movie of 26 bytes: 8 of file header, 9 of rectangle, 4 of rate and
    // count, and 5 of background tag.
    const QByteArray good = Movie('F', Body(100, 50, kBackground));
    QByteArray noise;
    // Pseudo-random bytes from a linear congruential step, taking the top byte of each state.
    for (quint32 i = 0, x = 12345; i < 2000; ++i, x = x * 1103515245u + 12345u)
        noise.append(static_cast<char>(x >> 24));
    // The 2000-byte noise tag takes the long form by its size alone, and it sits before the
    // background tag.
    const QByteArray compressed = Movie('C', Body(100, 50, Tag(77, noise) + kBackground));
    // Each case gives a label for failure output, the input, the expected status and whether a
    // background is expected.
    struct Case {
        const char* what;
        QByteArray bytes;
        Status status;
        bool background;
    } cases[] = {
        {"no background before the first frame ends", Movie('F', Body(100, 50, Tag(1, {}) + kBackground)), Status::Ok, false},
        {"LZMA", QByteArray("ZWS\x0d", 4) + QByteArray(40, '\x01'), Status::Unsupported, false},
        {"not a movie", "GIF89a....", Status::NotFlash, false},
        {"empty", "", Status::NotFlash, false},
        {"signature only", "FW", Status::Truncated, false},
        {"cut in the file header", good.left(6), Status::Truncated, false},
        {"cut in the frame rectangle", good.left(11), Status::Truncated, false},
        {"cut in the background tag", good.left(good.size() - 1), Status::Ok, false},
        {"compressed and cut", compressed.left(compressed.size() / 2), Status::Ok, false},
        {"compressed data damaged", compressed.left(8) + QByteArray(30, '\x7f'), Status::Truncated, false},
        {"a tag longer than the file", Movie('F', Body(100, 50, Tag(2, QByteArray(10, 'x'), true).left(12))), Status::Ok, false},
    };
    // The table expects Ok whenever the file header and frame rectangle are complete, even with
    // later tags cut off. It expects Truncated when they are incomplete or cannot be inflated, and
    // NotFlash for empty or foreign input.
    for (const Case& c : cases) {
        const FlashHeader h = platform::ParseFlashHeader(c.bytes);
        EXPECT_EQ(h.status, c.status) << c.what;
        EXPECT_EQ(h.background.has_value(), c.background) << c.what;
    }
}

TEST(FlashHeader, ReadsFilesWithoutRegardToCase)
{
    // write returns the path of the file it puts into the scratch folder.
    testsupport::TestFolder folder;
    folder.write("Movies/Intro.SWF", Movie('C', Body(320, 240, kBackground)));
    // The file is written as Movies/Intro.SWF but read in lower case, so lookup must match names
    // regardless of case.
    EXPECT_EQ(platform::ReadFlashHeader(folder.path("movies/intro.swf")).frameSize, QSize(320, 240));
    EXPECT_EQ(platform::ReadFlashHeader(folder.path("missing.swf")).status, Status::Unreadable);
    const QString huge = folder.write("Huge.swf", Movie('F', Body(320, 240, kBackground)));
    // Growing the file one byte past kMaxFlashMovieSize makes ReadFlashHeader refuse it as
    // Unreadable, although its header is valid.
    ASSERT_TRUE(QFile::resize(huge, platform::Files::kMaxFlashMovieSize + 1));
    EXPECT_EQ(platform::ReadFlashHeader(huge).status, Status::Unreadable) << "far larger than any movie";
    // A path ending in a separator and an empty path both give Unreadable rather than NotFlash.
    EXPECT_EQ(platform::ReadFlashHeader("P:\\Jalla\\").status, Status::Unreadable);
    EXPECT_EQ(platform::ReadFlashHeader("").status, Status::Unreadable);
}

TEST(FlashMovieControl, PaintsTheBackgroundOfItsMovieAndKeepsWhatIsSet)
{
    testsupport::TestFolder folder;
    // game.swf carries the background tag, while plain.swf has only tag 1 and so no background of
    // its own.
    const QString path = folder.write("game.swf", Movie('F', Body(320, 240, kBackground)));
    const QString plain = folder.write("plain.swf", Movie('F', Body(320, 240, Tag(1, {}))));
    QWidget parent;
    // The green parent shows through wherever the control paints nothing; pixel (30, 30) lies
    // inside the 60 x 60 control.
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::green);
    parent.setPalette(palette);
    parent.resize(100, 100);
    auto* movie = new FlashMovie(&parent);
    movie->resize(60, 60);
    parent.show();
    // Grabs the parent, so the control's painting is seen over the parent's green.
    auto shown = [&] { return QColor(parent.grab().toImage().pixel(30, 30)); };

    EXPECT_EQ(shown(), QColor(Qt::green)); // nothing loaded: nothing painted
    movie->SetMovie(path);
    EXPECT_EQ(movie->Movie(), path);
    EXPECT_TRUE(movie->MovieLoaded());
    EXPECT_EQ(shown(), QColor(0x12, 0x34, 0x56));
    movie->SetMovie(plain);
    EXPECT_EQ(shown(), QColor(Qt::white)); // the player's own background
    movie->SetBGColor("#000000");
    EXPECT_EQ(shown(), QColor(Qt::black));
    movie->SetBGColor("");
    // A path that cannot be read is still kept as Movie(), but MovieLoaded turns false and nothing
    // is painted.
    movie->SetMovie("P:\\Jalla\\");
    EXPECT_EQ(movie->Movie(), "P:\\Jalla\\");
    EXPECT_FALSE(movie->MovieLoaded());
    EXPECT_EQ(shown(), QColor(Qt::green));
}

TEST(FlashMovieControl, ReportsClicksAndPressesWithItsTag)
{
    QWidget parent;
    parent.resize(100, 100);
    auto* movie = new FlashMovie(&parent);
    movie->resize(50, 50);
    movie->SetTag(3);
    parent.show();
    // Click carries the control itself, so its Tag tells a handler which control was hit;
    // MouseDown carries the button as its second argument.
    QSignalSpy clicks(movie, &FlashMovie::Click);
    QSignalSpy downs(movie, &FlashMovie::MouseDown);
    // Only the left click emits Click, while both presses emit MouseDown.
    QTest::mouseClick(movie, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(movie, Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(qvariant_cast<FlashMovie*>(clicks.at(0).at(0))->Tag(), 3);
    ASSERT_EQ(downs.count(), 2);
    EXPECT_EQ(qvariant_cast<Qt::MouseButton>(downs.at(1).at(1)), Qt::RightButton);
}
