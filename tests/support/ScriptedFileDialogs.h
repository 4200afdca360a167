// An open/folder/colour dialog service for tests: records every request and answers from a script.
#pragma once

#include "platform/FileDialogs.h"

#include <QList>

namespace testsupport {

class ScriptedFileDialogs : public platform::FileDialogs {
public:
    QString OpenFileName(const platform::OpenFileRequest& request) override
    {
        openRequests.append(request);
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    QString ExistingFolder(const QString& title, const QString& initialFolder, QWidget*) override
    {
        folderRequests.append({ title, initialFolder });
        return folders.isEmpty() ? QString() : folders.takeFirst();
    }
    std::optional<QColor> Color(const QColor& initial, QWidget*) override
    {
        colorRequests.append(initial);
        return colors.isEmpty() ? std::nullopt : colors.takeFirst();
    }

    QList<platform::OpenFileRequest> openRequests;
    QList<QPair<QString, QString>> folderRequests; // title, initial folder
    QList<QColor> colorRequests;                   // the colour each dialog started on
    // Answers, taken in order; an empty list cancels.
    QStringList files;
    QStringList folders;
    QList<std::optional<QColor>> colors;
};

} // namespace testsupport
