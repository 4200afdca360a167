// The layouts the pictures are drawn for, read from the skin's own layout files, so every picture
// has the size of the control that shows it and the background matches the slot positions.
#pragma once
#include <QColor>
#include <QRect>
#include <QString>
#include <QVector>

namespace skingen {

struct FontSpec {
    int pixelSize = 19;
    QColor color = Qt::yellow;
    bool bold = false;
};

struct SkinLayout {
    QSize size;
    int images = 0;
    int configs = 0;
    QVector<QRect> image, label;              // per slot, index 0 is slot 1
    QVector<QRect> configImage, configLabel;  // per config
    QRect pageLabel, mp3InfoLabel, backward, forward, powerOff, nextMp3, configBackward, pageImage;
    FontSpec display, config, pageNo, mp3;
};

struct PadLayout {
    QRect background, display;
    QRect key[10];
    QRect enter;
};

struct MenuLayout {
    QRect background;
    QRect button[5]; // Quit, Shutdown, Reboot, Standby, Hibernate
};

// Each reads the file with the same defaults the programs use for missing keys.
SkinLayout ReadSkinLayout(const QString& path);
PadLayout ReadPadLayout(const QString& path);
MenuLayout ReadMenuLayout(const QString& path);

} // namespace skingen
