// A temporary folder for one test, with helpers to lay out files by relative path.
#pragma once

#include "Printers.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TestFolder {
public:
    TestFolder();

    // The folder's path with a trailing "/".
    QString path() const;
    QString path(const QString& relative) const;

    // Writes bytes to a file below the folder, creating the folders on the way.
    QString write(const QString& relative, const QByteArray& bytes) const;
    QString makeFolder(const QString& relative) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

} // namespace testsupport
