// The display resolution through XRandR on the primary output, and the display without X.
#include "platform/Display.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "X11ErrorTrap.h"
#include "XConnection.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform {

namespace {


// Used when the program runs without an X connection: the size comes from Qt's primary screen (an
// empty size when Qt has none), and no change can succeed.
class NoXDisplay : public Display {
public:
    QSize CurrentResolution() override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().size() : QSize();
    }
    int SetResolution(int width, int height) override
    {
        // Bad sizes are checked first so this answers ChangeBadParam just as the XRandR version
        // does; any valid size then gets ChangeFailed.
        if (width < 1 || height < 1)
            return ChangeBadParam;
        return ChangeFailed;
    }
};

// The refresh in hertz is the pixel clock over the pixels of one whole frame: 148500000 / (2200 *
// 1125) = 60. Zero totals, as in the zero-filled mode ModeInfo returns for an unknown id, give 0
// instead of a division by zero.
double RefreshOf(const XRRModeInfo& mode)
{
    if (mode.hTotal == 0 || mode.vTotal == 0)
        return 0;
    return double(mode.dotClock) / (double(mode.hTotal) * double(mode.vTotal));
}

class XRandRDisplay : public Display {
public:
    // ownsDisplay is true only for a connection opened by OpenXRandRDisplay; the shared connection
    // System passes in is left open by the destructor.
    XRandRDisplay(::Display* display, bool ownsDisplay)
        : display_(display)
        , ownsDisplay_(ownsDisplay)
        , root_(DefaultRootWindow(display))
    {
    }
    ~XRandRDisplay() override
    {
        if (ownsDisplay_)
            XCloseDisplay(display_);
    }

    QSize CurrentResolution() override
    {
        Session session(display_, root_);
        // When the output is turned a quarter (90 or 270 degrees), the CRTC's width and height are
        // swapped. Without an active CRTC, or without the extension, the whole X screen's size is
        // reported.
        if (session.crtc)
            return Rotated(session.crtc->rotation)
                ? QSize(int(session.crtc->height), int(session.crtc->width))
                : QSize(int(session.crtc->width), int(session.crtc->height));
        const int screen = DefaultScreen(display_);
        return QSize(DisplayWidth(display_, screen), DisplayHeight(display_, screen));
    }

