// The lines the programs write on standard error through Qt's warnings, collected while an
// instance lives (from any thread); they still reach standard error as well.
#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

class WarningLines {
public:
    WarningLines()
    {
        Current() = this;
        previous_ = qInstallMessageHandler(&Handle);
    }
    ~WarningLines()
    {
        qInstallMessageHandler(previous_);
        Current() = nullptr;
    }
    WarningLines(const WarningLines&) = delete;
    WarningLines& operator=(const WarningLines&) = delete;

    // The lines so far that contain text.
    QStringList Containing(const QString& text) const
    {
        QMutexLocker lock(&mutex_);
        return lines_.filter(text);
    }

private:
    static WarningLines*& Current()
    {
        static WarningLines* current = nullptr;
        return current;
    }
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (WarningLines* self = Current()) {
            if (type == QtWarningMsg) {
                QMutexLocker lock(&self->mutex_);
                self->lines_ << text;
            }
            if (self->previous_)
                self->previous_(type, context, text);
        }
    }

    mutable QMutex mutex_;
    QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace testsupport
