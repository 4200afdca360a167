// The Flash player's place in a layout. No Flash runtime exists on this platform: the control
// keeps the movie it is given, reads the movie's header (frame size, frame rate, background
// colour) and shows the movie as its background colour.
#pragma once

#include "ClickTracker.h"

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>

namespace platform {

struct FlashHeader {
    enum class Status {
        Ok,
        Unreadable,  // missing or unreadable file
        NotFlash,    // no movie signature
        Unsupported, // an LZMA-compressed movie ("ZWS")
        Truncated,   // the header ends early
    };
    Status status = Status::Unreadable;
    char compression = 0; // 'F' plain, 'C' zlib, 'Z' LZMA
    int version = 0;
    QSize frameSize;      // in pixels
    double frameRate = 0; // frames per second
    int frameCount = 0;
    // From the movie's first frame; the player's white when the movie sets none.
    std::optional<QColor> background;
};

// The header of a movie held in memory (the whole file or its beginning).
FlashHeader ParseFlashHeader(const QByteArray& bytes);
// The header of a movie file (a path as stored; looked up without regard to case).
FlashHeader ReadFlashHeader(const QString& fileName);

class FlashMovie : public QWidget {
    Q_OBJECT
public:
    explicit FlashMovie(QWidget* parent = nullptr);

    // The movie path as set; a path that names no movie (or an empty one) unloads the movie.
    void SetMovie(const QString& movie);
    const QString& Movie() const { return movie_; }
    bool MovieLoaded() const { return header_.status == FlashHeader::Status::Ok; }
    const FlashHeader& Header() const { return header_; }

    // "#RRGGBB" overrides the movie's own background colour, as the player does; an empty or
    // unreadable text uses the movie's.
    void SetBGColor(const QString& color);
    QString BGColor() const { return bgColorText_; }

    // The number its owner gives it (a slot's game index).
    void SetTag(int tag) { tag_ = tag; }
    int Tag() const { return tag_; }

    // The colour painted now; none while no movie is loaded and no BGColor is set.
    std::optional<QColor> ShownColor() const;

signals:
    void Click(platform::FlashMovie* sender);
    void MouseDown(platform::FlashMovie* sender, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString movie_;
    FlashHeader header_;
    QString bgColorText_;
    std::optional<QColor> bgColor_;
    int tag_ = 0;
    ClickTracker clicks_;
};

} // namespace platform
