// The file-name and folder edits: a text field with a browse button at its end that opens the
// desktop's open or folder dialog and puts the chosen path into the field.
#pragma once

#include "FileDialogs.h"

#include <QLineEdit>

class QAction;

namespace platform {

class TBrowseEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TBrowseEdit(QWidget* parent = nullptr);

    // The dialogs the button opens; the desktop's until set.
    void SetDialogs(FileDialogs* dialogs) { dialogs_ = dialogs; }
    QString DialogTitle() const { return title_; }
    void SetDialogTitle(const QString& title) { title_ = title; }
    QAction* BrowseAction() const { return browse_; }

    // Opens the dialog as the button does; a chosen path replaces the text and reports Chosen.
    void Browse();

signals:
    // After the dialog closed: the chosen path, empty when it was cancelled.
    void AfterDialog(const QString& chosen);
    // The focus left the field.
    void Exited();

protected:
    virtual QString RunDialog(FileDialogs& dialogs) = 0;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FileDialogs* dialogs_ = nullptr;
    QString title_;
    QAction* browse_;
};

class TFilenameEdit : public TBrowseEdit {
    Q_OBJECT

public:
    explicit TFilenameEdit(QWidget* parent = nullptr);

    // The dialog's filters in the designed form ("All files (*.*)|*.*|...") and the one chosen
    // first (from 1).
    QString Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }

protected:
    QString RunDialog(FileDialogs& dialogs) override;

private:
    QString filter_ = QStringLiteral("All files (*.*)|*.*");
    int filterIndex_ = 1;
};

class TDirectoryEdit : public TBrowseEdit {
    Q_OBJECT

public:
    explicit TDirectoryEdit(QWidget* parent = nullptr);

protected:
    QString RunDialog(FileDialogs& dialogs) override;
};

} // namespace platform
