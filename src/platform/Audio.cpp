// The audio output handed to the audio module, which is loaded when the device is first opened.
#include "Audio.h"

#include "MediaModules.h"

namespace platform {

struct SdlAudio::Impl {
    // Made when the device is first opened; until then there is no device and no stream.
    std::unique_ptr<modules::AudioBackend> backend;
};

SdlAudio::SdlAudio()
    : d_(std::make_unique<Impl>())
{
}

SdlAudio::~SdlAudio() = default;

bool SdlAudio::Init(int sampleRate)
{
    if (!d_->backend) {
        const modules::AudioModule* module = modules::LoadAudioModule();
        if (!module)
            return false;
        d_->backend = module->createAudio();
    }
    return d_->backend->Init(sampleRate);
}

void SdlAudio::Free()
{
    if (d_->backend)
        d_->backend->Free();
}

Audio::Stream SdlAudio::CreateStream(const QString& fileName, bool loop)
{
    return d_->backend ? d_->backend->CreateStream(fileName, loop) : 0;
}

void SdlAudio::FreeStream(Stream stream)
{
    if (d_->backend)
        d_->backend->FreeStream(stream);
}

bool SdlAudio::Play(Stream stream) { return d_->backend && d_->backend->Play(stream); }

bool SdlAudio::Pause(Stream stream) { return d_->backend && d_->backend->Pause(stream); }

bool SdlAudio::Stop(Stream stream) { return d_->backend && d_->backend->Stop(stream); }

Audio::State SdlAudio::IsActive(Stream stream) const
{
    return d_->backend ? d_->backend->IsActive(stream) : State::Stopped;
}

bool SdlAudio::SetVolume(Stream stream, float volume) { return d_->backend && d_->backend->SetVolume(stream, volume); }

QString SdlAudio::FileName(Stream stream) const { return d_->backend ? d_->backend->FileName(stream) : QString(); }

bool SdlAudio::IsStreamedFromDisk(Stream stream) const
{
    return d_->backend && d_->backend->IsStreamedFromDisk(stream);
}

} // namespace platform
