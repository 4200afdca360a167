// A front end started on a fixture program folder with the fakes at its edges: quiet settings
// (no desktop changes, no animation delay, sound on into a recorder) that a test overrides key by
// key, power control through logind's stand-in when asked, and the windows torn down after the
// test.
#pragma once

#include "FrontEndFakes.h"
#include "LogindMock.h"
#include "ProgramFolderFixture.h"

#include "frontend/Program.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Power.h"

#include <gtest/gtest.h>
#include <memory>

// Power tests need a dbus-daemon for logind's stand-in.
#define KALVO_REQUIRE_DBUS()                                                                              \
    if (!testsupport::LogindMock::DaemonAvailable())                                                      \
    GTEST_SKIP() << "dbus-daemon is not installed"

namespace testsupport {

class FrontEndRun : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    FrontEndFakes fakes;
    SoundRecordingAudio audio;
    platform::Power* power = nullptr;
    std::unique_ptr<LogindMock> logind;
    std::unique_ptr<platform::LogindPower> logindPower;
    std::unique_ptr<frontend::Program> program;

    void SetUp() override
    {
        folder.WriteIni("Skins/Default/skin.ini", { { "MainWindow", { { "NumberOfImages", "12" } } } });
        folder.MakeConfigs(1);
        folder.makeFolder("Music");
    }

    void TearDown() override { StopProgram(); }

    void StopProgram()
    {
        if (program && program->Form1)
            program->Form1->close();
        program.reset();
    }

    // The next Start's power control: a fresh logind stand-in with the template's parameters, and
    // a Halt, which logind has and the template lacks.
    void StartLogind(const QString& parameters = {})
    {
        StopProgram();
        power = nullptr;
        logindPower.reset();
        logind = std::make_unique<LogindMock>();
        QString error;
        ASSERT_TRUE(logind->Start(&error, parameters)) << error.toStdString();
        ASSERT_TRUE(logind->SetMethod("Halt", "b", "", ""));
        logindPower = std::make_unique<platform::LogindPower>(logind->Address());
        power = logindPower.get();
    }

    // The power requests logind received since the last ClearCalls.
    QStringList PowerRequests()
    {
        QStringList called;
        for (const char* method : { "PowerOff", "Halt", "Reboot", "Suspend", "Hibernate" })
            for (qsizetype i = logind->MethodCalls(method).size(); i > 0; --i)
                called << method;
        return called;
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
        StopProgram();
        program = std::make_unique<frontend::Program>(
            *qobject_cast<platform::TApplication*>(QCoreApplication::instance()), folder.path(), QStringList(), s);
        return *program->Form1;
    }
};

} // namespace testsupport