    int SetResolution(int width, int height) override
    {
        if (width < 1 || height < 1)
            return ChangeBadParam;
        // Compared in the orientation CurrentResolution reports, so asking for the present size
        // returns before the server is touched.
        if (CurrentResolution() == QSize(width, height))
            return ChangeSuccessful;
        Session session(display_, root_);
        if (!session.crtc || !session.output)
            return ChangeFailed;
        const bool rotated = Rotated(session.crtc->rotation);
        const double currentRate = RefreshOf(ModeInfo(session, session.crtc->mode));
        RRMode best = 0;
        double bestDistance = 0;
        // Among the output's modes of exactly the requested size (measured swapped when rotated),
        // the one whose refresh is nearest the current rate wins. On equal distance the first
        // listed stays, since only a strictly smaller one replaces it: at 60 Hz now, 59.94 Hz
        // (0.06 off) beats 75 Hz (15 off). A best of 0 means none found yet.
        for (int i = 0; i < session.output->nmode; ++i) {
            const XRRModeInfo mode = ModeInfo(session, session.output->modes[i]);
            const int w = rotated ? int(mode.height) : int(mode.width);
            const int h = rotated ? int(mode.width) : int(mode.height);
            if (w != width || h != height)
                continue;
            const double distance = std::fabs(RefreshOf(mode) - currentRate);
            if (best == 0 || distance < bestDistance) {
                best = mode.id;
                bestDistance = distance;
            }
        }
        if (best == 0)
            return ChangeBadMode;

        int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
        XRRGetScreenSizeRange(display_, root_, &minWidth, &minHeight, &maxWidth, &maxHeight);
        // The screen must hold every active output; the primary one takes its new size.
        int screenWidth = session.crtc->x + width;
        int screenHeight = session.crtc->y + height;
        for (int i = 0; i < session.resources->ncrtc; ++i) {
            if (session.resources->crtcs[i] == session.crtcId)
                continue;
            XRRCrtcInfo* other = XRRGetCrtcInfo(display_, session.resources, session.resources->crtcs[i]);
            if (!other)
                continue;
            if (other->mode != 0) {
                screenWidth = std::max(screenWidth, other->x + int(other->width));
                screenHeight = std::max(screenHeight, other->y + int(other->height));
            }
            XRRFreeCrtcInfo(other);
        }
        // Too large for the server is reported as an unusable mode; too small is raised to the
        // server's minimum.
        if (screenWidth > maxWidth || screenHeight > maxHeight)
            return ChangeBadMode;
        screenWidth = std::max(screenWidth, minWidth);
        screenHeight = std::max(screenHeight, minHeight);

        const int screen = DefaultScreen(display_);
        const int oldWidth = DisplayWidth(display_, screen);
        const int oldHeight = DisplayHeight(display_, screen);
        const int mmWidth = DisplayWidthMM(display_, screen);
        const int mmHeight = DisplayHeightMM(display_, screen);
        // The millimetres scale with the pixels so the dots per millimetre stay the same: 527 mm
        // at 1920 pixels becomes 527 * 1280 / 1920 = 351 mm at 1280. A zero old size keeps the
        // millimetres as they are.
        auto setScreen = [&](int w, int h) {
            XRRSetScreenSize(display_, root_, w, h, oldWidth ? mmWidth * w / oldWidth : mmWidth,
                oldHeight ? mmHeight * h / oldHeight : mmHeight);
        };

        // The grab keeps other clients from seeing the steps in between, and the trap collects
        // errors the server reports for the requests below.
        XGrabServer(display_);
        X11ErrorTrap trap(display_);
        // The server refuses a CRTC that does not fit in the screen. So the screen only grows
        // before the switch, in neither direction shrinking, and it takes its final size only
        // after the switch succeeded.
        const bool grows = screenWidth > oldWidth || screenHeight > oldHeight;
        if (grows)
            setScreen(std::max(screenWidth, oldWidth), std::max(screenHeight, oldHeight));
        const Status status
            = XRRSetCrtcConfig(display_, session.resources, session.crtcId, CurrentTime, session.crtc->x,
                session.crtc->y, best, session.crtc->rotation, session.crtc->outputs, session.crtc->noutput);
        if (status == RRSetConfigSuccess)
            setScreen(screenWidth, screenHeight);
        XUngrabServer(display_);
        return status == RRSetConfigSuccess && !trap.failed() ? ChangeSuccessful : ChangeFailed;
    }

private:
    // The primary output (else the first one in use) and its CRTC, read afresh.
    struct Session {
        // Takes the primary output if it drives a CRTC, else the first listed output that does;
        // when none does, crtc stays null, which both callers check before use.
        Session(::Display* display, Window root)
            : display_(display)
        {
            int event = 0, error = 0;
            if (!XRRQueryExtension(display, &event, &error))
                return;
            resources = XRRGetScreenResourcesCurrent(display, root);
            if (!resources)
                return;
            const RROutput primary = XRRGetOutputPrimary(display, root);
            auto take = [&](RROutput id) {
                XRROutputInfo* info = XRRGetOutputInfo(display, resources, id);
                if (info && info->crtc) {
                    output = info;
                    crtcId = info->crtc;
                    crtc = XRRGetCrtcInfo(display, resources, info->crtc);
                    return crtc != nullptr;
                }
                if (info)
                    XRRFreeOutputInfo(info);
                return false;
            };
            if (primary && take(primary))
                return;
            for (int i = 0; i < resources->noutput; ++i) {
                if (take(resources->outputs[i]))
                    return;
            }
        }
        ~Session()
        {
            if (crtc)
                XRRFreeCrtcInfo(crtc);
            if (output)
                XRRFreeOutputInfo(output);
            if (resources)
                XRRFreeScreenResources(resources);
        }
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;

        ::Display* display_;
        XRRScreenResources* resources = nullptr;
        XRROutputInfo* output = nullptr;
        RRCrtc crtcId = 0;
        XRRCrtcInfo* crtc = nullptr;
    };

    static bool Rotated(Rotation rotation) { return rotation & (RR_Rotate_90 | RR_Rotate_270); }

    // An id missing from the resources yields an all-zero mode: refresh 0, and a 0 x 0 size that
    // matches no request.
    static XRRModeInfo ModeInfo(const Session& session, RRMode id)
    {
        for (int i = 0; i < session.resources->nmode; ++i)
            if (session.resources->modes[i].id == id)
                return session.resources->modes[i];
        return XRRModeInfo {};
    }

    ::Display* display_;
    bool ownsDisplay_;
    Window root_;
};

} // namespace

std::unique_ptr<Display> OpenXRandRDisplay(const QString& displayName)
{
    // An empty name passes null, so Xlib opens the display named by the DISPLAY environment
    // variable; null comes back when none opens.
    const QByteArray name = displayName.toLocal8Bit();
    ::Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display)
        return nullptr;
    return std::make_unique<XRandRDisplay>(display, true);
}

Display& Display::System()
{
    // Chosen once, on the first call, and kept for the process: XRandR only on Qt's xcb platform
    // with a shared connection, borrowed and not owned; otherwise the display without X.
    static std::unique_ptr<Display> display = [] {
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            if (::Display* shared = SharedXConnection())
                return std::unique_ptr<Display>(std::make_unique<XRandRDisplay>(shared, false));
        }
        return std::unique_ptr<Display>(std::make_unique<NoXDisplay>());
    }();
    return *display;
}

} // namespace platform
