// The base of the system's own errors: a user-visible message, shown by the default error dialog
// when no handler catches it.
#pragma once

#include <QString>
#include <exception>

namespace platform {

class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : message_(std::move(message)), utf8_(message_.toUtf8())
    {
    }
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A refused write of an INI file.
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

} // namespace platform
