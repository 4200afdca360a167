// One video file opened with libav: the video stream only (sound is never decoded), frame by
// frame, scaled to a requested size, with a seek back to the start that keeps every frame.
// Not thread-safe: one thread at a time uses a decoder.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

namespace platform {

class VideoDecoder {
public:
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the file and its video decoder; null with a reason when the file is missing, is no
    // video, or has no decodable video stream.
    static std::unique_ptr<VideoDecoder> Open(const QString& fileName, QString* error);

    // Decodes the next frame; false at the end of the stream (also when the rest of a broken or
    // truncated file cannot be read).
    bool Next();

    // Of the frame decoded last: its time in seconds from the start of the stream, and how long
    // it stays.
    double Time() const { return time_; }
    double Duration() const { return frameDuration_; }

    // The frame decoded last as a picture of the given size (the video's own size when empty).
    QImage Picture(QSize size);

    // Back to the first frame; the next Next() decodes it.
    bool SeekToStart();

    QSize NativeSize() const;

private:
    VideoDecoder();
    struct Impl;
    std::unique_ptr<Impl> d;
    double time_ = 0;
    double frameDuration_ = 0.04;
};

} // namespace platform
