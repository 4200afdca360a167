// Window animations driven by a local paint-only loop.
#include "WindowAnimation.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegion>
#include <QThread>
#include <QWidget>
#include <X11/Xlib.h>

namespace platform {
namespace {

// The pause between frames; with the step's own work on top, at most about 66 frames a second.
constexpr int kFrameMs = 15;

// Runs step(t) for t from 0 to 1 over durationMs, letting paints through between frames.
template <typename Step>
void Animate(int durationMs, Step step)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // t is the elapsed share of the duration, clamped to 1: with 200 ms, 50 ms elapsed gives
        // 0.25; a duration of zero or less runs one step at t = 1.
        const double t = durationMs <= 0 ? 1.0 : std::min(1.0, clock.elapsed() / double(durationMs));
        step(t);
        // Paints and timers are handled between frames while clicks and keys stay queued until the
        // animation ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Because t is clamped, the last step always runs with exactly 1 before the loop ends.
        if (t >= 1.0)
            break;
        QThread::msleep(kFrameMs);
    }
}

QRect CentreRect(const QSize& full, double fraction)
{
    // Each side is kept at one pixel or more, so fraction 0 still gives a mask: a 300x200 window
    // at 0.5 gives 150x100 at (75, 50).
    const int w = std::max(1, int(full.width() * fraction));
    const int h = std::max(1, int(full.height() * fraction));
    return QRect((full.width() - w) / 2, (full.height() - h) / 2, w, h);
}

// The offset at which a slide starts (showing) or ends (hiding).
QPoint SlideOffset(const QSize& size, unsigned flags, bool hiding)
{
    int dx = 0;
    int dy = 0;
    // When both horizontal flags are set, the positive one wins; a 400-wide window shown with
    // AW_HOR_POSITIVE starts 400 pixels to the left and moves right.
    if (flags & AW_HOR_POSITIVE)
        dx = hiding ? size.width() : -size.width();
    else if (flags & AW_HOR_NEGATIVE)
        dx = hiding ? -size.width() : size.width();
    if (flags & AW_VER_POSITIVE)
        dy = hiding ? size.height() : -size.height();
    else if (flags & AW_VER_NEGATIVE)
        dy = hiding ? -size.height() : size.height();
    return {dx, dy};
}

void AnimateEffect(QWidget* window, int durationMs, unsigned flags);

} // namespace

bool CompositorRunning()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return false;
    Display* display = x11->display();
    // A compositing manager owns the selection _NET_WM_CM_S<screen number> of its screen.
    const Atom atom = XInternAtom(display, ("_NET_WM_CM_S" + std::to_string(DefaultScreen(display))).c_str(), False);
    return XGetSelectionOwner(display, atom) != None;
}

void AnimateWindow(QWidget* window, int durationMs, unsigned flags)
{
    if (!window)
        return;
    AnimateEffect(window, durationMs, flags);
    // Raising and activating happen only after a showing animation, never after hiding.
    if (!(flags & AW_HIDE) && (flags & AW_ACTIVATE)) {
        window->raise();
        window->activateWindow();
    }
}

namespace {

void AnimateEffect(QWidget* window, int durationMs, unsigned flags)
{
    const bool hiding = flags & AW_HIDE;
    const QSize size = window->size();

    if (flags & AW_BLEND) {
        // Without a compositor, opacity has no effect: the duration passes, then the window is
        // shown or hidden.
        if (!CompositorRunning()) {
            if (!hiding)
                window->show();
            Animate(durationMs, [](double) {});
            if (hiding)
                window->hide();
            return;
        }
        const double start = window->windowOpacity();
        window->setWindowOpacity(hiding ? start : 0.0);
        window->show();
        Animate(durationMs, [&](double t) { window->setWindowOpacity(hiding ? 1.0 - t : t); });
        if (hiding)
            window->hide();
        // Opacity goes back to full so a later show without a fade is not left transparent.
        window->setWindowOpacity(1.0);
        return;
    }

    if (flags & AW_CENTER) {
        if (!hiding) {
            // The mask is set before show so the first painted frame is already the small centre.
            window->setMask(CentreRect(size, 0.0));
            window->show();
        }
        Animate(durationMs, [&](double t) { window->setMask(CentreRect(size, hiding ? 1.0 - t : t)); });
        if (hiding)
            window->hide();
        window->clearMask();
        return;
    }

    // A slide without any direction flag falls through to an immediate show or hide.
    if ((flags & AW_SLIDE) && (flags & (AW_HOR_POSITIVE | AW_HOR_NEGATIVE | AW_VER_POSITIVE | AW_VER_NEGATIVE))) {
        const QPoint home = window->pos();
        const QPoint offset = SlideOffset(size, flags, hiding);
        if (!hiding) {
            window->move(home + offset);
            window->show();
        }
        Animate(durationMs, [&](double t) {
            const double f = hiding ? t : 1.0 - t;
            window->move(home + QPoint(int(offset.x() * f), int(offset.y() * f)));
        });
        if (hiding)
            window->hide();
        // After a hiding slide the window goes back home, so the next show starts from its place.
        window->move(home);
        return;
    }

    if (hiding)
        window->hide();
    else
        window->show();
}

} // namespace

} // namespace platform
