// Tiny test videos made with the ffmpeg command at test time.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace testsupport {

// One way of storing a video: file extension, video codec and container as ffmpeg names them.
struct VideoKind {
    const char* extension;
    const char* codec;
    const char* container;
};

// MPEG-1 program stream (.mpg), MPEG-2 program stream (.mpeg), MPEG-4 in AVI (.avi), WMV2 in ASF
// (.wmv), and Flash video (.flv), which the configuration program also plays.
extern const VideoKind kVideoKinds[5];

// Writes a video of `frames` frames whose brightness rises by one step per frame (FrameLevel),
// so a frame tells its own number. Answers the path, or throws std::runtime_error.
QString MakeVideo(const QString& folder, const QString& name, const VideoKind& kind, int frames,
    QSize size = QSize(64, 48), int fps = 25);

// The frame number a picture of such a video shows (from its mean brightness), -1 for black.
int FrameLevel(const QImage& picture);

} // namespace testsupport
