// Moving a file to the desktop's trash (freedesktop.org trash layout) after asking the user.
#include "Trash.h"

#include "Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

namespace platform::Trash {

namespace {

QString QuestionText(const QString& path)
{
    return QStringLiteral("Are you sure you want to move \"%1\" to the trash?").arg(QFileInfo(path).fileName());
}

const char* const kQuestionCaption = "Confirm File Delete";

} // namespace

bool AskUser(const QString& path)
{
    return QMessageBox::question(nullptr, QLatin1String(kQuestionCaption), QuestionText(path),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

Question AskThrough(Dialogs& dialogs)
{
    return [&dialogs](const QString& path) {
        return dialogs.Show({ QuestionText(path), QLatin1String(kQuestionCaption), DialogIcon::Question,
                   DialogButtons::YesNo, nullptr, true })
            == DialogResult::Yes;
    };
}

namespace {

// Whether a path given back by the platform's move lies in a trash's files folder: the home trash
// "<data>/Trash/files/" or a volume's ".Trash/<uid>/files/" or ".Trash-<uid>/files/".
bool IsInTrash(const QString& trashedPath)
{
    const QString folder = QFileInfo(trashedPath).absolutePath();
    if (QFileInfo(folder).fileName() != QLatin1String("files"))
        return false;
    const QString trash = QFileInfo(folder).absolutePath();
    const QString name = QFileInfo(trash).fileName();
    const QString parentName = QFileInfo(QFileInfo(trash).absolutePath()).fileName();
    return name == QLatin1String("Trash") || name.startsWith(QLatin1String(".Trash-"))
        || parentName == QLatin1String(".Trash");
}

} // namespace

bool MoveToTrash(const QString& path, const Question& ask)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QString full = info.absoluteFilePath();
    if (ask && !ask(full))
        return false;

    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data))
        return false;

    QFile file(full);
    if (!file.moveToTrash())
        return false;
    const QString trashed = file.fileName();
    if (QFileInfo::exists(full) || !QFileInfo::exists(trashed))
        return false;
    if (!IsInTrash(trashed)) {
        // The move went somewhere else than a trash: put the file back where the user had it.
        QFile::rename(trashed, full);
        return false;
    }
    return true;
}

} // namespace platform::Trash
