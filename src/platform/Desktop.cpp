// The desktop on X11 (EWMH and ICCCM through Xlib), the desktop without windows, and the session
// screen-saver service over D-Bus.
#include "platform/Desktop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>
#include <set>
#include <vector>

#include "X11ErrorTrap.h"
#include "XConnection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/scrnsaver.h>

namespace platform {

namespace {

using ErrorTrap = X11ErrorTrap;

// Lookups answer 0 and actions do nothing. The screen-saver question reaches the session bus only
// when askSession is set: System() sets it for real non-X platforms, while NullDesktop() never
// does.
class NoWindowsDesktop : public Desktop {
public:
    explicit NoWindowsDesktop(bool askSession)
        : askSession_(askSession)
    {
    }
    WindowHandle FindWindowByTitle(const QString&) override { return 0; }
    WindowHandle FindProcessWindow(std::uint32_t) override { return 0; }
    bool CloseWindow(WindowHandle) override { return false; }
    bool ForceForegroundWindow(WindowHandle) override { return false; }
    WindowHandle ForegroundWindow() override { return 0; }
    void SetTaskbarHidden(bool) override { }
    void SetDesktopIconsHidden(bool) override { }
    // SessionScreenSaverActive() answers -1 without the service, so only an explicit 1 counts.
    // Unlike X11Desktop, there is no fallback to a display query.
    bool IsScreenSaverRunning() override { return askSession_ && SessionScreenSaverActive() == 1; }

private:
    bool askSession_;
};

// Works on one Xlib connection, and every atom is interned once in the constructor. Public calls
// that touch other windows hold an ErrorTrap for their whole run. The two sets remember what
// SetTypeHidden withdrew, so the same object must be used to show it again.
class X11Desktop : public Desktop {
public:
    // ownsDisplay decides whether the destructor closes the connection. OpenX11Desktop passes true
    // for the connection it opened; System() passes false for the shared one.
    X11Desktop(::Display* display, bool ownsDisplay)
        : display_(display)
        , ownsDisplay_(ownsDisplay)
        , root_(DefaultRootWindow(display))
    {
        // All names in one round trip.
        const std::pair<Atom*, const char*> wanted[] = {
            { &wmState_, "WM_STATE" },
            { &wmProtocols_, "WM_PROTOCOLS" },
            { &wmDeleteWindow_, "WM_DELETE_WINDOW" },
            { &wmTakeFocus_, "WM_TAKE_FOCUS" },
            { &utf8String_, "UTF8_STRING" },
            { &netWmName_, "_NET_WM_NAME" },
            { &netWmPid_, "_NET_WM_PID" },
            { &netActiveWindow_, "_NET_ACTIVE_WINDOW" },
            { &netCloseWindow_, "_NET_CLOSE_WINDOW" },
            { &netSupportingWmCheck_, "_NET_SUPPORTING_WM_CHECK" },
            { &netWmWindowType_, "_NET_WM_WINDOW_TYPE" },
            { &typeDock_, "_NET_WM_WINDOW_TYPE_DOCK" },
            { &typeDesktop_, "_NET_WM_WINDOW_TYPE_DESKTOP" },
        };
        // XInternAtoms wants a non-const char* array, hence the copy with const_cast. Its results
        // come back in the order of wanted and are written through the stored pointers.
        constexpr int count = int(std::size(wanted));
        char* names[count];
        for (int i = 0; i < count; ++i)
            names[i] = const_cast<char*>(wanted[i].second);
        Atom atoms[count] = {};
        // With only_if_exists False, an atom is created for any name the server does not know yet,
        // so every member gets a value.
        XInternAtoms(display_, names, count, False, atoms);
        for (int i = 0; i < count; ++i)
            *wanted[i].first = atoms[i];
    }

    ~X11Desktop() override
    {
        if (ownsDisplay_)
            XCloseDisplay(display_);
    }

