// Resampling a game picture to a fixed size for the snapshots folder: Lanczos filtering, the whole
// picture stretched to the new size (its aspect ratio is not kept).
#pragma once

#include <QImage>
#include <QString>

namespace conf {

// The picture resampled to exactly width x height pixels with a Lanczos filter of four lobes,
// 24 bits per pixel (an alpha channel is dropped). Null for an empty picture or size.
QImage ResampleLanczos(const QImage& picture, int width, int height);

// Loads source (".png", ".jpg" or ".bmp", by its extension in any case), resamples it to width x
// height and saves it to target in the source's format whatever the target's extension (JPEG at
// quality 95); source and target may be one file. False, and target as it was, for any other
// extension or any error while loading, resampling or saving.
bool ResizeImageFile(const QString& source, const QString& target, int width, int height);

} // namespace conf
