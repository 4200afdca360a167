// Failures that the programs pass over without a box (a game that does not start, a picture or
// video that cannot be shown, an error met while already handling another) still leave one line
// on standard error, in one form, so that whoever looks after the machine can find them.
#pragma once

#include <QString>
#include <exception>

namespace platform {

// Writes "<program>: <what>: <reason>" as one line on standard error; line breaks inside become
// blanks. <program> is the running executable's file name.
void ReportFailure(const QString& what, const QString& reason);
// The same with the error's own text (ExceptionMessage); any other error reads "Unknown error".
void ReportFailure(const QString& what, const std::exception& error);
void ReportFailure(const QString& what, const std::exception_ptr& error);

} // namespace platform
