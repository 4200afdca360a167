// The attract show's choices without windows: which folder and files are candidates, which media
// a display mode takes, and the random pick of the next item.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

namespace AttractMode {

// AttractGetImagesFrom.
enum Source { AllConfigs = 0, CurrentConfig = 1, MediaFolder = 2 };
// AttractDisplayMode.
enum DisplayMode { AllMedia = 0, OnlyVideos = 1, OnlyPictures = 2 };

// Picks made for one item before "NothingFound.png" is shown instead.
inline constexpr int kMaxPicks = 100;

// The ";"-separated extensions the collection takes: ".ini" (game files) for sources 0 and 1,
// the media of the display mode for the folder. Empty, so that nothing is collected, for a source
// or display mode outside 0..2.
QString ExtensionText(int source, int displayMode);

// Whether the file name's extension (from its last dot) is one whole entry of text, without
// regard to case. A name without an extension never is.
bool ExtensionMatches(const QString& fileName, const QString& text);

// The folder the collection walks, with its trailing "/": the "Config" folder, the current
// config's folder, or AttractImageFolder as stored. Empty when there is none to walk (an empty
// AttractImageFolder, an unknown source): an empty setting must never mean the file system's root.
QString CollectionRoot(int source, const QString& programFolder, const QString& currentConfigName,
                       const QString& imageFolder);

// Appends to out the full paths of the files below folder whose extension matches text: first a
// folder's own files (hidden ones too), then each sub-folder the same way (hidden folders and
// links to folders are not walked), in the shared sorted order. Stops early once cancel is set.
void ScanMediaFiles(const QString& folder, const QString& text, QStringList& out,
                    const std::atomic_bool* cancel = nullptr);

// Whether the display mode shows a game's Image file (judged by its extension in lower case).
bool ModeAccepts(int displayMode, const QString& file);

// A number in [0, bound) for a bound above 0.
using RandomBelow = std::function<int(int bound)>;
// The Image entry of a game file; may throw, which fails that pick.
using ReadImage = std::function<QString(const QString& gameFile)>;

// The next item: up to kMaxPicks uniform random picks among the candidates, the first that
// succeeds. A folder's candidate is the media file itself; a game file's is its Image, which the
// display mode must accept. None when every pick failed; with no candidates no pick is made.
std::optional<QString> PickItem(const QStringList& candidates, int source, int displayMode,
                                const RandomBelow& random, const ReadImage& readImage);

} // namespace AttractMode
