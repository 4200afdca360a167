// The base of the tests that drive Brimset's main window: a program folder it starts in without an
// error (sound off, three empty configs), the fakes at its edges, and a game's keys read back.
#pragma once

#include "ConfigFakes.h"
#include "ProgramFolderFixture.h"

#include "config/conf.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

class ConfWindowTest : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    ConfigFakes fakes;

    void SetUp() override
    {
        folder.makeFolder("Skins/Default");
        folder.write("ExecuteableExt.txt", "*.exe\r\n");
        folder.write("ImageExt.txt", "*.png\r\n");
        folder.write("ImageLocation.txt", "Attract\r\n");
        folder.WritePicture("TestImage1.png", Qt::blue);
        folder.WriteSettings({ { "EnableSound", "0" } });
        folder.MakeConfigs(3);
    }

    std::unique_ptr<conf::TForm1> Start() { return std::make_unique<conf::TForm1>(folder.path(), fakes.services()); }

    // A [Game] key as stored, "<missing>" without it.
    static QString Key(const QString& file, const char* key)
    {
        return platform::IniFile(file).ReadString("Game", QLatin1String(key), "<missing>");
    }
};

} // namespace testsupport
