// Song tags read by the audio module, which is loaded when the first song's tags are read.
#include "SongTags.h"

#include "MediaModules.h"

namespace platform {

SongInfo TagLibSongTags::Read(const QString& fileName) const
{
    const modules::AudioModule* module = modules::LoadAudioModule();
    return module ? module->readTags(fileName) : SongInfo();
}

} // namespace platform