    // TopLevels() lists topmost first, so the first match is the topmost window. Titles are
    // decoded to QString before the comparison, which ignores case.
    WindowHandle FindWindowByTitle(const QString& title) override
    {
        ErrorTrap trap(display_);
        for (Window w : TopLevels())
            if (Title(w).compare(title, Qt::CaseInsensitive) == 0)
                return w;
        return 0;
    }

    WindowHandle FindProcessWindow(std::uint32_t pid) override
    {
        // A pid of 0 would match windows whose _NET_WM_PID holds 0, so it is refused at once.
        if (pid == 0)
            return 0;
        ErrorTrap trap(display_);
        for (Window w : TopLevels()) {
            // Only a 32-bit CARDINAL _NET_WM_PID counts. A window without the property never
            // matches, whatever process owns it.
            const std::vector<unsigned long> pids = Cardinals(w, netWmPid_, XA_CARDINAL);
            if (!pids.empty() && pids[0] == pid && IsShown(w) && TakesInput(w))
                return w;
        }
        return 0;
    }

    bool CloseWindow(WindowHandle window) override
    {
        if (window == 0)
            return false;
        ErrorTrap trap(display_);
        const Window w = static_cast<Window>(window);
        Atom* protocols = nullptr;
        int count = 0;
        bool deletable = false;
        // The window takes WM_DELETE_WINDOW only if it lists that atom in WM_PROTOCOLS;
        // XGetWMProtocols fails when the property is absent.
        if (XGetWMProtocols(display_, w, &protocols, &count)) {
            deletable = std::find(protocols, protocols + count, wmDeleteWindow_) != protocols + count;
            XFree(protocols);
        }
        if (deletable) {
            // Straight to the client: a window manager is not needed for this.
            XEvent event {};
            event.xclient.type = ClientMessage;
            event.xclient.window = w;
            event.xclient.message_type = wmProtocols_;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(wmDeleteWindow_);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display_, w, False, NoEventMask, &event);
        } else if (HasWindowManager()) {
            SendToRoot(w, netCloseWindow_, { CurrentTime, 2, 0, 0, 0 });
        } else {
            return false;
        }
        // True means no X error was trapped while sending. It does not mean the window has closed.
        return !trap.failed();
    }

    WindowHandle ForegroundWindow() override
    {
        ErrorTrap trap(display_);
        return Foreground();
    }

    // Steps run in order: map a minimised (or, without a manager, unmapped) window; return early
    // if it is already in front; raise it; then ask for focus. Then it polls every 20 ms for up to
    // 2 s, blocking the calling thread.
    bool ForceForegroundWindow(WindowHandle window) override
    {
        if (window == 0)
            return false;
        ErrorTrap trap(display_);
        const Window w = static_cast<Window>(window);
        const bool managed = HasWindowManager();
        // Iconic state means minimised, and mapping restores it. Without a manager, focus can only
        // go to a viewable window, so an unmapped one is mapped first.
        if (WmState(w) == IconicState || (!managed && !IsShown(w)))
            XMapRaised(display_, w);
        if (Foreground() == w)
            return true;
        XRaiseWindow(display_, w);
        if (managed) {
            // Source 2 (a pager) so focus-stealing prevention lets the request through.
            SendToRoot(w, netActiveWindow_, { 2, CurrentTime, 0, 0, 0 });
        } else {
            // XSync makes the server process the map and raise before XSetInputFocus, which needs
            // the window to be viewable.
            XSync(display_, False);
            XSetInputFocus(display_, w, RevertToParent, CurrentTime);
        }
        XFlush(display_);
        // The window manager acts on its own time; give it a moment to answer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Foreground() == w)
                return true;
            QThread::msleep(20);
        }
        // One last look after the deadline, in case the change landed during the final sleep.
        return Foreground() == w;
    }

    // Docks and desktop windows are kept in separate sets, so showing the taskbar never remaps
    // desktop windows and the reverse.
    void SetTaskbarHidden(bool hidden) override { SetTypeHidden(typeDock_, hiddenDocks_, hidden); }

