// libFuzzer target: the game file readers of both programs on any text.
#include "FuzzInput.h"
#include "platform/IniFile.h"
#include "shared/GameFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const platform::IniFile ini = platform::IniFile::FromBytes(FuzzBytes(data, size));
    const GameFile::PageEntry page = GameFile::ReadForPage(ini);
    (void)GameFile::MediaKindOf(page.Image);
    (void)GameFile::MediaKindOf(page.Image, true);
    const GameFile::LaunchEntry launch = GameFile::ReadForLaunch(ini);
    (void)GameFile::IsQuitProgram(launch.Program);
    const GameFile::EditorEntry editor = GameFile::ReadForEditor(ini);
    // The editor and the launcher read the same game file, so for any input, however broken, both
    // must come out with the same program; a difference traps, and libFuzzer keeps the input that
    // caused it.
    FuzzCheck(editor.Program == launch.Program);
    return 0;
}
