// A front end started on a fixture program folder with the fakes at its edges: quiet settings
// (no desktop changes, no animation delay, sound on into a recorder) that a test overrides key by
// key, and the windows torn down after the test.
#pragma once

#include "FrontEndFakes.h"
#include "ProgramFolderFixture.h"

#include "frontend/Program.h"
#include "frontend/touch.h"
#include "platform/Application.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

class FrontEndRun : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    FrontEndFakes fakes;
    SoundRecordingAudio audio;
    platform::Power* power = nullptr;
    std::unique_ptr<frontend::Program> program;

    void SetUp() override
    {
        folder.WriteIni("Skins/Default/skin.ini", { { "MainWindow", { { "NumberOfImages", "12" } } } });
        folder.MakeConfigs(1);
        folder.makeFolder("Music");
    }

    void TearDown() override
    {
        if (program && program->Form1)
            program->Form1->close();
        program.reset();
    }

    // Starts the front end with the quiet settings, options overriding them.
    touch::TForm1& Start(const KeyValues& options = {})
    {
        KeyValues all = options;
        const KeyValues base = { { "EnableSound", "1" }, { "HideTaskbar", "0" }, { "HideDesktopIcons", "0" },
            { "HideMouse", "0" }, { "ClickAnimationDelay", "0" }, { "CreateMusicM3U", "0" },
            { "EnableTransitions", "0" }, { "BackgroundMusicFolder", folder.path("Music") } };
        for (const auto& kv : base) {
            bool given = false;
            for (const auto& o : options)
                given = given || o.first.compare(kv.first, Qt::CaseInsensitive) == 0;
            if (!given)
                all << kv;
        }
        folder.WriteSettings(all);
        frontend::Services s = fakes.services();
        s.audio = &audio;
        s.power = power;
        if (program && program->Form1)
            program->Form1->close();
        program.reset();
        program = std::make_unique<frontend::Program>(
            *qobject_cast<platform::TApplication*>(QCoreApplication::instance()), folder.path(), QStringList(), s);
        return *program->Form1;
    }
};

} // namespace testsupport
