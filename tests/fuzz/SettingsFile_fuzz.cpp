// libFuzzer target: the settings readers of both programs on any text; a skin name read from it
// never leaves "Skins".
#include "FuzzInput.h"
#include "platform/IniFile.h"
#include "shared/SettingsFile.h"
#include "shared/SkinFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const platform::IniFile ini = platform::IniFile::FromBytes(FuzzBytes(data, size));
    for (const bool skinMode : {false, true}) {
        SettingsFile::Options front;
        SettingsFile::ReadFrontEnd(ini, skinMode, front);
        SettingsFile::ReadFrontEndAttract(ini, front);
        FuzzCheck(SkinFile::IsSkinName(front.SelectedSkin));
    }
    const SettingsFile::Options config = SettingsFile::ReadConfiguration(ini);
    FuzzCheck(SkinFile::IsSkinName(config.SelectedSkin));
    FuzzCheck(config.Mp3InfoLabelMask.size() <= platform::IniFile::kMaxValueLength);
    return 0;
}
