// The shutdown menu: picture buttons for quit, shut down, reboot, standby and hibernate over a
// background, laid out by the skin's "ShutdownImages" folder; the power keys run the same actions.
#pragma once

#include "KeyedWindow.h"

#include "platform/Power.h"

namespace platform {
class TImage;
}

namespace touch {
class TForm1;
}

namespace ShutD {

// Enables (or disables) a named privilege of the running process. Power requests here are
// judged by the login manager's policy, so there is nothing to adjust: always true.
bool SetTokenPrivilege(const QString& Name, bool Enable);

class TForm4 : public frontend::KeyedWindow {
    Q_OBJECT

public:
    // The menu reads the skin, quits and asks for power through main's services.
    explicit TForm4(touch::TForm1& main);

    platform::TImage* SDBackgroundImage;
    platform::TImage* SDQuitImage;
    platform::TImage* SDShutdownImage;
    platform::TImage* SDRebootImage;
    platform::TImage* SDStandbyImage;
    platform::TImage* SDHibernateImage;

    // "ShutdownImages/" of the skin, and the layout file in it.
    QString PicturesFolder() const;
    QString LayoutFile() const;

    // Applies the layout file; at every showing.
    void FormActivate();
    void LoadSDSkin(const QString& fileName);
    void SaveSDSkin(const QString& fileName);

    // Shows the menu without waiting for it. The first showing places it in the middle of the
    // screen, later ones where it stood; overCover centres it over the cover form instead.
    void ShowMenu(bool overCover);

    // The five actions (Sender is not looked at); each closes the menu first.
    void SDQuitImageClick(QObject* Sender);
    void SDShutdownImageClick(QObject* Sender);
    void SDRebootImageClick(QObject* Sender);
    void SDStandbyImageClick(QObject* Sender);
    void SDHibernateImageClick(QObject* Sender);

protected:
    // Keys pressed while the menu is active are the main window's: the power keys act on it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    // Asks for request; a refusal shows the system's text in an error box and the front end runs
    // on, never taking it for success.
    void RequestPower(platform::Power::Result (platform::Power::*request)());
    // Standby and hibernate: unsupported is shown where the system does not allow the sleep.
    void RequestSleep(bool (platform::Power::*can)(), platform::Power::Result (platform::Power::*request)(),
        const QString& unsupported);

    touch::TForm1& main_;
    bool shownBefore_ = false;
};

} // namespace ShutD
