// Power: whether the system allows power-off, reboot, standby and hibernation, asking for them
// (and for a halt), and the signals around a system sleep (before it, and after waking).
#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace platform {

class Power : public QObject {
    Q_OBJECT
public:
    // The system's answer to a request; error holds its text when it refused or did not answer.
    struct Result {
        bool ok = false;
        QString error;
        explicit operator bool() const { return ok; }
    };

    using QObject::QObject;

    virtual bool CanPowerOff() = 0;
    virtual bool CanReboot() = 0;
    virtual bool CanSuspend() = 0;
    virtual bool CanHibernate() = 0;

    // Each returns once the system has accepted or refused the request.
    virtual Result PowerOff() = 0;
    // Stops the system without switching the power off, where power-off is not allowed.
    virtual Result Halt() = 0;
    virtual Result Reboot() = 0;
    virtual Result Suspend() = 0;
    virtual Result Hibernate() = 0;

signals:
    // The system is about to sleep: handlers run before it goes (and may pause playback).
    void Suspending();
    // The system has woken up.
    void Resumed();
};

// The real power control through systemd-logind on the system bus. It holds a delay inhibitor
// for sleep, so Suspending is delivered, and its handlers have run, before the system sleeps;
// the lock is released right after them and taken again on waking. Without a connected bus
// (or without logind on it) nothing is allowed, every request fails with its reason, and no
// signal comes.
class LogindPower final : public Power {
    Q_OBJECT
public:
    // On the system bus.
    explicit LogindPower(QObject* parent = nullptr);
    // On the bus at a D-Bus address ("unix:path=..."), where logind or a stand-in answers.
    explicit LogindPower(const QString& busAddress, QObject* parent = nullptr);
    ~LogindPower() override;

    bool CanPowerOff() override;
    bool CanReboot() override;
    bool CanSuspend() override;
    bool CanHibernate() override;
    Result PowerOff() override;
    Result Halt() override;
    Result Reboot() override;
    Result Suspend() override;
    Result Hibernate() override;

    // Whether the delay inhibitor for sleep is held now.
    bool HoldsSleepDelay() const;

private slots:
    void onPrepareForSleep(bool start);

private:
    struct Impl;
    void watchSleep();
    bool isAllowed(const QString& method);
    Result request(const QString& method);
    void takeSleepDelay();

    std::unique_ptr<Impl> d_;
};

} // namespace platform
