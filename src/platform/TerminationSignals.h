// SIGTERM, SIGINT and SIGHUP turned into a Qt signal, so the program can leave through its normal
// close (and give the desktop back) instead of dying where it stands.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Installs the handlers; one object per process.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void Requested(int signalNumber);

private:
    void Read();

    QSocketNotifier* notifier_;
};

} // namespace platform
