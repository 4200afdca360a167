// Path and number helpers.
#include "HowUtilsPaths.h"

#include "platform/Files.h"

namespace HowUtils {

QString AddBackslash(const QString& path)
{
    qsizetype b = 0;
    qsizetype e = path.size();
    // Characters at or below the blank (spaces, tabs, line breaks) are cut from both ends: "
    // /games " gives "/games/".
    while (b < e && path[b].unicode() <= ' ')
        ++b;
    while (e > b && path[e - 1].unicode() <= ' ')
        --e;
    QString result = path.mid(b, e - b);
    if (!result.endsWith(u'/') && !result.endsWith(u'\\'))
        result += u'/';
    return result;
}

QString ZeroPad(const QString& number)
{
    // Only a one-character text is padded: "7" gives "07", while "12" and "" stay as they are.
    return number.size() == 1 ? u'0' + number : number;
}

namespace {

struct FolderAndMask {
    QString folder;
    QString mask;
};

FolderAndMask SplitMask(const QString& pathMask)
{
    // Cut after the last separator of either kind: "pics\*.jpg" gives folder "pics\" and mask
    // "*.jpg"; with no separator the folder is empty.
    const qsizetype cut = std::max(pathMask.lastIndexOf(u'/'), pathMask.lastIndexOf(u'\\'));
    if (cut < 0)
        return {QString(), pathMask};
    return {pathMask.left(cut + 1), pathMask.mid(cut + 1)};
}

} // namespace

bool FileMaskExists(const QString& pathMask)
{
    const FolderAndMask fm = SplitMask(pathMask);
    return !platform::Files::List(fm.folder, fm.mask, platform::Files::ListAll).isEmpty();
}

QString FindFirstMatch(const QString& folder, const QString& mask)
{
    const QString dir = AddBackslash(folder);
    const QStringList matches =
        platform::Files::List(dir, mask, platform::Files::ListFiles | platform::Files::ListHidden);
    // Without a match the folder comes back unresolved, with only its trailing slash added.
    if (matches.isEmpty())
        return dir;
    return (platform::Files::ResolvePath(dir) + matches.front()).trimmed();
}

} // namespace HowUtils
