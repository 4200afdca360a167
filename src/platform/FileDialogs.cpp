// The desktop's open, folder and colour dialogs, and the translation of designed filter texts.
#include "FileDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QRegularExpression>

namespace platform {

namespace {

// A pattern with its lower- and upper-case spelling ("*.jpg *.JPG"); "*.*" takes every name.
QStringList CaseFreePatterns(const QString& pattern)
{
    // Both spellings of any name become "*", which also takes names without a dot.
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
        return { QStringLiteral("*") };
    QStringList result { pattern.toLower() };
    // "*.Png" gives "*.png" and "*.PNG"; a pattern without letters gives one entry.
    if (pattern.toUpper() != result.first())
        result << pattern.toUpper();
    return result;
}

} // namespace

QStringList NameFilters(const QString& filter)
{
    QStringList result;
    // Parts pair up as description then patterns. An odd last part is ignored, and a pair with no
    // pattern left adds no filter.
    const QStringList parts = filter.split(QLatin1Char('|'));
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        // The description's own parenthesised list is dropped and rebuilt from the patterns, so
        // the list shown always matches the patterns in use.
        description.remove(trailingPatterns);
        QStringList patterns;
        for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << CaseFreePatterns(pattern.trimmed());
        patterns.removeDuplicates();
        if (patterns.isEmpty())
            continue;
        result << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

QString QtFileDialogs::OpenFileName(const OpenFileRequest& request)
{
    const QStringList filters = NameFilters(request.filter);
    // filterIndex counts from 1; an index outside the list gives an empty selected filter.
    QString selected = filters.value(request.filterIndex - 1);
    return QFileDialog::getOpenFileName(
        request.owner, request.title, request.initialPath, filters.join(QStringLiteral(";;")), &selected);
}

QString QtFileDialogs::ExistingFolder(const QString& title, const QString& initialFolder, QWidget* owner)
{
    return QFileDialog::getExistingDirectory(owner, title, initialFolder);
}

std::optional<QColor> QtFileDialogs::Color(const QColor& initial, QWidget* owner)
{
    const QColor chosen = QColorDialog::getColor(initial, owner);
    // An invalid colour is how the dialog reports a cancel.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

FileDialogs& DesktopFileDialogs()
{
    // Created on first use and shared by every caller for the rest of the process.
    static QtFileDialogs dialogs;
    return dialogs;
}

} // namespace platform
