// The attract show on a real X display, with and without a window manager: it lies above a PIN
// pad left open, real clicks and keys end it without reaching the page, and its message box lies
// above it.
#pragma once

#include "frontend/AttractMode.h"
#include "frontend/BackGr.h"
#include "frontend/PinCode.h"
#include "frontend/Program.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Timer.h"
#include "support/FrontEndFakes.h"
#include "support/ProgramFolderFixture.h"
#include "support/TestApp.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace attractx11 {

using namespace testsupport;

inline const QColor kShowColour(0, 200, 0);
inline const QColor kPadColour(255, 0, 255);

class AttractOnX11 : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    FrontEndFakes fakes;
    std::unique_ptr<frontend::Program> program;
    touch::TForm1* form = nullptr;
    AttractMode::TAttractModeForm* show = nullptr;

    void Start(platform::Dialogs* dialogs = nullptr)
    {
        folder.WriteSettings({{"AttractModeEnable", "1"}, {"AttractIdleTime", "60"}, {"LogGameLaunch", "1"},
                              {"EnableScreensaverCheck", "0"}, {"EnableTransitions", "0"}});
        folder.WriteIni("Skins/Default/skin.ini",
                        {{"MainWindow", {{"Width", "1024"}, {"Height", "768"}, {"NumberOfImages", "1"}, {"NumberOfConfigs", "1"}}},
                         {"Image01", {{"Left", "0"}, {"Top", "0"}, {"Width", "1024"}, {"Height", "768"}}}});
        folder.MakeConfigs(1);
        const QString picture = folder.WritePicture("pics/one.png", kShowColour, QSize(64, 48));
        folder.WriteGame(1, "One", {{"DisplayName", "One"}, {"Program", "/games/one"}, {"Image", picture}});
        frontend::Services services = fakes.services();
        if (dialogs)
            services.dialogs = dialogs;
        program = std::make_unique<frontend::Program>(App(), folder.path(), QStringList(), services);
        form = program->Form1.get();
        show = program->AttractModeForm.get();
        program->Form5->show();
        program->Form5->FormActivate();
        ASSERT_TRUE(WaitUntil([&] { return form->isVisible() && form->isActiveWindow(); }));
    }

    // The PIN pad as the power-off button leaves it: centred and waiting modally.
    void OpenPad()
    {
        PinCode::TForm3& pad = *program->Form3;
        pad.setWindowModality(Qt::ApplicationModal);
        pad.move(QGuiApplication::primaryScreen()->geometry().center() - pad.rect().center());
        pad.show();
        pad.raise();
        pad.activateWindow();
        ASSERT_TRUE(WaitUntil([] { return Screenshot().pixelColor(512, 384) == kPadColour; }));
    }

    bool ShowUp()
    {
        form->AttractModeTimer->Fire();
        return WaitUntil([&] {
            return show->isActiveWindow() && Screenshot().pixelColor(512, 384) == kShowColour
                && Screenshot().pixelColor(5, 5) == kShowColour;
        });
    }

    // The quit sequence would end the application's event loops for the tests after this one.
    void TearDown() override
    {
        if (program)
            program->Form3->hide();
    }
};

} // namespace attractx11

using attractx11::AttractOnX11;

TEST_F(AttractOnX11, TheShowLiesAboveAPinPadAndARealClickEndsItUnseenByThePage)
{
    Start();
    OpenPad();
    ASSERT_TRUE(ShowUp()) << "the show does not cover the screen and the pad";

    testsupport::ClickAt(QPoint(500, 380)); // off the pointer's starting place: a move to it would wait for ever
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !show->isVisible(); }));
    EXPECT_TRUE(testsupport::WaitUntil([] { return testsupport::Screenshot().pixelColor(512, 384) == attractx11::kPadColour; }))
        << "the pad is not back";
    EXPECT_TRUE(testsupport::WaitUntil([&] { return program->Form3->isActiveWindow(); })) << "the pad lost the keys";
    EXPECT_TRUE(form->AttractModeTimer->Enabled());
    QTest::qWait(300);
    EXPECT_TRUE(fakes.processes.calls.isEmpty()) << "the touch reached the page";
    EXPECT_FALSE(QFile::exists(folder.path("GameLaunchLog.txt")));
}

TEST_F(AttractOnX11, ARealKeyEndsTheShowAndThePageHasTheKeysAgain)
{
    Start();
    ASSERT_TRUE(ShowUp());
    testsupport::SendKeys(show->winId(), {"Escape"}); // the Quit key, had it reached the page
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !show->isVisible(); }));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return form->isActiveWindow(); }));
    QTest::qWait(300);
    EXPECT_FALSE(program->Form5->Quitting);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(AttractOnX11, ItsMessageBoxLiesAboveTheShow)
{
    Start(&testsupport::App().dialogs());
    QFile::remove(folder.path("pics/one.png"));
    bool boxOnTop = false;
    QString text;
    // The box is modal: look at the screen from inside it, then answer it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        const QImage screen = testsupport::Screenshot();
        const QPoint centre = box->frameGeometry().center();
        if (screen.pixelColor(centre) != QColor(Qt::black) && screen.pixelColor(5, 5) == QColor(Qt::black)) {
            boxOnTop = true;
            text = box->text();
            box->accept();
        }
    });
    poll.start(50);
    form->AttractModeTimer->Fire();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return boxOnTop; })) << "no box above the show";
    poll.stop();
    EXPECT_EQ(text, "Problems opening the file: " + folder.path("pics/one.png"));
    EXPECT_TRUE(show->isVisible());
    show->FormClick();
}