    void SetDesktopIconsHidden(bool hidden) override { SetTypeHidden(typeDesktop_, hiddenDesktops_, hidden); }

    bool IsScreenSaverRunning() override
    {
        // A session answer of 0 or 1 is final. Only -1 (no service) falls through to the
        // MIT-SCREEN-SAVER extension on the display.
        const int session = SessionScreenSaverActive();
        if (session >= 0)
            return session == 1;
        int event = 0;
        int error = 0;
        // No extension, or no info block, answers false.
        if (!XScreenSaverQueryExtension(display_, &event, &error))
            return false;
        XScreenSaverInfo* info = XScreenSaverAllocInfo();
        if (!info)
            return false;
        bool on = false;
        if (XScreenSaverQueryInfo(display_, root_, info))
            on = info->state == ScreenSaverOn;
        XFree(info);
        return on;
    }

private:
    // The top-level client windows, topmost first. A window manager's frame stands for the client
    // window inside it (the one with WM_STATE); a window without a frame stands for itself.
    std::vector<Window> TopLevels()
    {
        std::vector<Window> result;
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, root_, &rootReturn, &parent, &children, &count))
            return result;
        // XQueryTree gives children bottom-most first, so walking from the end yields topmost
        // first.
        for (unsigned i = count; i-- > 0;)
            result.push_back(ClientOf(children[i]));
        if (children)
            XFree(children);
        return result;
    }

    // A window that already has WM_STATE is the client. Otherwise a breadth-first search runs up
    // to four levels below the frame and returns the first window with WM_STATE. For example,
    // frame → decoration → client is found on the second level. If nothing is found, the frame
    // stands for itself.
    Window ClientOf(Window top)
    {
        if (WmState(top) >= 0)
            return top;
        std::vector<Window> level { top };
        for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
            std::vector<Window> next;
            for (Window w : level) {
                Window rootReturn = 0;
                Window parent = 0;
                Window* children = nullptr;
                unsigned count = 0;
                if (!XQueryTree(display_, w, &rootReturn, &parent, &children, &count))
                    continue;
                for (unsigned i = 0; i < count; ++i) {
                    if (WmState(children[i]) >= 0) {
                        const Window found = children[i];
                        // The array is freed before the early return, as it is at the end of each
                        // level.
                        XFree(children);
                        return found;
                    }
                    next.push_back(children[i]);
                }
                if (children)
                    XFree(children);
            }
            level.swap(next);
        }
        return top;
    }

    // Reads up to 1<<16 32-bit units of the property without deleting it. On failure or no data it
    // answers empty and leaves the out-parameters untouched, so callers start them at 0. Cardinals
    // then sees format 0 and answers empty.
    QByteArray Property(
        Window w, Atom property, Atom* type = nullptr, int* format = nullptr, unsigned long* items = nullptr)
    {
        Atom actualType = 0;
        int actualFormat = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, w, property, 0, 1 << 16, False, AnyPropertyType, &actualType,
                &actualFormat, &count, &after, &data)
                != Success
            || !data) {
            return {};
        }
        // 32-bit items arrive as longs.
        const int unit = actualFormat == 32 ? int(sizeof(long)) : actualFormat / 8;
        QByteArray bytes(reinterpret_cast<const char*>(data), int(count) * unit);
        XFree(data);
        if (type)
            *type = actualType;
        if (format)
            *format = actualFormat;
        if (items)
            *items = count;
        return bytes;
    }

    // Answers the items as longs only when the property has format 32 and the expected type;
    // AnyPropertyType accepts any type. Any other case is empty.
    std::vector<unsigned long> Cardinals(Window w, Atom property, Atom expected)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        const QByteArray bytes = Property(w, property, &type, &format, &count);
        std::vector<unsigned long> values;
        if (format != 32 || (expected != AnyPropertyType && type != expected))
            return values;
        const auto* longs = reinterpret_cast<const unsigned long*>(bytes.constData());
        values.assign(longs, longs + count);
        return values;
    }

    // A UTF-8 _NET_WM_NAME wins. Otherwise WM_NAME is used, decoded as UTF-8 when its type says so
    // and as Latin-1 in every other case.
    QString Title(Window w)
    {
        Atom type = 0;
        QByteArray name = Property(w, netWmName_, &type);
        if (!name.isEmpty() && type == utf8String_)
            return QString::fromUtf8(name);
        name = Property(w, XA_WM_NAME, &type);
        if (type == utf8String_)
            return QString::fromUtf8(name);
        return QString::fromLatin1(name);
    }

    // WithdrawnState, NormalState or IconicState; -1 without WM_STATE.
    int WmState(Window w)
    {
        // The WM_STATE property's type is the WM_STATE atom itself, so one atom serves as both
        // property and expected type.
        const std::vector<unsigned long> state = Cardinals(w, wmState_, wmState_);
        return state.empty() ? -1 : int(state[0]);
    }

    // With WM_STATE, normal and iconic count as shown and withdrawn does not. Without it, any map
    // state other than unmapped counts, including unviewable.
    bool IsShown(Window w)
    {
        const int state = WmState(w);
        if (state >= 0)
            return state == NormalState || state == IconicState;
        XWindowAttributes attributes {};
        return XGetWindowAttributes(display_, w, &attributes) && attributes.map_state != IsUnmapped;
    }

    // A window of the "no input" model (input hint off and no WM_TAKE_FOCUS) never takes the
    // keyboard: it counts as disabled.
    bool TakesInput(Window w)
    {
        XWMHints* hints = XGetWMHints(display_, w);
        // No hints means nothing restricts input, so the window counts as taking it.
        if (!hints)
            return true;
        // An absent InputHint flag counts as input on; only a hint that is set and false goes on
        // to WM_TAKE_FOCUS.
        const bool input = !(hints->flags & InputHint) || hints->input;
        XFree(hints);
        if (input)
            return true;
        Atom* protocols = nullptr;
        int count = 0;
        bool takeFocus = false;
        if (XGetWMProtocols(display_, w, &protocols, &count)) {
            takeFocus = std::find(protocols, protocols + count, wmTakeFocus_) != protocols + count;
            XFree(protocols);
        }
        return takeFocus;
    }

    // The root's _NET_SUPPORTING_WM_CHECK names a window that must carry the same property
    // pointing at itself. A value left behind on the root fails the second read, so the answer is
    // false.
    bool HasWindowManager()
    {
        const std::vector<unsigned long> check = Cardinals(root_, netSupportingWmCheck_, XA_WINDOW);
        if (check.empty() || check[0] == 0)
            return false;
        const std::vector<unsigned long> self
            = Cardinals(static_cast<Window>(check[0]), netSupportingWmCheck_, XA_WINDOW);
        return !self.empty() && self[0] == check[0];
    }

    // With a manager, the answer is _NET_ACTIVE_WINDOW on the root. Without one, the input focus
    // is used: None, PointerRoot and the root give 0. Otherwise the focus climbs to the root's
    // child, which ClientOf maps to its client.
    Window Foreground()
    {
        if (HasWindowManager()) {
            const std::vector<unsigned long> active = Cardinals(root_, netActiveWindow_, XA_WINDOW);
            return active.empty() ? 0 : static_cast<Window>(active[0]);
        }
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        if (focus == None || focus == PointerRoot || focus == root_)
            return 0;
        // The focus may rest on a child: climb to the top-level window.
        for (;;) {
            Window rootReturn = 0;
            Window parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            // If the tree cannot be read mid-climb, the answer is no window rather than a
            // half-climbed one.
            if (!XQueryTree(display_, focus, &rootReturn, &parent, &children, &count))
                return 0;
            if (children)
                XFree(children);
            if (parent == root_ || parent == 0)
                break;
            focus = parent;
        }
        return ClientOf(focus);
    }

    // The message names the target window but is sent to the root with substructure masks, because
    // that is where the window manager takes EWMH requests. At most five longs fit; every call
    // here passes five.
    void SendToRoot(Window w, Atom message, std::initializer_list<long> data)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = message;
        event.xclient.format = 32;
        int i = 0;
        for (long value : data)
            event.xclient.data.l[i++] = value;
        XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }

    // Hiding walks the top levels, skips windows already recorded or not shown, and withdraws
    // those whose _NET_WM_WINDOW_TYPE holds the type, recording each. Showing maps every recorded
    // window and empties the set. Repeating either is harmless: recorded windows are skipped, and
    // an empty set maps nothing.
    void SetTypeHidden(Atom type, std::set<Window>& hidden, bool hide)
    {
        ErrorTrap trap(display_);
        if (hide) {
            for (Window w : TopLevels()) {
                if (hidden.count(w) || !IsShown(w))
                    continue;
                const std::vector<unsigned long> types = Cardinals(w, netWmWindowType_, XA_ATOM);
                if (std::find(types.begin(), types.end(), type) == types.end())
                    continue;
                // Withdraw (unmap and tell the window manager), as ICCCM asks of a client.
                XWithdrawWindow(display_, w, DefaultScreen(display_));
                hidden.insert(w);
            }
        } else {
            for (Window w : hidden)
                XMapWindow(display_, w);
            hidden.clear();
        }
        // XFlush sends the queued requests without waiting for replies.
        XFlush(display_);
    }

    ::Display* display_;
    bool ownsDisplay_;
    Window root_;
    Atom wmState_, wmProtocols_, wmDeleteWindow_, wmTakeFocus_, utf8String_, netWmName_, netWmPid_,
        netActiveWindow_, netCloseWindow_, netSupportingWmCheck_, netWmWindowType_, typeDock_, typeDesktop_;
    std::set<Window> hiddenDocks_;
    std::set<Window> hiddenDesktops_;
};

} // namespace

