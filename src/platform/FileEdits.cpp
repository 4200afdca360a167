// The browse button of the file-name and folder edits and the dialogs it opens.
#include "FileEdits.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

namespace platform {

TBrowseEdit::TBrowseEdit(QWidget* parent)
    : QLineEdit(parent)
    , browse_(new QAction(this))
{
    // The button is an action at the field's trailing end, with the style's open-folder icon.
    browse_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browse_->setToolTip(tr("Browse..."));
    addAction(browse_, QLineEdit::TrailingPosition);
    connect(browse_, &QAction::triggered, this, &TBrowseEdit::Browse);
}

void TBrowseEdit::Browse()
{
    // Uses the dialogs given to SetDialogs, if any, else the desktop's. A chosen path is stored
    // with '/' separators and marked modified as if typed. AfterDialog is sent even on cancel,
    // with an empty text.
    const QString chosen = RunDialog(dialogs_ ? *dialogs_ : DesktopFileDialogs());
    if (!chosen.isEmpty()) {
        setText(QDir::fromNativeSeparators(chosen));
        setModified(true);
    }
    emit AfterDialog(chosen);
}

void TBrowseEdit::focusOutEvent(QFocusEvent* event)
{
    // The base handler runs first, so the field has finished losing focus when Exited is seen.
    QLineEdit::focusOutEvent(event);
    emit Exited();
}

void TBrowseEdit::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Return opens the dialog from the keyboard, as the button does with the mouse.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::ControlModifier) {
        Browse();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TFilenameEdit::TFilenameEdit(QWidget* parent)
    : TBrowseEdit(parent)
{
}

QString TFilenameEdit::RunDialog(FileDialogs& dialogs)
{
    OpenFileRequest request;
    request.title = DialogTitle();
    // The trimmed text is the starting path, so the dialog opens at the file or folder already
    // typed.
    request.initialPath = text().trimmed();
    request.filter = filter_;
    request.filterIndex = filterIndex_;
    request.owner = this;
    return dialogs.OpenFileName(request);
}

TDirectoryEdit::TDirectoryEdit(QWidget* parent)
    : TBrowseEdit(parent)
{
}

QString TDirectoryEdit::RunDialog(FileDialogs& dialogs)
{
    return dialogs.ExistingFolder(DialogTitle(), text().trimmed(), this);
}

} // namespace platform
