// The audio module's output on SDL2_mixer: handles over music (streamed) and chunks (decoded),
// one mixer channel reserved per chunk stream so a stream's state never mixes with another's.
#include "SdlMixerAudio.h"

#include "platform/Files.h"

#include <QFile>
#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

constexpr int kDefaultSampleRate = 44100;
constexpr int kBufferSamples = 2048;

// SDL_mixer keeps one device per process.
bool deviceTaken = false;

int MixerVolume(float volume)
{
    if (!(volume > 0.0f)) // also NaN
        return 0;
    if (volume >= 1.0f)
        return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

struct SdlMixerAudio::Impl {
    struct Entry {
        QString fileName;
        bool loop = false;
        Mix_Music* music = nullptr; // streamed from disk on the music channel
        Mix_Chunk* chunk = nullptr; // decoded, on its own mixer channel
        int channel = -1;
        int volume = MIX_MAX_VOLUME;
        bool started = false; // has been started and not stopped since
        bool paused = false;
    };

    bool open = false;
    Stream lastHandle = 0;
    Stream musicOwner = 0; // the stream that holds the music channel
    std::unordered_map<Stream, Entry> streams;
    std::vector<int> freeChannels;
    int allocatedChannels = 0;

    Entry* find(Stream s)
    {
        auto it = streams.find(s);
        return it == streams.end() ? nullptr : &it->second;
    }
    const Entry* find(Stream s) const
    {
        auto it = streams.find(s);
        return it == streams.end() ? nullptr : &it->second;
    }

    int takeChannel()
    {
        if (freeChannels.empty()) {
            const int grown = allocatedChannels == 0 ? 8 : allocatedChannels * 2;
            Mix_AllocateChannels(grown);
            for (int c = grown - 1; c >= allocatedChannels; --c)
                freeChannels.push_back(c);
            allocatedChannels = grown;
        }
        const int c = freeChannels.back();
        freeChannels.pop_back();
        return c;
    }

    // Whether the mixer is still sounding this stream (paused counts).
    bool mixerBusy(const Entry& e) const
    {
        if (!e.started)
            return false;
        if (e.music)
            return Mix_PlayingMusic() != 0;
        return Mix_Playing(e.channel) != 0;
    }

    void halt(Entry& e)
    {
        if (e.started) {
            if (e.music)
                Mix_HaltMusic();
            else
                Mix_HaltChannel(e.channel);
        }
        e.started = false;
        e.paused = false;
    }

    void release(Stream s, Entry& e)
    {
        halt(e);
        if (e.music) {
            Mix_FreeMusic(e.music);
            if (musicOwner == s)
                musicOwner = 0;
        }
        if (e.chunk) {
            Mix_FreeChunk(e.chunk);
            freeChannels.push_back(e.channel);
        }
    }
};

SdlMixerAudio::SdlMixerAudio()
    : d_(std::make_unique<Impl>())
{
}

SdlMixerAudio::~SdlMixerAudio() { Free(); }

bool SdlMixerAudio::Init(int sampleRate)
{
    if (d_->open)
        return true;
    if (deviceTaken)
        return false;
    // Qt handles the program's signals; SDL must not take SIGINT and SIGTERM over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC);
    if (Mix_OpenAudio(sampleRate > 0 ? sampleRate : kDefaultSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples)
        != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL_mixer marks a paused channel with the tick count, so a pause within the first
    // millisecond of the clock would be lost and the stream would play on.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    d_->allocatedChannels = 0;
    d_->freeChannels.clear();
    Mix_AllocateChannels(0);
    d_->open = true;
    deviceTaken = true;
    return true;
}

void SdlMixerAudio::Free()
{
    if (!d_->open)
        return;
    for (auto& [handle, entry] : d_->streams)
        d_->release(handle, entry);
    d_->streams.clear();
    d_->musicOwner = 0;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d_->open = false;
    deviceTaken = false;
}

Audio::Stream SdlMixerAudio::CreateStream(const QString& fileName, bool loop)
{
    // A device or pipe named as a song would be read without end.
    if (!d_->open || !Files::IsRegularFile(fileName))
        return 0;
    const QByteArray path = QFile::encodeName(fileName);

    Impl::Entry e;
    e.fileName = fileName;
    e.loop = loop;

    // Opening as music reads only the header, so it also tells the length cheaply.
    Mix_Music* music = Mix_LoadMUS(path.constData());
    const double seconds = music ? Mix_MusicDuration(music) : -1.0;
    const bool musicChannelFree = d_->musicOwner == 0;
    if (music && musicChannelFree && (seconds < 0.0 || seconds > kLongFileSeconds)) {
        e.music = music;
    } else {
        e.chunk = Mix_LoadWAV(path.constData());
        if (e.chunk) {
            if (music)
                Mix_FreeMusic(music);
        } else if (music && musicChannelFree) {
            e.music = music; // a format only the music decoders know
        } else {
            if (music)
                Mix_FreeMusic(music);
            return 0;
        }
    }

    Stream handle = ++d_->lastHandle;
    if (handle == 0)
        handle = ++d_->lastHandle;
    if (e.music) {
        d_->musicOwner = handle;
    } else {
        e.channel = d_->takeChannel();
        Mix_Volume(e.channel, e.volume);
    }
    d_->streams.emplace(handle, std::move(e));
    return handle;
}

void SdlMixerAudio::FreeStream(Stream stream)
{
    auto it = d_->streams.find(stream);
    if (it == d_->streams.end())
        return;
    d_->release(stream, it->second);
    d_->streams.erase(it);
}

bool SdlMixerAudio::Play(Stream stream)
{
    Impl::Entry* e = d_->find(stream);
    if (!e)
        return false;
    if (d_->mixerBusy(*e)) {
        if (e->paused) {
            if (e->music)
                Mix_ResumeMusic();
            else
                Mix_Resume(e->channel);
            e->paused = false;
        }
        return true;
    }
    const int loops = e->loop ? -1 : 0;
    int result;
    if (e->music) {
        Mix_VolumeMusic(e->volume);
        result = Mix_PlayMusic(e->music, loops);
    } else {
        Mix_Volume(e->channel, e->volume);
        result = Mix_PlayChannel(e->channel, e->chunk, loops) == e->channel ? 0 : -1;
    }
    e->started = result == 0;
    e->paused = false;
    return e->started;
}

bool SdlMixerAudio::Pause(Stream stream)
{
    Impl::Entry* e = d_->find(stream);
    if (!e || !d_->mixerBusy(*e))
        return false;
    if (!e->paused) {
        // The stream may end on the mixer's thread between the check above and the pause; the
        // mixer then pauses nothing, and the stream must read as ended, not as paused.
        bool held;
        if (e->music) {
            Mix_PauseMusic();
            held = Mix_PlayingMusic() != 0;
        } else {
            Mix_Pause(e->channel);
            held = Mix_Paused(e->channel) != 0 && Mix_Playing(e->channel) != 0;
        }
        if (!held) {
            e->started = false;
            return false;
        }
        e->paused = true;
    }
    return true;
}

bool SdlMixerAudio::Stop(Stream stream)
{
    Impl::Entry* e = d_->find(stream);
    if (!e)
        return false;
    d_->halt(*e);
    return true;
}

Audio::State SdlMixerAudio::IsActive(Stream stream) const
{
    const Impl::Entry* e = d_->find(stream);
    if (!e || !d_->mixerBusy(*e))
        return State::Stopped;
    return e->paused ? State::Paused : State::Playing;
}

bool SdlMixerAudio::SetVolume(Stream stream, float volume)
{
    Impl::Entry* e = d_->find(stream);
    if (!e)
        return false;
    e->volume = MixerVolume(volume);
    if (e->music)
        Mix_VolumeMusic(e->volume);
    else
        Mix_Volume(e->channel, e->volume);
    return true;
}

QString SdlMixerAudio::FileName(Stream stream) const
{
    const Impl::Entry* e = d_->find(stream);
    return e ? e->fileName : QString();
}

bool SdlMixerAudio::IsStreamedFromDisk(Stream stream) const
{
    const Impl::Entry* e = d_->find(stream);
    return e && e->music;
}

} // namespace platform

const platform::modules::AudioModule* kalvo_audio_module()
{
    static const platform::modules::AudioModule module { platform::modules::kInterfaceVersion,
        [] { return std::unique_ptr<platform::modules::AudioBackend>(new platform::SdlMixerAudio()); },
        &platform::ReadTagLibTags };
    return &module;
}
