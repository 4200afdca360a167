// Inside the audio module: the SDL2_mixer output and the TagLib song-tag reader.
#pragma once

#include "platform/MediaModules.h"

#include <memory>

namespace platform {

// See SdlAudio, which hands every call to this once the module is loaded.
class SdlMixerAudio final : public modules::AudioBackend {
public:
    // Files up to this length are decoded into memory; longer ones stream.
    static constexpr double kLongFileSeconds = SdlAudio::kLongFileSeconds;

    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool Init(int sampleRate) override;
    void Free() override;
    Stream CreateStream(const QString& fileName, bool loop) override;
    void FreeStream(Stream stream) override;
    bool Play(Stream stream) override;
    bool Pause(Stream stream) override;
    bool Stop(Stream stream) override;
    State IsActive(Stream stream) const override;
    bool SetVolume(Stream stream, float volume) override;
    QString FileName(Stream stream) const override;
    bool IsStreamedFromDisk(Stream stream) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

SongInfo ReadTagLibTags(const QString& fileName);

} // namespace platform
