// Timers with the designed platform's rules.
#include "Timer.h"

#include <algorithm>
#include <climits>

namespace platform {

int SecondsInterval(int seconds) { return std::clamp(seconds, 0, INT_MAX / 1000) * 1000; }

TTimer::TTimer(QObject* owner, int interval, bool enabled)
    : QObject(owner), interval_(interval), enabled_(enabled)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TTimer::OnTimer);
    Restart();
}

void TTimer::SetInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    Restart();
}

void TTimer::SetEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    Restart();
}

void TTimer::Fire()
{
    if (enabled_ && interval_ > 0)
        emit OnTimer();
}

void TTimer::Restart()
{
    timer_.stop();
    // A Qt timer with interval 0 would fire continuously; here it never fires.
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
}

} // namespace platform
