// The logind stand-in: dbus-daemon with a permissive configuration and python3-dbusmock.
#include "LogindMock.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <atomic>

namespace testsupport {

namespace {

// The login1 service name, object path and manager interface, and the control interface that
// python3-dbusmock adds to its objects.
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");
// Debian's interpreter: the first python3 on the PATH may not see Debian's packages.
const QString kPython = QStringLiteral("/usr/bin/python3");
// Limit for both the daemon to print its address and the mock to answer.
constexpr int kStartMs = 30000;

// Listens on a socket path filled in for %1 and lets any user own any name and send or receive
// every message type, so the mock can claim the login1 name with no system policy in the way.
const char kBusConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
)";

} // namespace

LogindMock::LogindMock()
{
    // Each instance gets its own Qt connection name, "logind-mock-1", then "logind-mock-2", so two
    // mocks in one process never share a named connection.
    static std::atomic<int> count { 0 };
    connectionName_ = QStringLiteral("logind-mock-%1").arg(++count);
}

LogindMock::~LogindMock()
{
    // The connection is dropped before the processes stop.
    QDBusConnection::disconnectFromBus(connectionName_);
    stop(mock_);
    stop(daemon_);
    // address_ is set only once the daemon printed an address, which is before the environment
    // variable was overwritten, so the earlier value is put back or removed only in that case.
    if (!address_.isEmpty()) {
        if (hadSystemBus_)
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", oldSystemBus_);
        else
            qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
}

// Sends a terminate request and waits up to 5 s; if the process is still running it is killed and
// waited on for another 5 s.
void LogindMock::stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Looks only for the dbus-daemon executable on the PATH.
bool LogindMock::DaemonAvailable() { return !QStandardPaths::findExecutable("dbus-daemon").isEmpty(); }

// Runs dbus-daemon in the foreground with its config in the temporary folder and its socket at
// "bus" inside it, and reads the bus address from the first line it prints.
bool LogindMock::startDaemon(QString* error)
{
    const QString config
        = folder_.write("bus.conf", QString::fromLatin1(kBusConfig).arg(folder_.path("bus")).toUtf8());
    daemon_.setProgram("dbus-daemon");
    daemon_.setArguments({ "--config-file=" + config, "--nofork", "--nopidfile", "--print-address" });
    daemon_.setProcessChannelMode(QProcess::SeparateChannels);
    daemon_.start();
    const QDeadlineTimer deadline(kStartMs);
    // Polls in 100 ms steps until a whole line is ready, the daemon has exited, or the deadline
    // passes.
    while (!daemon_.canReadLine() && daemon_.state() != QProcess::NotRunning && !deadline.hasExpired())
        daemon_.waitForReadyRead(100);
    // An empty trimmed line means no address was printed, so the daemon's error output becomes the
    // reason.
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address_.isEmpty()) {
        *error = "dbus-daemon did not start: " + QString::fromUtf8(daemon_.readAllStandardError());
        return false;
    }
    // The current value is saved before being overwritten so the destructor can restore it.
    hadSystemBus_ = qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS");
    oldSystemBus_ = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address_.toUtf8());
    // Every later control call goes through this named connection.
    const QDBusConnection bus = QDBusConnection::connectToBus(address_, connectionName_);
    if (!bus.isConnected()) {
        *error = "cannot connect to the private bus: " + bus.lastError().message();
        return false;
    }
    return true;
}

bool LogindMock::StartBusOnly(QString* error) { return startDaemon(error); }

bool LogindMock::Start(QString* error, const QString& parametersJson)
{
    if (!startDaemon(error))
        return false;
    // With --system the mock uses DBUS_SYSTEM_BUS_ADDRESS, which is also set in the child's
    // environment to the private bus.
    QStringList args { "-m", "dbusmock", "--system", "--template", "logind" };
    if (!parametersJson.isEmpty())
        args << "--parameters" << parametersJson;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", address_);
    mock_.setProcessEnvironment(env);
    // The mock's error output goes to the test's own error stream; its standard output is
    // discarded.
    mock_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mock_.setStandardOutputFile(QProcess::nullDevice());
    mock_.start(kPython, args);

    // The name is taken before the template is loaded; its properties come last.
    const QDBusConnection bus(connectionName_);
    // Get on the manager's PreparingForSleep property is the readiness probe: a reply proves the
    // template's properties exist, not only the name.
    QDBusMessage get
        = QDBusMessage::createMethodCall(kService, kPath, "org.freedesktop.DBus.Properties", "Get");
    get << kManager << QStringLiteral("PreparingForSleep");
    const QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired()) {
        // A mock that has exited ends the wait at once instead of running out the 30 s.
        if (mock_.state() == QProcess::NotRunning) {
            *error = "python3-dbusmock ended: " + mock_.errorString();
            return false;
        }
        // Each probe can block up to 2 s; failed probes are retried 20 ms apart.
        if (bus.interface()->isServiceRegistered(kService)
            && bus.call(get, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage)
            return true;
        QThread::msleep(20);
    }
    *error = "python3-dbusmock did not answer";
    return false;
}

bool LogindMock::EmitPrepareForSleep(bool start)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kMock, "EmitSignal");
    call << kManager << QStringLiteral("PrepareForSleep") << QStringLiteral("b")
         << QVariant::fromValue(QVariantList { QVariant::fromValue(QDBusVariant(start)) });
    // True only for a reply; an error reply or a timeout gives false.
    return QDBusConnection(connectionName_).call(call).type() == QDBusMessage::ReplyMessage;
}

// ListInhibitors answers an array of six-field structures; the uid and pid are read to move past
// them but left out of the result.
QList<QStringList> LogindMock::Inhibitors()
{
    QList<QStringList> list;
    const QDBusMessage reply
        = QDBusConnection(connectionName_)
              .call(QDBusMessage::createMethodCall(kService, kPath, kManager, "ListInhibitors"));
    // A failed call or a reply with no arguments gives an empty list, the same as no inhibitors.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return list;
    const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        QString what, who, why, mode;
        uint uid = 0, pid = 0;
        arg.beginStructure();
        // All six fields must be read in order so endStructure lands at the structure's end.
        arg >> what >> who >> why >> mode >> uid >> pid;
        arg.endStructure();
        list.append({ what, who, why, mode });
    }
    arg.endArray();
    return list;
}

bool LogindMock::SetMethod(
    const QString& name, const QString& inSig, const QString& outSig, const QString& code)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kMock, "AddMethod");
    // AddMethod takes the interface, method name, input and output signatures, and the Python
    // body.
    call << kManager << name << inSig << outSig << code;
    return QDBusConnection(connectionName_).call(call).type() == QDBusMessage::ReplyMessage;
}

// GetMethodCalls answers one (timestamp, arguments) pair per call in the order recorded; the
// timestamp is dropped, so the list's size is the call count.
QList<QVariantList> LogindMock::MethodCalls(const QString& name)
{
    QList<QVariantList> calls;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kMock, "GetMethodCalls");
    call << name;
    const QDBusMessage reply = QDBusConnection(connectionName_).call(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return calls;
    const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        qulonglong timestamp = 0;
        QVariantList args;
        arg.beginStructure();
        arg >> timestamp >> args;
        arg.endStructure();
        calls.append(args);
    }
    arg.endArray();
    return calls;
}

// Empties the call history that MethodCalls reads.
bool LogindMock::ClearCalls()
{
    return QDBusConnection(connectionName_)
               .call(QDBusMessage::createMethodCall(kService, kPath, kMock, "ClearCalls"))
               .type()
        == QDBusMessage::ReplyMessage;
}

} // namespace testsupport
