// The desktop's trash, standing in for the shell's recycle bin: files go there after the user's
// consent and can be restored from any file manager.
#pragma once

#include <QString>
#include <functional>

namespace platform {
class Dialogs;
}

namespace platform::Trash {

// Asked before a file goes to the trash, with the file's full path; true lets it go.
using Question = std::function<bool(const QString& path)>;

// The standard question: a Yes/No box without owner window, No as the default button.
bool AskUser(const QString& path);

// The standard question asked through the given message boxes (answered from a script in tests).
Question AskThrough(Dialogs& dialogs);

// Moves the file (not a folder) at path to the trash of the current user when ask agrees (an
// empty ask moves without a question). The
// trash's data folder ($XDG_DATA_HOME or ~/.local/share) is created first: without it the
// platform's move goes astray. True only when the file has left its place and sits in a trash.
bool MoveToTrash(const QString& path, const Question& ask);

} // namespace platform::Trash
