// The open, folder and colour dialogs behind a small interface, so windows ask through a service
// their creator gives them and tests answer with a script.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

struct OpenFileRequest {
    QString title;
    QString initialPath; // a file or a folder to start in; empty: the current folder
    // Filters as the designed platform writes them: "Description|patterns|Description|patterns",
    // patterns separated by ";".
    QString filter;
    int filterIndex = 1; // the filter chosen first, from 1
    QWidget* owner = nullptr;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file, or an empty text when the dialog was cancelled.
    virtual QString OpenFileName(const OpenFileRequest& request) = 0;
    // The chosen folder, or an empty text when the dialog was cancelled.
    virtual QString ExistingFolder(const QString& title, const QString& initialFolder, QWidget* owner) = 0;
    // The chosen colour, or nothing when the dialog was cancelled.
    virtual std::optional<QColor> Color(const QColor& initial, QWidget* owner) = 0;
};

// The desktop's own dialogs (through Qt's platform dialogs where the desktop offers them).
class QtFileDialogs : public FileDialogs {
public:
    QString OpenFileName(const OpenFileRequest& request) override;
    QString ExistingFolder(const QString& title, const QString& initialFolder, QWidget* owner) override;
    std::optional<QColor> Color(const QColor& initial, QWidget* owner) override;
};

// One process-wide set of the desktop's dialogs, for controls whose owner gives none.
FileDialogs& DesktopFileDialogs();

// A designed filter text as Qt name filters: "All files (*.*)|*.*" gives "All files (*)" ("*.*" also
// takes names without an extension), "PNG (*.png)|*.png" gives "PNG (*.png *.PNG)".
QStringList NameFilters(const QString& filter);

} // namespace platform
