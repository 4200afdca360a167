// A private D-Bus daemon with python3-dbusmock's logind template on it, for tests of the power
// actions and of sleep and wake-up without ever reaching the machine's own logind.
#pragma once

#include "TestFolder.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace testsupport {

class LogindMock {
public:
    LogindMock();
    ~LogindMock();
    LogindMock(const LogindMock&) = delete;
    LogindMock& operator=(const LogindMock&) = delete;

    // Whether a dbus-daemon exists to run the bus on (tests skip without one).
    static bool DaemonAvailable();

    // Starts the bus and the mock and waits until the mock answers; points DBUS_SYSTEM_BUS_ADDRESS
    // of this process at the bus (restored when the mock ends). parametersJson goes to the
    // template (for example {"CanSuspend": "no"}). False with the reason in *error.
    bool Start(QString* error, const QString& parametersJson = {});
    // Starts the bus alone, with no logind on it.
    bool StartBusOnly(QString* error);

    const QString& Address() const { return address_; }

    // Control of the mock, each waiting for its reply.
    bool EmitPrepareForSleep(bool start);
    // The inhibitors logind holds: what, who, why, mode.
    QList<QStringList> Inhibitors();
    // Adds or replaces a method of the manager; code is Python run by the mock ("ret = ...").
    bool SetMethod(const QString& name, const QString& inSig, const QString& outSig, const QString& code);
    // The arguments of every call of a manager method since the last ClearCalls.
    QList<QVariantList> MethodCalls(const QString& name);
    bool ClearCalls();

private:
    bool startDaemon(QString* error);
    static void stop(QProcess& process);

    TestFolder folder_;
    QProcess daemon_;
    QProcess mock_;
    QString address_;
    QString connectionName_;
    QByteArray oldSystemBus_;
    bool hadSystemBus_ = false;
};

} // namespace testsupport
