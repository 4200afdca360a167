// Desktop and display routines of the utility unit, on the platform's desktop and display modules.
#include "HowUtilsDesktop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWidget>

namespace HowUtils {

namespace {
// A function-local static, built on the first call; the QPointer turns null when the registered
// form is destroyed, so MainForm then gives nullptr rather than a dead pointer.
QPointer<QWidget>& RegisteredMainForm()
{
    static QPointer<QWidget> form;
    return form;
}
} // namespace

void WaitSeconds(int seconds)
{
    // The real clock and the real event loop; tests use the two-argument form to check the steps
    // instead.
    WaitSeconds(seconds,
        WaitStep { [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); },
            [] { QCoreApplication::processEvents(); } });
}

void WaitSeconds(int seconds, const WaitStep& step)
{
    // Widened to 64 bits before multiplying so a large count cannot overflow int; 3 seconds gives
    // 30 steps, and 0 or a negative count runs no step at all.
    const qint64 steps = qint64(seconds) * 10;
    for (qint64 i = 0; i < steps; ++i) {
        step.sleep(100);
        step.handleEvents();
    }
}

int SetDisplayResolution(int width, int height, platform::Display& display)
{
    return display.SetResolution(width, height);
}

void SetMainForm(QWidget* form) { RegisteredMainForm() = form; }

QWidget* MainForm() { return RegisteredMainForm().data(); }

QPoint CenteredPosition(const QRect& mainBounds, const QSize& formSize, const QSize& screenSize)
{
    // Example: main form at (100, 50) sized 800x600, form 400x300, screen 1920x1080: top
    // 50+150=200, left 100+200=300, and no clamp applies.
    int top = mainBounds.top() + (mainBounds.height() - formSize.height()) / 2;
    int left = mainBounds.left() + (mainBounds.width() - formSize.width()) / 2;
    if (top < 0)
        top = 0;
    if (left < 0)
        left = 0;
    if (top + formSize.height() > screenSize.height())
        top = screenSize.height() - formSize.height();
    if (left + formSize.width() > screenSize.width())
        left = screenSize.width() - formSize.width();
    return QPoint(left, top);
}

void CenterOnMainForm(QWidget* form) { CenterOnMainForm(form, MainForm()); }

void CenterOnMainForm(QWidget* form, const QWidget* mainForm)
{
    if (!form || !mainForm)
        return;
    // There may be no primary screen, hence the null check before reading its geometry.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize();
    form->move(CenteredPosition(mainForm->frameGeometry(), form->frameGeometry().size(), screenSize));
}

bool IsScreenSaverRunning(platform::Desktop& desktop) { return desktop.IsScreenSaverRunning(); }

void SetDesktopIconsHidden(int hide, platform::Desktop& desktop) { desktop.SetDesktopIconsHidden(hide == 1); }

} // namespace HowUtils
