// The shutdown menu against python3-dbusmock's logind on a private bus: the five actions, the
// buttons the system allows, refusals, its layout file and where it opens.
#include "frontend/BackGr.h"
#include "frontend/ShutD.h"
#include "platform/Image.h"
#include "support/FrontEndRun.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace testsupport;

namespace {

using Action = void (ShutD::TForm4::*)(QObject*);

class ShutdownMenuTest : public FrontEndRun {
protected:
    // The front end on a fresh logind stand-in with the template's parameters.
    ShutD::TForm4& StartOnLogind(const QString& parameters = {})
    {
        StartLogind(parameters);
        Start();
        return *program->Form4;
    }

    ShutD::TForm4& StartWithoutLogind()
    {
        Start();
        return *program->Form4;
    }

    // The menu's layout file, read back as raw bytes.
    QByteArray LayoutText() { return folder.read("Skins/Default/ShutdownImages/skin.ini"); }
};

} // namespace

TEST_F(ShutdownMenuTest, EachActionAsksLogindForItsRequest)
{
    KALVO_REQUIRE_DBUS();
    const struct {
        const char* name;
        const char* parameters;
        Action action;
        const char* request;
    } cases[] = {
        { "shutdown", "", &ShutD::TForm4::SDShutdownImageClick, "PowerOff" },
        { "shutdown, power-off asks", R"({"CanPowerOff": "challenge"})", &ShutD::TForm4::SDShutdownImageClick,
            "PowerOff" },
        { "shutdown, no power-off", R"({"CanPowerOff": "na"})", &ShutD::TForm4::SDShutdownImageClick, "Halt" },
        { "reboot", "", &ShutD::TForm4::SDRebootImageClick, "Reboot" },
        { "standby", "", &ShutD::TForm4::SDStandbyImageClick, "Suspend" },
        { "hibernate", "", &ShutD::TForm4::SDHibernateImageClick, "Hibernate" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShutD::TForm4& menu = StartOnLogind(QString::fromLatin1(c.parameters));
        ASSERT_TRUE(logind->ClearCalls());
        menu.ShowMenu(false);
        (menu.*c.action)(menu.SDQuitImage);
        EXPECT_EQ(PowerRequests(), QStringList { c.request });
        EXPECT_FALSE(menu.isVisible()) << "the menu closes first";
        EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
        EXPECT_FALSE(program->Form5->Quitting) << "the front end runs on";
    }
}

TEST_F(ShutdownMenuTest, SleepsTheSystemDoesNotAllowAreHiddenAndAskedAnywaySayTheyAreNotSupported)
{
    KALVO_REQUIRE_DBUS();
    ShutD::TForm4& menu = StartOnLogind(R"({"CanSuspend": "no", "CanHibernate": "no"})");
    // isVisibleTo checks visibility within the menu, which has not been shown here.
    EXPECT_TRUE(menu.SDQuitImage->isVisibleTo(&menu));
    EXPECT_TRUE(menu.SDShutdownImage->isVisibleTo(&menu));
    EXPECT_TRUE(menu.SDRebootImage->isVisibleTo(&menu));
    EXPECT_FALSE(menu.SDStandbyImage->isVisibleTo(&menu));
    EXPECT_FALSE(menu.SDHibernateImage->isVisibleTo(&menu));

    // The power keys reach them all the same.
    ASSERT_TRUE(logind->ClearCalls());
    // Clicking the hidden buttons directly sends nothing to logind and shows one error box each.
    menu.SDStandbyImageClick(&menu);
    menu.SDHibernateImageClick(&menu);
    EXPECT_TRUE(PowerRequests().isEmpty());
    ASSERT_EQ(fakes.dialogs.shown.size(), 2);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "System Standby not supported on this system.");
    EXPECT_EQ(fakes.dialogs.shown[1].text, "System Hibernate not supported on this system.");
    EXPECT_EQ(fakes.dialogs.shown[0].icon, platform::DialogIcon::Error);
}

TEST_F(ShutdownMenuTest, ARefusedRequestShowsLogindsTextAndTheFrontEndRunsOn)
{
    KALVO_REQUIRE_DBUS();
    ShutD::TForm4& menu = StartOnLogind();
    // PowerOff and Reboot are made to raise an access-denied D-Bus error.
    for (const char* method : { "PowerOff", "Reboot" })
        ASSERT_TRUE(logind->SetMethod(method, "b", "",
            "raise dbus.exceptions.DBusException('Access denied by policy', "
            "name='org.freedesktop.DBus.Error.AccessDenied')"));
    menu.SDShutdownImageClick(&menu);
    menu.SDRebootImageClick(&menu);
    ASSERT_EQ(fakes.dialogs.shown.size(), 2);
    for (const platform::DialogRequest& box : fakes.dialogs.shown) {
        // The box shows logind's error text with a full stop added.
        EXPECT_EQ(box.text, "Access denied by policy.");
        EXPECT_EQ(box.icon, platform::DialogIcon::Error);
    }
    EXPECT_FALSE(program->Form5->Quitting);
    EXPECT_FALSE(program->Form1->EndProgram);
}

