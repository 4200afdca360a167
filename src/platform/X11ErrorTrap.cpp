// The Xlib error trap.
#include "X11ErrorTrap.h"

namespace platform {
namespace {

int trappedErrors = 0;

int TrapError(::Display*, XErrorEvent*)
{
    ++trappedErrors;
    return 0;
}

} // namespace

X11ErrorTrap::X11ErrorTrap(::Display* display) : display_(display)
{
    // Errors of earlier requests are flushed to the previous handler first, so only this scope's
    // errors are counted.
    XSync(display_, False);
    trappedErrors = 0;
    previous_ = XSetErrorHandler(TrapError);
}

X11ErrorTrap::~X11ErrorTrap()
{
    XSync(display_, False);
    XSetErrorHandler(previous_);
}

bool X11ErrorTrap::failed()
{
    // Sync first so replies to requests still in flight are counted before answering.
    XSync(display_, False);
    return trappedErrors != 0;
}

} // namespace platform
