// Power through logind, against python3-dbusmock on a private bus: the sleep signals with their
// delay lock, what the system allows, and requests judged by logind's reply.
#include "platform/Power.h"
#include "support/LogindMock.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::LogindPower;
using testsupport::LogindMock;

namespace {

// Waits (generously, for slow machines) until the condition holds, handling events meanwhile.
template <typename Condition> bool WaitUntil(Condition condition)
{
    // Polls every 10 ms for up to 20000 ms; qWait handles events meanwhile, so D-Bus replies and
    // signals for this thread are delivered while waiting.
    const QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Field 0 of an inhibitor entry is read as what it blocks and field 3 as its mode; value() gives
// an empty string for short entries, which then just don't match.
bool HoldsDelayLock(const QList<QStringList>& inhibitors)
{
    for (const QStringList& i : inhibitors)
        if (i.value(0) == "sleep" && i.value(3) == "delay")
            return true;
    return false;
}

class PowerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skips rather than fails where no dbus-daemon exists; otherwise the mock must start, with
        // its error shown if it does not.
        if (!LogindMock::DaemonAvailable())
            GTEST_SKIP() << "dbus-daemon is not installed";
        QString error;
        ASSERT_TRUE(mock.Start(&error)) << error.toStdString();
    }
    LogindMock mock;
};

} // namespace

TEST_F(PowerTest, SuspendingComesBeforeSleepWhileTheDelayLockHoldsAndResumedAfterWaking)
{
    LogindPower power(mock.Address());
    // The lock is held as soon as the object is built, but the mock may list it only later, hence
    // the wait.
    ASSERT_TRUE(power.HoldsSleepDelay());
    ASSERT_TRUE(WaitUntil([&] { return HoldsDelayLock(mock.Inhibitors()); }));

    QSignalSpy resumed(&power, &platform::Power::Resumed);
    int suspending = 0;
    bool lockedDuringHandler = false;
    // Records whether the lock is still held while the handler runs: the system must not sleep
    // before Suspending's handlers return.
    QObject::connect(&power, &platform::Power::Suspending, [&] {
        ++suspending;
        lockedDuringHandler = HoldsDelayLock(mock.Inhibitors());
    });

    // Two rounds show the lock is taken again after waking and the whole cycle repeats; in round 1
    // suspending must reach 2 and resumed 2.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(mock.EmitPrepareForSleep(true));
        ASSERT_TRUE(WaitUntil([&] { return suspending == round + 1; }));
        EXPECT_TRUE(lockedDuringHandler) << "the system must wait for the handlers";
        EXPECT_FALSE(power.HoldsSleepDelay());
        EXPECT_TRUE(WaitUntil([&] { return !HoldsDelayLock(mock.Inhibitors()); })) << "released after them";
        // Resumed must not fire on going to sleep, only after PrepareForSleep(false).
        EXPECT_EQ(resumed.count(), round);

        ASSERT_TRUE(mock.EmitPrepareForSleep(false));
        ASSERT_TRUE(WaitUntil([&] { return resumed.count() == round + 1; }));
        EXPECT_EQ(suspending, round + 1);
        EXPECT_TRUE(power.HoldsSleepDelay()) << "taken again for the next sleep";
        EXPECT_TRUE(HoldsDelayLock(mock.Inhibitors()));
    }
}

// The inner scope destroys the object; its release of the lock must reach the mock.
TEST_F(PowerTest, ClosingReleasesTheDelayLock)
{
    {
        LogindPower power(mock.Address());
        ASSERT_TRUE(WaitUntil([&] { return HoldsDelayLock(mock.Inhibitors()); }));
    }
    EXPECT_TRUE(WaitUntil([&] { return !HoldsDelayLock(mock.Inhibitors()); }));
}

TEST_F(PowerTest, AllowedOnlyWhenLogindSaysSo)
{
    const struct {
        const char* answer;
        bool allowed;
    } cases[] = { { "yes", true }, { "challenge", true }, { "no", false }, { "na", false }, { "", false } };
    LogindPower power(mock.Address());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each question's method is replaced by one taking no arguments and returning the case's
        // string.
        for (const char* method : { "CanPowerOff", "CanReboot", "CanSuspend", "CanHibernate" })
            ASSERT_TRUE(mock.SetMethod(method, "", "s", QStringLiteral("ret = '%1'").arg(c.answer)));
        EXPECT_EQ(power.CanPowerOff(), c.allowed);
        EXPECT_EQ(power.CanReboot(), c.allowed);
        EXPECT_EQ(power.CanSuspend(), c.allowed);
        EXPECT_EQ(power.CanHibernate(), c.allowed);
    }
    // Only CanSuspend says no: each question asks its own method.
    for (const char* method : { "CanPowerOff", "CanReboot", "CanHibernate" })
        ASSERT_TRUE(mock.SetMethod(method, "", "s", "ret = 'yes'"));
    ASSERT_TRUE(mock.SetMethod("CanSuspend", "", "s", "ret = 'no'"));
    EXPECT_TRUE(power.CanPowerOff());
    EXPECT_TRUE(power.CanReboot());
    EXPECT_FALSE(power.CanSuspend());
    EXPECT_TRUE(power.CanHibernate());
    // An error instead of an answer.
    ASSERT_TRUE(mock.SetMethod(
        "CanHibernate", "", "s", "raise dbus.exceptions.DBusException('no', name='org.example.Failed')"));
    // A D-Bus error in place of an answer counts as not allowed.
    EXPECT_FALSE(power.CanHibernate());
}

