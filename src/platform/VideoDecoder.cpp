// Video files opened through the video module, which is loaded with the first video.
#include "VideoDecoder.h"

#include "MediaModules.h"

namespace platform {

// Every member forwards to backend, which Open sets before handing the decoder out, so no other
// call meets an empty backend.
struct VideoDecoder::Impl {
    std::unique_ptr<modules::VideoDecoderBackend> backend;
};

VideoDecoder::VideoDecoder()
    : d(std::make_unique<Impl>())
{
}

VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const QString& fileName, QString* error)
{
    const modules::VideoModule* module = modules::LoadVideoModule(error);
    if (!module)
        return nullptr;
    std::unique_ptr<modules::VideoDecoderBackend> backend = module->open(fileName, error);
    if (!backend)
        return nullptr;
    std::unique_ptr<VideoDecoder> v(new VideoDecoder());
    // Seeded from the backend so Duration() gives a value before the first Next().
    v->frameDuration_ = backend->Duration();
    v->d->backend = std::move(backend);
    return v;
}

bool VideoDecoder::Next()
{
    const bool decoded = d->backend->Next();
    // Time and duration are taken again after every Next, including the one that fails at the end.
    time_ = d->backend->Time();
    frameDuration_ = d->backend->Duration();
    return decoded;
}

QImage VideoDecoder::Picture(QSize size) { return d->backend->Picture(size); }

bool VideoDecoder::SeekToStart()
{
    const bool done = d->backend->SeekToStart();
    // Only the time is refreshed after a seek; the duration stays that of the frame decoded last.
    time_ = d->backend->Time();
    return done;
}

QSize VideoDecoder::NativeSize() const { return d->backend->NativeSize(); }

} // namespace platform
