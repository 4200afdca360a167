// A left-button press and release inside a control make a click, as the designed controls count
// them; a release outside the control is none.
#pragma once

#include <QMouseEvent>
#include <QRect>

namespace platform {

class ClickTracker {
public:
    void Press(const QMouseEvent& event) { pressed_ = event.button() == Qt::LeftButton; }
    // Whether the release completes a click inside rect.
    bool Release(const QMouseEvent& event, const QRect& rect)
    {
        const bool click = pressed_ && event.button() == Qt::LeftButton && rect.contains(event.position().toPoint());
        pressed_ = false;
        return click;
    }

private:
    bool pressed_ = false;
};

} // namespace platform
