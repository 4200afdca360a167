// One line on standard error per failure that shows no box.
#include "FailureReport.h"

#include "Application.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

void ReportFailure(const QString& what, const QString& reason)
{
    QString line = what + QStringLiteral(": ") + reason;
    // Breaks become blanks so one failure stays one line. The program's file name is added only
    // while a QCoreApplication exists, since the file path is read from it.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    if (QCoreApplication::instance())
        line.prepend(QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(": "));
    qWarning("%s", qPrintable(line));
}

void ReportFailure(const QString& what, const std::exception& error) { ReportFailure(what, ExceptionMessage(error)); }

void ReportFailure(const QString& what, const std::exception_ptr& error)
{
    // Rethrown to get back the error's type; a null pointer reports nothing.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        ReportFailure(what, e);
    } catch (...) {
        ReportFailure(what, QStringLiteral("Unknown error"));
    }
}

} // namespace platform
