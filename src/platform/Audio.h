// Audio output for background music and sound effects: one output device, and streams made from
// files that are played, paused, resumed, stopped and freed by their handle, several at once.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

// What the programs rely on of the audio library. Every call is harmless on handle 0 or on a
// handle already freed: it does nothing and reports failure.
class Audio {
public:
    using Stream = std::uint32_t; // 0 is "no stream"

    // Stopped: ended, never started, stopped, or no such stream. Anything else is not stopped,
    // a paused stream included, so a paused song is never taken for a finished one.
    enum class State { Stopped = 0, Playing = 1, Paused = 3 };

    virtual ~Audio() = default;

    // Opens the output device at the given sample rate (a rate of 0 or below takes 44100 Hz).
    // True when the device is open, also when it already was.
    virtual bool Init(int sampleRate) = 0;
    // Stops and frees every stream and closes the device; harmless when it is not open.
    virtual void Free() = 0;

    // A stream of the whole file, looping when asked; 0 when there is no open device or the file
    // cannot be opened or decoded.
    virtual Stream CreateStream(const QString& fileName, bool loop) = 0;
    // Stops the stream at once and releases it.
    virtual void FreeStream(Stream stream) = 0;

    // Starts a stream; a paused one continues where it stood, one that is playing goes on
    // undisturbed, a stopped or ended one starts again from the beginning.
    virtual bool Play(Stream stream) = 0;
    // Halts a playing stream where it stands; it then reads as Paused.
    virtual bool Pause(Stream stream) = 0;
    virtual bool Stop(Stream stream) = 0;
    virtual State IsActive(Stream stream) const = 0;
    // 0 (silent) to 1 (full); takes effect at once, also on a playing stream.
    virtual bool SetVolume(Stream stream, float volume) = 0;

    // The file a stream was made from; empty for 0 or a freed stream.
    virtual QString FileName(Stream stream) const = 0;
};

// The real output on SDL2_mixer, in the audio module that the first Init loads. Long files stream
// from disk on the mixer's music channel; short ones (and a long one while another long one holds
// the music channel) are decoded into memory and play on a channel of their own, so effects sound
// beside the music. SDL_mixer has one device per process: while one SdlAudio holds it, Init of
// another fails; without the module Init fails too.
class SdlAudio final : public Audio {
public:
    // Files up to this length are decoded into memory; longer ones stream.
    static constexpr double kLongFileSeconds = 10.0;

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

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

    // True when the stream plays from disk on the music channel (false for 0 or a freed one).
    bool IsStreamedFromDisk(Stream stream) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace platform
