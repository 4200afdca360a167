// Routines of the utility unit that only the configuration program uses: name and path text
// helpers, and sending a file to the recycle bin (the desktop's trash here).
#pragma once

#include "platform/Trash.h"

#include <QString>

namespace HowUtils {

// The text without its first and its last character ("[Default]" -> "Default"); a text of fewer
// than three characters gives an empty text.
QString StripEnds(const QString& text);

// The name without its extension: the text from the last "." after the last "\", "/" or ":" on.
QString RemoveExtension(const QString& fileName);

// Sends the file to the trash after askUser agreed; false for a missing file (nothing is asked),
// a folder, a refusal or a failed move. Paths may use "/" or "\" and are looked up without regard
// to case.
bool DeleteToRecycleBin(const QString& fileName, const platform::Trash::Question& askUser);

// Lower case with every word capitalised: after a blank, "(" or "-", and "_" turns into a blank;
// "usa" becomes "USA" at the start of the text and right after "(".
QString TitleCase(const QString& text);

// The last component of a folder path ("C:\Games\Doom\" -> "Doom", "C:\" -> "C").
QString LastPathComponent(const QString& path);

// The text without the characters file names may not hold: " * / : < > ? \ |.
QString RemoveInvalidFileChars(const QString& text);

// The name of a game's file (without ".ini") for a display name: the characters file names may
// not hold left out, and the leading dots too, so that no game file is hidden ("../../evil" ->
// "evil"). Empty when nothing but blanks is left: no file can be named after it.
QString GameEntryName(const QString& displayName);

} // namespace HowUtils
