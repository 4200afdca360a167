// The platform's media modules: the video decoder (libav) and the audio output with the song-tag
// reader (SDL2_mixer, TagLib) live in shared modules beside the programs, loaded when the first
// video, sound or song needs them, so that a program that plays none never maps their libraries.
#pragma once

#include "Audio.h"
#include "SongTags.h"

#include <QImage>
#include <QtGlobal>
#include <QSize>
#include <QString>
#include <memory>

namespace platform::modules {

// Raised whenever what the modules offer changes; a module of another version is not used.
inline constexpr int kInterfaceVersion = 1;

// One video file opened by the video module (see VideoDecoder for what each call does).
class VideoDecoderBackend {
public:
    virtual ~VideoDecoderBackend() = default;
    virtual bool Next() = 0;
    virtual double Time() const = 0;
    virtual double Duration() const = 0;
    virtual QImage Picture(QSize size) = 0;
    virtual bool SeekToStart() = 0;
    virtual QSize NativeSize() const = 0;
};

// The audio module's output (see SdlAudio).
class AudioBackend : public Audio {
public:
    virtual bool IsStreamedFromDisk(Stream stream) const = 0;
};

struct VideoModule {
    int version;
    // Null with the reason when the file is no playable video.
    std::unique_ptr<VideoDecoderBackend> (*open)(const QString& fileName, QString* error);
};

struct AudioModule {
    int version;
    std::unique_ptr<AudioBackend> (*createAudio)();
    SongInfo (*readTags)(const QString& fileName);
};

// The module, loaded on the first call (from the executable's folder, else the build's module
// folder); null with the reason when it is missing or of another version. Thread-safe.
const VideoModule* LoadVideoModule(QString* error = nullptr);
const AudioModule* LoadAudioModule(QString* error = nullptr);

// The modules' file names.
inline constexpr const char* kVideoModuleFile = "kalvo-video.so";
inline constexpr const char* kAudioModuleFile = "kalvo-audio.so";

} // namespace platform::modules

// The one entry of each module.
extern "C" {
Q_DECL_EXPORT const platform::modules::VideoModule* kalvo_video_module();
Q_DECL_EXPORT const platform::modules::AudioModule* kalvo_audio_module();
}
