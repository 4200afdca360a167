// The shutdown menu: its pictures, layout file, placement and the five power actions.
#include "ShutD.h"

#include "BackGr.h"
#include "touch.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Image.h"
#include "platform/Power.h"
#include "platform/VirtualKeys.h"
#include "shared/HowUtilsDesktop.h"

#include <QKeyEvent>

namespace ShutD {
namespace {

// Every picture button has this size. The five stand in one column 55 pixels apart, at y = 3, 58,
// 113, 168 and 223, so the last one ends at 278, inside the 280-pixel background.
constexpr int kButtonWidth = 160;
constexpr int kButtonHeight = 55;

// The window owns the button and deletes it with itself. Its picture is centred and transparent,
// unlike the background, which is drawn from the corner.
platform::TImage* NewButton(QWidget* parent, const char* name)
{
    auto* image = new platform::TImage(parent);
    image->setObjectName(name);
    image->SetCenter(true);
    image->SetTransparent(true);
    return image;
}

// A missing power service counts as "not allowed", so callers need no null check of their own. The
// member pointer chooses which capability is asked.
bool Allowed(platform::Power* power, bool (platform::Power::*can)())
{
    return power && (power->*can)();
}

// Without a power service this returns a failed Result with a fixed text, so RequestPower shows an
// error box instead of calling through a null pointer.
platform::Power::Result Request(platform::Power* power, platform::Power::Result (platform::Power::*request)())
{
    if (!power)
        return { false, QStringLiteral("The system's power control is not available.") };
    return (power->*request)();
}

} // namespace

// Ignores both arguments and does nothing; the header gives the reason it always succeeds.
bool SetTokenPrivilege(const QString&, bool) { return true; }

TForm4::TForm4(touch::TForm1& main)
    : KeyedWindow(QStringLiteral("Form4"), QSize(160, 280))
    , main_(main)
{
    // The background is drawn at its own size from the corner, neither centred nor stretched.
    SDBackgroundImage = new platform::TImage(this);
    SDBackgroundImage->setObjectName("SDBackgroundImage");
    SDQuitImage = NewButton(this, "SDQuitImage");
    SDShutdownImage = NewButton(this, "SDShutdownImage");
    SDRebootImage = NewButton(this, "SDRebootImage");
    SDStandbyImage = NewButton(this, "SDStandbyImage");
    SDHibernateImage = NewButton(this, "SDHibernateImage");
    // Standby and hibernate stay hidden until FormCreate finds the power service allows them.
    SDStandbyImage->hide();
    SDHibernateImage->hide();

    // Each section ties a layout-file name to a widget and the rectangle it starts at. ReadLayout,
    // called by LoadSDSkin at every showing, can move the widget from there.
    AddLayoutSection(QStringLiteral("BackgroundImage"), SDBackgroundImage, QRect(0, 0, 160, 280));
    AddLayoutSection(QStringLiteral("QuitImage"), SDQuitImage, QRect(0, 3, kButtonWidth, kButtonHeight));
    AddLayoutSection(QStringLiteral("ShutdownImage"), SDShutdownImage, QRect(0, 58, kButtonWidth, kButtonHeight));
    AddLayoutSection(QStringLiteral("RebootImage"), SDRebootImage, QRect(0, 113, kButtonWidth, kButtonHeight));
    AddLayoutSection(QStringLiteral("StandbyImage"), SDStandbyImage, QRect(0, 168, kButtonWidth, kButtonHeight));
    AddLayoutSection(
        QStringLiteral("HibernateImage"), SDHibernateImage, QRect(0, 223, kButtonWidth, kButtonHeight));

    // Each click calls its handler with the button as Sender; no handler looks at it.
    connect(SDQuitImage, &platform::TImage::Clicked, this, [this] { SDQuitImageClick(SDQuitImage); });
    connect(SDShutdownImage, &platform::TImage::Clicked, this, [this] { SDShutdownImageClick(SDShutdownImage); });
    connect(SDRebootImage, &platform::TImage::Clicked, this, [this] { SDRebootImageClick(SDRebootImage); });
    connect(SDStandbyImage, &platform::TImage::Clicked, this, [this] { SDStandbyImageClick(SDStandbyImage); });
    connect(SDHibernateImage, &platform::TImage::Clicked, this,
        [this] { SDHibernateImageClick(SDHibernateImage); });

    // Every button exists before FormCreate runs, since FormCreate loads a picture into each one.
    RunFormCreate(main_.services().dialogs, [this] { FormCreate(); });
}

// Follows the main window's current skin, so a different skin is found at the next call. The
// result ends in "/", so LayoutFile and the picture masks can be appended directly.
QString TForm4::PicturesFolder() const { return main_.SkinFolder() + QStringLiteral("/ShutdownImages/"); }

QString TForm4::LayoutFile() const { return PicturesFolder() + QStringLiteral("skin.ini"); }

void TForm4::FormCreate()
{
    // A hidden cursor is the main window's state and holds for every window of the program.
    const QString folder = PicturesFolder();
    // LoadImage looks in this folder and then in the skin's root folder; where neither holds a
    // match, the image is cleared.
    main_.LoadImage(*SDBackgroundImage, folder, QStringLiteral("Background.*"));
    main_.LoadImage(*SDQuitImage, folder, QStringLiteral("Quit.*"));
    main_.LoadImage(*SDShutdownImage, folder, QStringLiteral("Shutdown.*"));
    main_.LoadImage(*SDRebootImage, folder, QStringLiteral("Reboot.*"));
    main_.LoadImage(*SDStandbyImage, folder, QStringLiteral("Standby.*"));
    main_.LoadImage(*SDHibernateImage, folder, QStringLiteral("Hibernate.*"));
    // The sleep buttons appear only when a power service exists and reports the sleep as possible.
    // Otherwise they keep the hidden state set in the constructor.
    platform::Power* power = main_.services().power;
    if (Allowed(power, &platform::Power::CanHibernate))
        SDHibernateImage->show();
    if (Allowed(power, &platform::Power::CanSuspend))
        SDStandbyImage->show();
}

// The layout is read again at every showing, so changes to skin.ini take effect without a restart.
void TForm4::FormActivate() { LoadSDSkin(LayoutFile()); }

void TForm4::LoadSDSkin(const QString& fileName) { ReadLayout(fileName); }

void TForm4::SaveSDSkin(const QString& fileName) { WriteLayout(fileName); }

void TForm4::ShowMenu(bool overCover)
{
    FormActivate();
    // Placed once its layout has given it its size, so that it stands in the middle.
    if (overCover)
        HowUtils::CenterOnMainForm(this, main_.Cover());
    else if (!shownBefore_)
        CentreOnScreen();
    // This is set after a showing over the cover as well. A later plain showing then keeps the
    // window where it stood instead of centring it.
    shownBefore_ = true;
    ShowAbove(&main_);
}

// Every key is turned into a virtual key and passed on to the main window. The menu itself handles
// none.
void TForm4::keyPressEvent(QKeyEvent* event) { main_.FormKeyDown(platform::VirtualKeyOf(*event)); }

void TForm4::RequestPower(platform::Power::Result (platform::Power::*request)())
{
    const platform::Power::Result result = Request(main_.services().power, request);
    // A Result that tests false is a refusal. Its text goes through ErrorDialogText into an error
    // box, and nothing else happens.
    if (!result)
        main_.services().dialogs->ShowError(platform::ErrorDialogText(result.error));
}

void TForm4::RequestSleep(bool (platform::Power::*can)(), platform::Power::Result (platform::Power::*request)(),
    const QString& unsupported)
{
    // When the capability check fails, including when there is no power service, the request is
    // never made. The caller's fixed text is shown instead of one from the system.
    if (Allowed(main_.services().power, can))
        RequestPower(request);
    else
        main_.services().dialogs->ShowError(unsupported);
}

void TForm4::SDQuitImageClick(QObject*)
{
    // Hiding first means the menu is gone however the action ends, even when a refused request
    // shows an error box.
    hide();
    // QuitFrontEnd hides the cover, starts its shutdown timer and closes the main window.
    main_.QuitFrontEnd();
}

void TForm4::SDShutdownImageClick(QObject*)
{
    hide();
    // Where the system will not switch the power off, it is at least stopped.
    const bool powerOff = Allowed(main_.services().power, &platform::Power::CanPowerOff);
    // The result is not checked, because this call always returns true.
    SetTokenPrivilege(QStringLiteral("SeShutdownPrivilege"), true);
    // For example, when CanPowerOff reports false or there is no power service, Halt is asked for
    // instead of PowerOff.
    RequestPower(powerOff ? &platform::Power::PowerOff : &platform::Power::Halt);
}

void TForm4::SDRebootImageClick(QObject*)
{
    hide();
    SetTokenPrivilege(QStringLiteral("SeShutdownPrivilege"), true);
    RequestPower(&platform::Power::Reboot);
}

void TForm4::SDStandbyImageClick(QObject*)
{
    hide();
    RequestSleep(&platform::Power::CanSuspend, &platform::Power::Suspend,
        QStringLiteral("System Standby not supported on this system."));
}

void TForm4::SDHibernateImageClick(QObject*)
{
    hide();
    RequestSleep(&platform::Power::CanHibernate, &platform::Power::Hibernate,
        QStringLiteral("System Hibernate not supported on this system."));
}

} // namespace ShutD
