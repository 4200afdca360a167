// Name, path and recycle-bin routines of the configuration program.
#include "HowUtilsConfig.h"

#include "platform/Files.h"

namespace HowUtils {

namespace {

bool IsSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

bool IsLowerAsciiLetter(QChar c)
{
    return c >= u'a' && c <= u'z';
}

void Capitalise(QString& s, qsizetype i)
{
    // Only ASCII a–z change, shifted by the distance from 'a' to 'A'. An index past the end and
    // any other character are left alone.
    if (i < s.size() && IsLowerAsciiLetter(s[i]))
        s[i] = QChar(s[i].unicode() - 'a' + 'A');
}

// "usa" at i followed by a blank, ")", "-" or "_".
bool UsaAt(const QString& s, qsizetype i)
{
    // The i + 3 >= size test needs a character after "usa", so "usa" at the very end is not
    // matched.
    if (i < 0 || i + 3 >= s.size() || QStringView(s).mid(i, 3) != u"usa")
        return false;
    const QChar next = s[i + 3];
    return next == u' ' || next == u')' || next == u'-' || next == u'_';
}

void UpperUsa(QString& s, qsizetype i)
{
    for (qsizetype k = i; k < i + 3; ++k)
        Capitalise(s, k);
}

} // namespace

QString StripEnds(const QString& text)
{
    // Drops the first and last character, for example "[x]" becomes "x". Text of two or fewer
    // characters gives an empty string.
    if (text.size() <= 2)
        return QString();
    return text.mid(1, text.size() - 2);
}

QString RemoveExtension(const QString& fileName)
{
    // Scans back from the end and stops at a separator or ':', so a dot in a folder name is
    // ignored. "a.b.c" gives "a.b", while "dir.v1/file" is returned unchanged.
    for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
        const QChar c = fileName[i];
        if (c == u'.')
            return fileName.left(i);
        if (IsSeparator(c) || c == u':')
            break;
    }
    return fileName;
}

bool DeleteToRecycleBin(const QString& fileName, const platform::Trash::Question& askUser)
{
    if (fileName.isEmpty())
        return false;
    return platform::Trash::MoveToTrash(platform::Files::ResolvePath(fileName), askUser);
}

QString TitleCase(const QString& text)
{
    QString s = text.toLower();
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Example: "super_mario (usa)" is lowered, 's' is capitalised, '_' becomes a blank before
        // 'M', and the '(' check turns "usa)" into "USA)", giving "Super Mario (USA)".
        if (i == 0 && UsaAt(s, 0))
            UpperUsa(s, 0);
        if (s[i] == u'(' && UsaAt(s, i + 1))
            UpperUsa(s, i + 1);
        if (i == 0)
            Capitalise(s, 0);
        const QChar c = s[i];
        if (c == u' ' || c == u'(' || c == u'-') {
            Capitalise(s, i + 1);
        } else if (c == u'_') {
            s[i] = u' ';
            Capitalise(s, i + 1);
        }
    }
    return s;
}

QString LastPathComponent(const QString& path)
{
    QString p = path;
    // One trailing separator is dropped, so "C:/games/" gives "games". A trailing ':' is cut too,
    // so "C:" gives "C".
    if (!p.isEmpty() && IsSeparator(p.back()))
        p.chop(1);
    qsizetype cut = p.size() - 1;
    while (cut >= 0 && !IsSeparator(p[cut]))
        --cut;
    QString result = p.mid(cut + 1);
    if (result.endsWith(u':'))
        result.chop(1);
    return result;
}

QString RemoveInvalidFileChars(const QString& text)
{
    static const QString invalid = QStringLiteral("\"*/:<>?\\|");
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!invalid.contains(c))
            result += c;
    }
    return result;
}

QString GameEntryName(const QString& displayName)
{
    QString name = RemoveInvalidFileChars(displayName);
    qsizetype dots = 0;
    // Leading dots are stripped after the invalid characters are gone. Example: "..Game " gives
    // "Game ", kept untrimmed; a name of only blanks gives empty.
    while (dots < name.size() && name[dots] == u'.')
        ++dots;
    name.remove(0, dots);
    return name.trimmed().isEmpty() ? QString() : name;
}

} // namespace HowUtils
