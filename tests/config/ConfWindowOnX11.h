// Brimset's windows on a real X display, with and without a window manager, driven by real clicks
// and keys: after "Always on top" the window keeps the keys and leaving a field still runs its
// handler, the About page's donation picture takes a click, and a skin preview whose picture has
// gone closes at a click.
#pragma once

#include "config/Preview.h"
#include "config/Program.h"
#include "config/conf.h"
#include "platform/Image.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "platform/SpinEdit.h"
#include "support/ConfWindowTest.h"
#include "support/TestApp.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace confx11 {

using namespace testsupport;

class ConfOnX11 : public ConfWindowTest {
protected:
    std::unique_ptr<config::Program> program;
    conf::TForm1* form = nullptr;

    static bool Managed() { return qEnvironmentVariable("KALVO_NO_WM") != QLatin1String("1"); }

    // The windows as the program makes them, the main window shown with the keys.
    void Show()
    {
        program = std::make_unique<config::Program>(App(), folder.path(), fakes.services());
        form = program->Form1.get();
        form->adjustSize();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return form->isActiveWindow(); }));
    }

    void OpenPage(QWidget* page)
    {
        form->PageControl1->setCurrentWidget(page);
        ASSERT_TRUE(WaitUntil([&] { return page->isVisible(); }));
    }

    // A real click at a point of a control (its middle by default), wherever its window is now.
    static void Click(QWidget* control, QPoint at = QPoint(-1, -1))
    {
        ClickAt(control->mapToGlobal(at == QPoint(-1, -1) ? control->rect().center() : at));
    }

    // Ticks or clears "Always on top" with a real click: the window manager keeps the window
    // above the others, and the window still has the keys.
    void ClickStayOnTop(bool on)
    {
        Click(form->StayOnTopCheckBox);
        ASSERT_TRUE(WaitUntil([&] { return form->StayOnTopCheckBox->isChecked() == on; }));
        if (Managed()) {
            EXPECT_TRUE(WaitUntil([&] {
                return WindowStates(form->winId()).contains(QStringLiteral("_NET_WM_STATE_ABOVE")) == on;
            }));
        }
        EXPECT_TRUE(WaitUntil([&] { return form->isActiveWindow(); }, 3000)) << "the window lost the keys";
    }
};

TEST_F(ConfOnX11, AfterAlwaysOnTopANumberLeftOutOfItsRangeIsClampedAndSavedSo)
{
    Show();
    OpenPage(form->TabSheet2);
    for (const bool on : { true, false }) {
        SCOPED_TRACE(on ? "ticked" : "cleared");
        ClickStayOnTop(on);
        Click(form->ScreenSaverCheckSpinEdit);
        PressKeys({ "ctrl+a", "6", "4" });
        ASSERT_TRUE(WaitUntil([&] { return form->ScreenSaverCheckSpinEdit->Text() == "64"; }));
        PressKeys({ "Tab" });
        EXPECT_TRUE(WaitUntil([&] { return form->ScreenSaverCheckSpinEdit->Text() == "10"; }, 5000));

        QFile::remove(folder.path("Kalvo.ini"));
        Click(form->BitBtn1);
        ASSERT_TRUE(
            WaitUntil([&] { return QFile::exists(folder.path("Kalvo.ini")) && form->BitBtn1->isEnabled(); }));
        EXPECT_EQ(
            platform::IniFile(folder.path("Kalvo.ini")).ReadString("Options", "ScreenSaverCheck", ""), "10");
    }
}

TEST_F(ConfOnX11, AfterAlwaysOnTopAGameEditReachesItsFileWhenTheFieldIsLeft)
{
    const QString game = folder.WriteGame(1, "Pac", { { "DisplayName", "Pac" } });
    Show();
    QListWidget* games = form->ListBox1;
    for (const bool on : { true, false }) {
        SCOPED_TRACE(on ? "ticked" : "cleared");
        const QString digit = on ? "1" : "2";
        ClickStayOnTop(on);
        Click(games->viewport(), games->visualItemRect(games->item(0)).center());
        ASSERT_TRUE(WaitUntil([&] { return form->DisplayNameEdit->isEnabled(); }));
        Click(form->DisplayNameEdit);
        PressKeys({ "ctrl+a", "P", "a", "c", "space", digit });
        ASSERT_TRUE(WaitUntil([&] { return form->DisplayNameEdit->text() == "Pac " + digit; }));
        Click(form->ParametersEdit);
        EXPECT_TRUE(WaitUntil([&] { return Key(game, "DisplayName") == "Pac " + digit; }, 5000))
            << "leaving the field did not write the game";
    }
}

TEST_F(ConfOnX11, TheDonationPictureShowsAtItsSizeAndAClickOnItOpensThePage)
{
    const QString opener = platform::Process::FindExecutable("xdg-open");
    ASSERT_FALSE(opener.isEmpty()) << "the desktop's opener (xdg-utils) is missing";
    Show();
    OpenPage(form->TabSheet3);
    EXPECT_EQ(form->Image1->size(), QSize(73, 44));
    Click(form->Image1);
    EXPECT_TRUE(WaitUntil([&] {
        return fakes.processes.calls
            == QStringList({ "RunProgram " + opener + " " + conf::kDonationAddress });
    })) << fakes.processes.calls.join(u'\n').toStdString();
    EXPECT_EQ(form->Image1->cursor().shape(), Qt::PointingHandCursor) << "the pointer over it shows the hand";
}

TEST_F(ConfOnX11, APreviewWhosePictureHasGoneClosesAtAClick)
{
    folder.WritePicture("Skins/Default/Preview.png", Qt::darkGreen, QSize(40, 30));
    Show();
    OpenPage(form->Skin);
    ASSERT_TRUE(form->PreviewImage->isEnabled());
    ASSERT_TRUE(QFile::remove(folder.path("Skins/Default/Preview.png")));

    Preview::TForm2* preview = program->Form2.get();
    bool shown = false;
    bool closedByTest = false;
    QSize client;
    QString caption;
    // Runs inside the preview's modal loop once it has grown to its size.
    auto* poll = new QTimer(form);
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        if (QApplication::activeModalWidget() != preview || !preview->isVisible()
            || !preview->mask().isEmpty())
            return;
        poll->stop();
        poll->deleteLater();
        shown = true;
        client = preview->size();
        caption = preview->windowTitle();
        Click(preview);
        // A window the click leaves open would hold the test for ever.
        QTimer::singleShot(10000, preview, [&] {
            if (preview->isVisible()) {
                closedByTest = true;
                preview->reject();
            }
        });
    });
    poll->start(20);

    Click(form->PreviewImage);
    ASSERT_TRUE(WaitUntil([&] { return shown && !preview->isVisible(); }, 40000));
    EXPECT_FALSE(closedByTest) << "a click on the empty preview did not close it";
    EXPECT_EQ(caption, "  Default  (0 x 0)");
    EXPECT_EQ(client, Preview::kEmptyPreviewSize);
}

} // namespace confx11
