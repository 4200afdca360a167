// The video module: video decoding with libavformat, libavcodec and libswscale.
#include "platform/Files.h"
#include "platform/MediaModules.h"

#include <QFile>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace platform {
namespace {

class AvVideoDecoder final : public modules::VideoDecoderBackend {
public:
    static std::unique_ptr<modules::VideoDecoderBackend> Open(const QString& fileName, QString* error);
    bool Next() override;
    double Time() const override { return time_; }
    double Duration() const override { return frameDuration_; }
    QImage Picture(QSize size) override;
    bool SeekToStart() override;
    QSize NativeSize() const override;

private:
    AvVideoDecoder();
    struct Impl;
    std::unique_ptr<Impl> d;
    double time_ = 0;
    double frameDuration_ = 0.04;
};

struct AvVideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    AVRational timeBase{1, 25};
    int64_t startPts = AV_NOPTS_VALUE; // of the first frame since the last seek
    bool draining = false;             // the file is read to its end; the decoder gives what it holds
    bool frameReady = false;

    ~Impl()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

QString AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

AvVideoDecoder::AvVideoDecoder()
    : d(std::make_unique<Impl>())
{
}

std::unique_ptr<modules::VideoDecoderBackend> AvVideoDecoder::Open(const QString& fileName, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::unique_ptr<modules::VideoDecoderBackend>();
    };
    // Broken files are expected here and answered by the result; libav's own reports would
    // only clutter the program's output.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    if (!Files::IsRegularFile(fileName))
        return fail(QStringLiteral("No such file"));
    std::unique_ptr<AvVideoDecoder> v(new AvVideoDecoder());
    Impl& d = *v->d;
    const QByteArray path = QFile::encodeName(fileName);
    int rc = avformat_open_input(&d.format, path.constData(), nullptr, nullptr);
    if (rc < 0)
        return fail(AvError(rc));
    rc = avformat_find_stream_info(d.format, nullptr);
    if (rc < 0)
        return fail(AvError(rc));
    const AVCodec* decoder = nullptr;
    d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (d.stream < 0 || !decoder)
        return fail(QStringLiteral("no video stream"));
    // Only the picture is wanted: the demuxer drops every other stream's packets.
    for (unsigned i = 0; i < d.format->nb_streams; ++i)
        if (static_cast<int>(i) != d.stream)
            d.format->streams[i]->discard = AVDISCARD_ALL;
    AVStream* st = d.format->streams[d.stream];
    d.codec = avcodec_alloc_context3(decoder);
    if (!d.codec)
        return fail(QStringLiteral("out of memory"));
    rc = avcodec_parameters_to_context(d.codec, st->codecpar);
    if (rc < 0)
        return fail(AvError(rc));
    // Many videos play at once; one thread each keeps them from crowding each other out.
    d.codec->thread_count = 1;
    rc = avcodec_open2(d.codec, decoder, nullptr);
    if (rc < 0)
        return fail(AvError(rc));
    if (d.codec->width <= 0 || d.codec->height <= 0)
        return fail(QStringLiteral("no picture size"));
    d.packet = av_packet_alloc();
    d.frame = av_frame_alloc();
    if (!d.packet || !d.frame)
        return fail(QStringLiteral("out of memory"));
    d.timeBase = st->time_base;
    AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    if (rate.num > 0 && rate.den > 0 && av_q2d(rate) >= 1 && av_q2d(rate) <= 240)
        v->frameDuration_ = 1.0 / av_q2d(rate);
    return v;
}

QSize AvVideoDecoder::NativeSize() const { return QSize(d->codec->width, d->codec->height); }

bool AvVideoDecoder::Next()
{
    Impl& s = *d;
    // Unreadable or undecodable data is skipped; a bounded number of failures in a row ends
    // the stream, so a broken file can never keep the decoder busy.
    int failures = 0;
    for (;;) {
        int rc = avcodec_receive_frame(s.codec, s.frame);
        if (rc == 0) {
            int64_t pts = s.frame->best_effort_timestamp;
            if (pts == AV_NOPTS_VALUE)
                pts = s.frame->pts;
            double t;
            if (pts == AV_NOPTS_VALUE) {
                t = s.frameReady ? time_ + frameDuration_ : 0;
            } else {
                if (s.startPts == AV_NOPTS_VALUE)
                    s.startPts = pts;
                t = static_cast<double>(pts - s.startPts) * av_q2d(s.timeBase);
            }
            time_ = t;
            s.frameReady = true;
            return true;
        }
        if (rc == AVERROR_EOF)
            return false;
        if (rc != AVERROR(EAGAIN) || ++failures > 1000)
            return false;
        if (s.draining)
            return false;
        rc = av_read_frame(s.format, s.packet);
        if (rc < 0) {
            // The end of the file, or a read error in a truncated one: hand out what the decoder
            // still holds.
            s.draining = true;
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (s.packet->stream_index == s.stream)
            avcodec_send_packet(s.codec, s.packet); // a damaged packet is dropped
        av_packet_unref(s.packet);
    }
}

QImage AvVideoDecoder::Picture(QSize size)
{
    Impl& s = *d;
    if (!s.frameReady)
        return {};
    const int sw = s.frame->width, sh = s.frame->height;
    if (sw <= 0 || sh <= 0)
        return {};
    if (size.isEmpty())
        size = QSize(sw, sh);
    s.scaler = sws_getCachedContext(s.scaler, sw, sh, static_cast<AVPixelFormat>(s.frame->format), size.width(),
        size.height(), AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler)
        return {};
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull())
        return {};
    uint8_t* planes[4] = {out.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(out.bytesPerLine()), 0, 0, 0};
    if (sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, sh, planes, strides) <= 0)
        return {};
    return out;
}

bool AvVideoDecoder::SeekToStart()
{
    Impl& s = *d;
    // Seeking to the stream's own start with any timestamp allowed before it: av_seek_frame
    // would land after the first frames of an MPEG program stream.
    const int64_t start = s.format->start_time != AV_NOPTS_VALUE ? s.format->start_time : 0;
    int rc = avformat_seek_file(s.format, -1, INT64_MIN, start, start, 0);
    if (rc < 0)
        rc = avformat_seek_file(s.format, -1, INT64_MIN, 0, 0, AVSEEK_FLAG_BYTE);
    avcodec_flush_buffers(s.codec);
    s.draining = false;
    s.frameReady = false;
    s.startPts = AV_NOPTS_VALUE;
    time_ = 0;
    return rc >= 0;
}

} // namespace
} // namespace platform

const platform::modules::VideoModule* kalvo_video_module()
{
    static const platform::modules::VideoModule module { platform::modules::kInterfaceVersion,
        &platform::AvVideoDecoder::Open };
    return &module;
}