TEST_F(PowerTest, RequestsReachLogindAndItsRefusalIsReported)
{
    // The template has no Halt; logind's takes the same argument.
    ASSERT_TRUE(mock.SetMethod("Halt", "b", "", ""));
    LogindPower power(mock.Address());
    using Request = platform::Power::Result (LogindPower::*)();
    const struct {
        const char* method;
        Request request;
    } requests[] = { { "PowerOff", &LogindPower::PowerOff }, { "Halt", &LogindPower::Halt },
        { "Reboot", &LogindPower::Reboot },
        { "Suspend", &LogindPower::Suspend }, { "Hibernate", &LogindPower::Hibernate } };
    // Each request is made twice: first accepted, then with its method replaced by one raising
    // AccessDenied; ClearCalls keeps the call count to this request alone.
    for (const auto& r : requests) {
        SCOPED_TRACE(r.method);
        ASSERT_TRUE(mock.ClearCalls());
        const platform::Power::Result accepted = (power.*r.request)();
        EXPECT_TRUE(accepted.ok) << accepted.error.toStdString();
        EXPECT_TRUE(accepted.error.isEmpty());
        const QList<QVariantList> calls = mock.MethodCalls(r.method);
        ASSERT_EQ(calls.size(), 1);
        // The one boolean argument must be true, logind's interactive flag.
        EXPECT_EQ(calls[0], QVariantList { true }) << "asked interactively";

        ASSERT_TRUE(mock.SetMethod(r.method, "b", "",
            "raise dbus.exceptions.DBusException('Access denied by policy', "
            "name='org.freedesktop.DBus.Error.AccessDenied')"));
        const platform::Power::Result refused = (power.*r.request)();
        EXPECT_FALSE(refused.ok);
        // logind's error text must reach Result.error.
        EXPECT_TRUE(refused.error.contains("Access denied by policy")) << refused.error.toStdString();
    }
}

TEST(PowerWithoutLogind, ABusWithoutLogindAllowsNothingAndRefusesEverything)
{
    if (!LogindMock::DaemonAvailable())
        GTEST_SKIP() << "dbus-daemon is not installed";
    LogindMock bus;
    QString error;
    ASSERT_TRUE(bus.StartBusOnly(&error)) << error.toStdString();
    // On a bus with no logind, the lock cannot be taken, every question is false and every request
    // fails with a non-empty error.
    LogindPower power(bus.Address());
    EXPECT_FALSE(power.HoldsSleepDelay());
    EXPECT_FALSE(power.CanPowerOff() || power.CanReboot() || power.CanSuspend() || power.CanHibernate());
    for (const platform::Power::Result& r :
        { power.PowerOff(), power.Halt(), power.Reboot(), power.Suspend(), power.Hibernate() }) {
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
    }
}

// A machine without any system bus: the front end runs on, nothing happens.
TEST(PowerWithoutBus, NothingIsAllowedAndNothingCrashes)
{
    // The variable is process wide, so it is saved here and restored at the end.
    const QByteArray old = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    // Points the default system bus at a path that does not exist, so the default-built object
    // fails to connect as the other two do.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kalvo-test-bus");
    {
        LogindPower systemBus;
        LogindPower unreachable(QStringLiteral("unix:path=/nonexistent/kalvo-test-bus"));
        LogindPower malformed(QStringLiteral("not an address"));
        for (LogindPower* power : { &systemBus, &unreachable, &malformed }) {
            QSignalSpy suspending(power, &platform::Power::Suspending);
            EXPECT_FALSE(power->HoldsSleepDelay());
            EXPECT_FALSE(
                power->CanPowerOff() || power->CanReboot() || power->CanSuspend() || power->CanHibernate());
            for (const platform::Power::Result& r :
                { power->PowerOff(), power->Halt(), power->Reboot(), power->Suspend(), power->Hibernate() }) {
                EXPECT_FALSE(r.ok);
                EXPECT_FALSE(r.error.isEmpty());
            }
            // Lets any queued signal arrive before checking that none was sent.
            QTest::qWait(1);
            EXPECT_EQ(suspending.count(), 0);
        }
    }
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", old);
}
