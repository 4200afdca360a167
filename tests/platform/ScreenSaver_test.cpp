// The session's screen-saver service over D-Bus, on a private bus with a mock service.
#include "platform/Desktop.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Replaces the mock's GetActive through dbusmock's AddMethod: no arguments, a boolean result, and
// a body setting ret to the given Python value; true only if dbus-send exits 0 within 10 s.
bool SetActive(const char* pythonValue)
{
    QProcess send;
    send.start("dbus-send",
        { "--session", "--dest=org.freedesktop.ScreenSaver", "--print-reply", "/org/freedesktop/ScreenSaver",
            "org.freedesktop.DBus.Mock.AddMethod", "string:", "string:GetActive", "string:", "string:b",
            QString("string:ret = %1").arg(pythonValue) });
    return send.waitForFinished(10000) && send.exitCode() == 0;
}

} // namespace

TEST(SessionScreenSaver, AnswersFromTheServiceWhenPresent)
{
    // With no session bus address, the answer must be -1, and no bus may be started to get one.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(platform::SessionScreenSaverActive(), -1) << "no bus: no answer, and no bus started";

    QProcess bus;
    // --print-address=1 writes the bus address to stdout; its first line is read below.
    bus.start("dbus-daemon", { "--session", "--nofork", "--print-address=1" });
    ASSERT_TRUE(bus.waitForReadyRead(10000));
    const QByteArray address = bus.readLine().trimmed();
    ASSERT_FALSE(address.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    EXPECT_EQ(platform::SessionScreenSaverActive(), -1) << "no screen-saver service on the bus";

    QProcess mock;
    mock.start("/usr/bin/python3",
        { "-m", "dbusmock", "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
            "org.freedesktop.ScreenSaver" });
    ASSERT_TRUE(mock.waitForStarted());
    QDeadlineTimer deadline(20000);
    bool added = false;
    // Retries every 100 ms for up to 20 s, as the mock takes time to claim its name on the bus.
    while (!(added = SetActive("True")) && !deadline.hasExpired())
        QThread::msleep(100);
    ASSERT_TRUE(added);
    EXPECT_EQ(platform::SessionScreenSaverActive(), 1);
    ASSERT_TRUE(SetActive("False"));
    EXPECT_EQ(platform::SessionScreenSaverActive(), 0);

    // Stops the mock and the bus and clears the address so later tests find no session bus.
    mock.kill();
    mock.waitForFinished();
    bus.kill();
    bus.waitForFinished();
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}
