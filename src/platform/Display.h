// The display's resolution: read the primary output's current size and change it (XRandR),
// behind a small interface so tests can fake the change. Without an X display the size is the
// primary screen's as Qt knows it and every change fails.
#pragma once

#include <QSize>
#include <QString>
#include <memory>

namespace platform {

class Display {
public:
    // Result codes of SetResolution, the system's codes for a display change.
    enum Result : int {
        ChangeSuccessful = 0,
        ChangeFailed = -1, // no display, or the server refused the change
        ChangeBadMode = -2, // no mode of that size on the primary output
        ChangeBadParam = -5 // a width or height below 1
    };

    virtual ~Display() = default;

    // The current size of the primary output, read afresh; an empty size when unknown.
    virtual QSize CurrentResolution() = 0;

    // Switches the primary output to a mode of width x height (refresh rate as close as possible
    // to the current one). The same size as now is a success without any change.
    virtual int SetResolution(int width, int height) = 0;

    // X11 when the program runs on an X display, otherwise one that cannot change anything.
    static Display& System();
};

std::unique_ptr<Display> OpenXRandRDisplay(const QString& displayName = {});

} // namespace platform
