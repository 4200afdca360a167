// Power through systemd-logind over D-Bus: every call waits for logind's reply and judges by it.
#include "Power.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <atomic>

namespace platform {

namespace {

// The logind manager object that every call and the PrepareForSleep subscription below address;
// service, path and interface together name it.
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

// logind answers at once; a bus that hangs must not hold the front end for long.
constexpr int kReplyTimeoutMs = 5000;

} // namespace

// sleepDelay holds the descriptor logind hands out for a delay inhibitor; logind postpones a sleep
// while such a descriptor stays open, so an invalid value means no lock is held.
struct LogindPower::Impl {
    QDBusConnection bus;
    QString privateName; // set for a connection of our own, closed with us
    QDBusUnixFileDescriptor sleepDelay;
};

LogindPower::LogindPower(QObject* parent)
    : Power(parent)
    , d_(std::make_unique<Impl>(Impl { QDBusConnection::systemBus(), {}, {} }))
{
    watchSleep();
}

// Each instance opens a connection of its own, named from a process-wide counter so that no two
// share a name; privateName is what the destructor closes. Example: the second such instance is
// named "platform-power-2".
LogindPower::LogindPower(const QString& busAddress, QObject* parent)
    : Power(parent)
{
    static std::atomic<int> connections { 0 };
    const QString name = QStringLiteral("platform-power-%1").arg(++connections);
    d_ = std::make_unique<Impl>(Impl { QDBusConnection::connectToBus(busAddress, name), name, {} });
    watchSleep();
}

LogindPower::~LogindPower()
{
    // Unsubscribing first stops PrepareForSleep from reaching this object while it is torn down;
    // only a connected bus ever had a subscription.
    if (d_->bus.isConnected())
        d_->bus.disconnect(kService, kPath, kManager, QStringLiteral("PrepareForSleep"), this,
            SLOT(onPrepareForSleep(bool)));
    d_->sleepDelay = QDBusUnixFileDescriptor();
    if (!d_->privateName.isEmpty()) {
        // The handle here is emptied before the named connection is disconnected, so this object
        // no longer uses it when it closes.
        d_->bus = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(d_->privateName);
    }
}

void LogindPower::watchSleep()
{
    if (!d_->bus.isConnected())
        return;
    // Subscribing comes before taking the lock: a lock with no listener would have nothing to
    // release it, and a sleep would wait out logind's maximum delay.
    d_->bus.connect(
        kService, kPath, kManager, QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)));
    takeSleepDelay();
}

bool LogindPower::HoldsSleepDelay() const { return d_->sleepDelay.isValid(); }

// "challenge" means a polkit agent may ask the user; the requests are interactive, so it counts.
bool LogindPower::isAllowed(const QString& method)
{
    if (!d_->bus.isConnected())
        return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kManager, method);
    const QDBusReply<QString> reply = d_->bus.call(call, QDBus::Block, kReplyTimeoutMs);
    // Any other answer, an error or a timeout counts as not allowed.
    return reply.isValid() && (reply.value() == "yes" || reply.value() == "challenge");
}

bool LogindPower::CanPowerOff() { return isAllowed(QStringLiteral("CanPowerOff")); }
bool LogindPower::CanReboot() { return isAllowed(QStringLiteral("CanReboot")); }
bool LogindPower::CanSuspend() { return isAllowed(QStringLiteral("CanSuspend")); }
bool LogindPower::CanHibernate() { return isAllowed(QStringLiteral("CanHibernate")); }

Power::Result LogindPower::request(const QString& method)
{
    Result result;
    if (!d_->bus.isConnected()) {
        result.error = QStringLiteral("The system bus is not available.");
        return result;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kManager, method);
    call << true; // interactive: let a polkit agent ask where the policy wants it
    const QDBusMessage reply = d_->bus.call(call, QDBus::Block, kReplyTimeoutMs);
    // A normal reply means logind accepted the request; the error text prefers the message, then
    // the error name, then a fixed sentence when both are empty.
    if (reply.type() == QDBusMessage::ReplyMessage) {
        result.ok = true;
    } else {
        result.error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
        if (result.error.isEmpty())
            result.error = QStringLiteral("No reply from the login manager.");
    }
    return result;
}

Power::Result LogindPower::PowerOff() { return request(QStringLiteral("PowerOff")); }
Power::Result LogindPower::Halt() { return request(QStringLiteral("Halt")); }
Power::Result LogindPower::Reboot() { return request(QStringLiteral("Reboot")); }
Power::Result LogindPower::Suspend() { return request(QStringLiteral("Suspend")); }
Power::Result LogindPower::Hibernate() { return request(QStringLiteral("Hibernate")); }

void LogindPower::takeSleepDelay()
{
    if (d_->sleepDelay.isValid())
        return;
    // Inhibit answers with a file descriptor, so a connection that cannot pass descriptors could
    // never hold the lock and is not asked.
    if (!(d_->bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing))
        return;
    QString who = QCoreApplication::applicationName();
    if (who.isEmpty())
        who = QStringLiteral("Kalvo");
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("Inhibit"));
    // The arguments are what is inhibited, who inhibits, why, and the mode; "delay" only postpones
    // a sleep rather than blocking it.
    call << QStringLiteral("sleep") << who << QStringLiteral("Pause playback before sleep")
         << QStringLiteral("delay");
    const QDBusReply<QDBusUnixFileDescriptor> reply = d_->bus.call(call, QDBus::Block, kReplyTimeoutMs);
    // Only a valid descriptor is kept, so a refused or failed call leaves HoldsSleepDelay false,
    // and the next wake tries again.
    if (reply.isValid() && reply.value().isValid())
        d_->sleepDelay = reply.value();
}

void LogindPower::onPrepareForSleep(bool start)
{
    if (start) {
        // Handlers connected directly run inside this emit, so they finish before the descriptor
        // below is closed.
        emit Suspending();
        // Closing our copy of the descriptor lets the sleep go ahead.
        d_->sleepDelay = QDBusUnixFileDescriptor();
    } else {
        // The lock is taken again before Resumed is emitted, so it is already held for the next
        // sleep when those handlers run.
        takeSleepDelay();
        emit Resumed();
    }
}

} // namespace platform