TEST_F(ShutdownMenuTest, WithoutPowerControlNothingIsOfferedAndRequestsAreRefused)
{
    // Without logind on the bus, the sleep buttons are hidden and shutdown shows a non-empty error
    // box. This test does not require D-Bus.
    ShutD::TForm4& menu = StartWithoutLogind();
    EXPECT_FALSE(menu.SDStandbyImage->isVisibleTo(&menu));
    EXPECT_FALSE(menu.SDHibernateImage->isVisibleTo(&menu));
    menu.SDShutdownImageClick(&menu);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_FALSE(fakes.dialogs.shown[0].text.isEmpty());
}

TEST_F(ShutdownMenuTest, QuitEndsTheFrontEndWithoutStoppingTheMusicFirst)
{
    ShutD::TForm4& menu = StartWithoutLogind();
    menu.ShowMenu(false);
    menu.SDQuitImageClick(&menu);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(program->Form5->Quitting);
    // The quit hides the menu, sets Quitting and enables Form5's ShutdownTimer. It frees the audio
    // device once without stopping the music.
    EXPECT_TRUE(program->Form5->ShutdownTimer->Enabled());
    EXPECT_EQ(audio.stops, 0);
    EXPECT_EQ(audio.frees, 1) << "the main window's close frees the device";
}

TEST_F(ShutdownMenuTest, TheLayoutFileIsWrittenWhenMissingAndAnEmptyOneGivesTheDefaults)
{
    ShutD::TForm4& menu = StartWithoutLogind();
    // No ShutdownImages folder in this skin: made with the file.
    menu.FormActivate();
    // With no layout file, activating the menu writes one with CRLF line ends: a 160 × 280
    // background and five 55-high buttons stacked from Top 3 in steps of 55.
    EXPECT_EQ(LayoutText(),
        "[BackgroundImage]\r\nTop=0\r\nLeft=0\r\nWidth=160\r\nHeight=280\r\n"
        "[QuitImage]\r\nTop=3\r\nLeft=0\r\nWidth=160\r\nHeight=55\r\n"
        "[ShutdownImage]\r\nTop=58\r\nLeft=0\r\nWidth=160\r\nHeight=55\r\n"
        "[RebootImage]\r\nTop=113\r\nLeft=0\r\nWidth=160\r\nHeight=55\r\n"
        "[StandbyImage]\r\nTop=168\r\nLeft=0\r\nWidth=160\r\nHeight=55\r\n"
        "[HibernateImage]\r\nTop=223\r\nLeft=0\r\nWidth=160\r\nHeight=55\r\n");

    folder.write("Skins/Default/ShutdownImages/skin.ini", "");
    menu.SDRebootImage->setGeometry(1, 2, 3, 4);
    menu.FormActivate();
    // An existing file, even an empty one, is not rewritten. Its missing keys take the defaults,
    // which replace the geometry set by hand just above.
    EXPECT_TRUE(LayoutText().isEmpty()) << "an existing file is only read";
    EXPECT_EQ(menu.size(), QSize(160, 280));
    EXPECT_EQ(menu.SDRebootImage->geometry(), QRect(0, 113, 160, 55));

    folder.WriteIni("Skins/Default/ShutdownImages/skin.ini",
        { { "BackgroundImage", { { "Width", "200" }, { "Height", "300" } } }, { "QuitImage", { { "Top", "40" } } } });
    menu.FormActivate();
    EXPECT_EQ(menu.size(), QSize(200, 300));
    EXPECT_EQ(menu.SDBackgroundImage->geometry(), QRect(0, 0, 200, 300));
    // Only the keys given change: the background becomes 200 × 300, and the quit button moves to
    // Top 40 with its default size.
    EXPECT_EQ(menu.SDQuitImage->geometry(), QRect(0, 40, 160, 55));
}

TEST_F(ShutdownMenuTest, ItFirstOpensInTheMiddleThenWhereItStoodAndAfterAHoldOverTheCover)
{
    folder.WriteIni("Skins/Default/ShutdownImages/skin.ini",
        { { "BackgroundImage", { { "Width", "200" }, { "Height", "322" } } } });
    ShutD::TForm4& menu = StartWithoutLogind();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    menu.ShowMenu(false);
    EXPECT_EQ(menu.size(), QSize(200, 322));
    // The first showing is centred on the primary screen, using the size its layout gives it.
    EXPECT_EQ(menu.geometry().center(), screen.center()) << "centred with the size its layout gives it";
    menu.hide();

    menu.move(10, 20);
    menu.ShowMenu(false);
    // A later showing without the hold keeps the position the menu was moved to.
    EXPECT_EQ(menu.pos(), QPoint(10, 20));
    menu.hide();

    program->Form5->setGeometry(100, 50, 600, 400);
    menu.ShowMenu(true);
    // Showing after a hold centres the menu over Form5, the cover window.
    EXPECT_EQ(menu.geometry().center(), QRect(100, 50, 600, 400).center());
}

TEST(ShutdownPrivilege, NothingToAdjust)
{
    // The call reports success both for enabling and for disabling the privilege.
    EXPECT_TRUE(ShutD::SetTokenPrivilege("SeShutdownPrivilege", true));
    EXPECT_TRUE(ShutD::SetTokenPrivilege("SeShutdownPrivilege", false));
}
