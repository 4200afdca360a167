// Picture files decoded on worker threads, each once and straight to the size it is shown at, for
// a stretched picture control and the transition control over it; a bounded store keeps what was
// decoded, checked against the file on disk at every use, and neighbours are decoded ahead.
#pragma once

#include "Picture.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// One picture as a slot shows it.
struct PictureRequest {
    QString fileName;
    // The stretched picture control's size and transparency.
    QSize size;
    bool transparent = false;
    // Also the picture a stretched transition control of the same size ends on, over its colour.
    bool transition = false;
    QColor transitionColor = Qt::black;
};

// A decoded picture ready to show, or the error its file gave.
class PreparedPicture {
public:
    // The picture control's picture (TPicture::Prepared) and the transition control's (made by
    // PicShow::RenderPicture; null unless asked for).
    TPicture Still;
    QImage Transition;

    bool Failed() const { return failure_ != Failure::None; }
    // Throws the error the file gave when it was decoded: EInvalidGraphic, EFOpenError or
    // Exception, with the message the picture classes give.
    void ThrowIfFailed() const;

private:
    friend class PictureLoader;
    enum class Failure { None, InvalidGraphic, OpenError, Other };
    Failure failure_ = Failure::None;
    QString message_;
};

class PictureLoader {
public:
    using Result = std::shared_ptr<const PreparedPicture>;

    // workers: decoding threads besides the caller's (0: one less than the machine's cores, at
    // most 7). They start at the first request.
    explicit PictureLoader(int workers = 0);
    // Waits for the picture being decoded; what is queued is dropped.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // The pictures, in order, each as its file is on disk now: taken from the store when the file
    // is unchanged since it was decoded, else decoded in parallel (the calling thread helps).
    // Blocks until all are ready.
    std::vector<Result> Load(const std::vector<PictureRequest>& requests);

    // Decodes ahead, on the workers, the pictures that list (run on a worker) names, after every
    // Load. A new call drops what an earlier one has not started yet.
    void Prefetch(std::function<std::vector<PictureRequest>()> list);

    // At most this many decoded pictures and bytes are kept (the oldest used go first).
    void SetCapacity(int pictures, qint64 bytes);
    // Nothing is being decoded or waits to be.
    bool Idle() const;
    // Blocks until Idle.
    void WaitIdle() const;
    // How many pictures are kept now.
    int Kept() const;

private:
    struct Impl;
    std::shared_ptr<Impl> d;
};

} // namespace platform
