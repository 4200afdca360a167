// Path and number helpers of the utility unit: folder paths, two-digit numbers and picture masks.
#pragma once

#include <QString>

namespace HowUtils {

// The path without surrounding blanks and control characters, ending in exactly one "/" (a path
// that already ends in "/" or "\" keeps its ending). An empty or blank path gives "/".
QString AddBackslash(const QString& path);

// "7" -> "07"; any text that is not exactly one character long comes back unchanged.
QString ZeroPad(const QString& number);

// Whether any entry (file or folder, hidden ones included) matches the mask in the last
// component of pathMask; folders on the way are found without regard to case.
bool FileMaskExists(const QString& pathMask);

// The folder with its trailing "/" followed by the first file (not folder) in it that matches
// mask, in the shared sorted order, or the folder alone when nothing matches.
QString FindFirstMatch(const QString& folder, const QString& mask);

} // namespace HowUtils