// An empty name passes nullptr, so XOpenDisplay uses $DISPLAY.
std::unique_ptr<Desktop> OpenX11Desktop(const QString& displayName)
{
    const QByteArray name = displayName.toLocal8Bit();
    ::Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display)
        return nullptr;
    return std::make_unique<X11Desktop>(display, true);
}

std::unique_ptr<Desktop> NullDesktop() { return std::make_unique<NoWindowsDesktop>(false); }

// Built once, on the first call. On xcb with a shared connection, it is an X11Desktop that does
// not close that connection. Otherwise it is a desktop without windows, which asks the session
// only on real platforms.
Desktop& Desktop::System()
{
    static std::unique_ptr<Desktop> desktop = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("xcb")) {
            if (::Display* shared = SharedXConnection())
                return std::unique_ptr<Desktop>(std::make_unique<X11Desktop>(shared, false));
        }
        // Offscreen and minimal platforms are tests and tools: they must not reach the session.
        const bool session = !platform.isEmpty() && platform != QLatin1String("offscreen")
            && platform != QLatin1String("minimal");
        return std::unique_ptr<Desktop>(std::make_unique<NoWindowsDesktop>(session));
    }();
    return *desktop;
}

// Answers -1 when there is no bus address, the bus is not connected, the service is not
// registered, or neither object path replies. Each call blocks for up to 1000 ms.
int SessionScreenSaverActive()
{
    // Without an address the bus library would try to start a bus of its own.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return -1;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return -1;
    const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
    if (!bus.interface()->isServiceRegistered(service).value())
        return -1;
    for (const char* path : { "/org/freedesktop/ScreenSaver", "/ScreenSaver" }) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, QString::fromLatin1(path), service, QStringLiteral("GetActive"));
        const QDBusMessage reply = bus.call(call, QDBus::Block, 1000);
        // The first reply that carries an argument decides; an error or empty reply moves on to
        // the next path.
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            return reply.arguments().constFirst().toBool() ? 1 : 0;
    }
    return -1;
}

} // namespace platform
