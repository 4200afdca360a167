// The layouts the pictures are drawn for, read from the skin's own layout files.
#include "Layout.h"

#include "platform/IniFile.h"

#include <cmath>

namespace skingen {
namespace {

QRect ReadBounds(const platform::IniFile& ini, const QString& section, int top, int left,
                 int width, int height)
{
    // The parameters come in top-then-left order, but QRect takes left first; the ini keys map to
    // the right QRect arguments. Each key falls back to its own default when absent.
    return QRect(ini.ReadInteger(section, "Left", left), ini.ReadInteger(section, "Top", top),
                 ini.ReadInteger(section, "Width", width), ini.ReadInteger(section, "Height", height));
}

QString TwoDigits(int n)
{
    // Pads to two digits, so 1 becomes "01" and 12 stays "12".
    return QString::number(n).rightJustified(2, '0');
}

FontSpec ReadFont(const platform::IniFile& ini, const QString& section)
{
    FontSpec f;
    // Points at 96 dots per inch, as the front end converts them.
    f.pixelSize = int(std::lround(ini.ReadInteger(section, "Font Size", 14) * 96.0 / 72.0));
    const int bgr = ini.ReadInteger(section, "Font Color", 65535);
    // The integer holds red in the low byte and blue in the high byte. The default 65535 is
    // 0x00FFFF, which gives red 255, green 255 and blue 0.
    f.color = QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
    f.bold = ini.ReadBool(section, "Font Bold", false);
    return f;
}

} // namespace

SkinLayout ReadSkinLayout(const QString& path)
{
    const platform::IniFile ini(path);
    SkinLayout s;
    s.size = QSize(ini.ReadInteger("MainWindow", "Width", 1024),
                   ini.ReadInteger("MainWindow", "Height", 768));
    s.images = ini.ReadInteger("MainWindow", "MaxNumberOfImages", 12);
    s.configs = ini.ReadInteger("MainWindow", "MaxNumberOfConfigs", 10);
    // The counts read above decide how many numbered sections are read. Section n goes to index n
    // − 1, and a count of 0 or less leaves the lists empty.
    for (int n = 1; n <= s.images; ++n) {
        s.image.append(ReadBounds(ini, "Image" + TwoDigits(n), 100, 100, 100, 100));
        s.label.append(ReadBounds(ini, "Label" + TwoDigits(n), 100, 100, 100, 100));
    }
    for (int n = 1; n <= s.configs; ++n) {
        s.configImage.append(
            ReadBounds(ini, "ConfigImage" + TwoDigits(n), 10 * n + 10, 10 * n + 10, 50, 50));
        s.configLabel.append(ReadBounds(ini, "ConfigLabel" + TwoDigits(n), 0, 0, 100, 16));
    }
    s.pageLabel = ReadBounds(ini, "PageLabel", 100, 100, 100, 100);
    s.mp3InfoLabel = ReadBounds(ini, "Mp3InfoLabel", 100, 100, 100, 100);
    s.backward = ReadBounds(ini, "BackwardImage", 100, 100, 100, 100);
    s.forward = ReadBounds(ini, "ForwardImage", 100, 100, 100, 100);
    s.powerOff = ReadBounds(ini, "PowerOffImage", 100, 100, 100, 100);
    s.nextMp3 = ReadBounds(ini, "NextMp3Image", 100, 100, 100, 100);
    s.configBackward = ReadBounds(ini, "ConfigBackwardImage", 0, 0, 0, 0);
    s.pageImage = ReadBounds(ini, "PageImage", 100, 100, 100, 100);
    s.display = ReadFont(ini, "DisplayFont");
    s.config = ReadFont(ini, "ConfigDisplayFont");
    s.pageNo = ReadFont(ini, "PageNoDisplayFont");
    s.mp3 = ReadFont(ini, "Mp3DisplayFont");
    return s;
}

PadLayout ReadPadLayout(const QString& path)
{
    const platform::IniFile ini(path);
    PadLayout pad;
    pad.background = ReadBounds(ini, "BackgroundImage", 0, 0, 222, 367);
    pad.display = ReadBounds(ini, "DisplayImage", 0, 0, 222, 74);
    for (int d = 1; d <= 9; ++d) {
        // Keys 1–9 form a 3×3 grid on a 73 px pitch with 74 px keys, so neighbours overlap by one
        // pixel, and the first row starts 73 px down, below the display. For example, key 5 is at
        // row 1, column 1, giving left 73 and top 146.
        const int row = (d - 1) / 3, col = (d - 1) % 3;
        pad.key[d] = ReadBounds(ini, QString("Pin%1Image").arg(d), 73 + 73 * row, 73 * col, 74, 74);
    }
    // 0 sits below the grid at the left, with Enter beside it spanning two key widths.
    pad.key[0] = ReadBounds(ini, "Pin0Image", 292, 0, 74, 74);
    pad.enter = ReadBounds(ini, "EnterImage", 292, 73, 148, 74);
    return pad;
}

MenuLayout ReadMenuLayout(const QString& path)
{
    const platform::IniFile ini(path);
    MenuLayout menu;
    menu.background = ReadBounds(ini, "BackgroundImage", 0, 0, 160, 280);
    static const char* const kSections[5] = {"QuitImage", "ShutdownImage", "RebootImage",
                                             "StandbyImage", "HibernateImage"};
    for (int i = 0; i < 5; ++i)
        menu.button[i] = ReadBounds(ini, kSections[i], 3 + 55 * i, 0, 160, 55);
    return menu;
}

} // namespace skingen
