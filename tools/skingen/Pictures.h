// Every picture of the default skin and of the program folder, drawn for the skin's layouts.
#pragma once
#include "Layout.h"

#include <QImage>
#include <QString>
#include <utility>
#include <vector>

namespace skingen {

// Collects the pictures by their path relative to the program folder, in drawing order.
using PictureList = std::vector<std::pair<QString, QImage>>;

// skinPath is the skin's folder relative to the program folder ("Skins/Default").
void DrawSkinPictures(PictureList& out, const QString& skinPath, const SkinLayout& skin,
                      const PadLayout& pad, const MenuLayout& menu);
void DrawProgramFolderPictures(PictureList& out);

// The PIN pad and the shutdown menu put together from their pictures, as they show on screen.
PictureList Assembled(const PictureList& pictures, const QString& skinPath, const PadLayout& pad,
                      const MenuLayout& menu);

// All pictures side by side with their names, over a checkerboard that shows transparency.
QImage ContactSheet(const PictureList& pictures);

} // namespace skingen
