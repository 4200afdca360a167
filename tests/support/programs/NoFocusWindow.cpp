// A stand-in game for the end-to-end tests: one window of one colour that takes no input focus
// (its hints say no input and it offers no focus protocol), as some small programs' windows do.
// It runs until it is ended. Usage: NoFocusWindow x y width height rrggbb
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s x y width height rrggbb\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: no display\n", argv[0]);
        return 1;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const auto width = static_cast<unsigned>(std::atoi(argv[3]));
    const auto height = static_cast<unsigned>(std::atoi(argv[4]));
    const unsigned long rgb = std::strtoul(argv[5], nullptr, 16);

    const int screen = DefaultScreen(display);
    XColor colour {};
    colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 0x101);
    colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 0x101);
    colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 0x101);
    XAllocColor(display, DefaultColormap(display, screen), &colour);

    XSetWindowAttributes attributes {};
    attributes.background_pixel = colour.pixel;
    const Window window = XCreateWindow(display, RootWindow(display, screen), x, y, width, height, 0,
        CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
    XStoreName(display, window, "No focus");

    XWMHints hints {};
    hints.flags = InputHint;
    hints.input = False;
    XSetWMHints(display, window, &hints);
    XSizeHints size {};
    size.flags = USPosition | USSize;
    size.x = x;
    size.y = y;
    size.width = static_cast<int>(width);
    size.height = static_cast<int>(height);
    XSetWMNormalHints(display, window, &size);
    Atom close = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &close, 1);

    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == close)
            break;
    }
    XCloseDisplay(display);
    return 0;
}
