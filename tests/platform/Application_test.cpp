// The default error dialog and the window animations.
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/WindowAnimation.h"
#include "support/ScriptedDialogs.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

// A period is added only when the text ends in none of its own punctuation, and empty text stays
// empty rather than becoming a lone period.
TEST(Application, ErrorTextGetsItsClosingPeriod)
{
    EXPECT_EQ(platform::ErrorDialogText("Unable to write to /a/Kalvo.ini"), "Unable to write to /a/Kalvo.ini.");
    EXPECT_EQ(platform::ErrorDialogText("Done."), "Done.");
    EXPECT_EQ(platform::ErrorDialogText("Really?!"), "Really?!");
    EXPECT_EQ(platform::ErrorDialogText(""), "");
}

namespace {

// Stands for a handler whose error leaves it and reaches the event loop: a User event throws, and
// every other event goes the usual way.
class Throwing : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw platform::EIniFileException("Unable to write to /x/Kalvo.ini");
        return QObject::event(e);
    }
};

} // namespace

TEST(Application, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn)
{
    auto* app = qobject_cast<platform::TApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    app->SetTitle("Wendrix");
    testsupport::ScriptedDialogs dialogs;
    app->SetDialogs(&dialogs);
    Throwing target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    // The timer is queued behind the throwing event, and two passes of the loop let it fire; later
    // being set shows that events are still handled after the error is shown.
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The dialogs are unhooked before any ASSERT can return early, so the application never keeps
    // a pointer to this local object.
    app->SetDialogs(nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Unable to write to /x/Kalvo.ini.");
    EXPECT_EQ(dialogs.shown[0].caption, "Wendrix");
    EXPECT_EQ(dialogs.shown[0].icon, platform::DialogIcon::Error);
    EXPECT_TRUE(later);
}

TEST(WindowAnimation, CentreAndSlideEndInTheRightState)
{
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setGeometry(10, 20, 200, 100);
    platform::AnimateWindow(&w, 40, platform::AW_ACTIVATE | platform::AW_CENTER);
    EXPECT_TRUE(w.isVisible());
    // After a centred opening the mask is empty again, so none of the window stays clipped.
    EXPECT_TRUE(w.mask().isEmpty());
    platform::AnimateWindow(&w, 40, platform::AW_HIDE | platform::AW_SLIDE | platform::AW_HOR_NEGATIVE);
    EXPECT_FALSE(w.isVisible());
    // Once hidden after a slide, the window is back at its own position.
    EXPECT_EQ(w.pos(), QPoint(10, 20));
    platform::AnimateWindow(&w, 40, platform::AW_ACTIVATE | platform::AW_SLIDE | platform::AW_BLEND);
    EXPECT_TRUE(w.isVisible());
    platform::AnimateWindow(&w, 0, platform::AW_HIDE);
    EXPECT_FALSE(w.isVisible());
}
