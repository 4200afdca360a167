// A timer with the designed platform's rules: an interval of 0 never fires, switching it off and
// on again restarts the countdown, and a new interval restarts a running timer.
#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

// Seconds read from a file as a timer interval in milliseconds: a count below 0 gives 0 (the timer
// never fires), one beyond what an interval holds gives the longest interval.
int SecondsInterval(int seconds);

class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject* owner = nullptr, int interval = 1000, bool enabled = false);

    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // Whether the timer is counting down now (enabled with an interval above 0).
    bool Running() const { return timer_.isActive(); }
    // Delivers one tick at once, as the countdown would, when the timer is enabled (tests).
    void Fire();

signals:
    void OnTimer();

private:
    void Restart();

    QTimer timer_;
    int interval_;
    bool enabled_;
};

} // namespace platform
