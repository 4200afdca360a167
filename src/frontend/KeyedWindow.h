// The small skinned windows of the power-off road (PIN pad, shutdown menu): borderless, fuchsia
// as their see-through colour, laid out by a skin.ini of their own that they write with their
// built-in layout when it is missing, and opened in the middle of the screen.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace platform {
class Dialogs;
}

namespace frontend {

// The colour key: every pixel of this colour is see-through and lets touches through.
inline constexpr QRgb kColourKey = 0xFFFF00FF;

class KeyedWindow : public QWidget {
    Q_OBJECT

public:
    // One section of the layout file: the control it places and its built-in bounds, which are
    // also the defaults of missing keys.
    struct LayoutSection {
        QString section;
        QWidget* control;
        QRect defaults;
    };

    const std::vector<LayoutSection>& LayoutSections() const { return layout_; }

    // Places the window in the middle of the primary screen with the size it has now.
    void CentreOnScreen();
    // Shows the window above owner (kept above it by the window manager) and activates it.
    void ShowAbove(QWidget* owner);

protected:
    KeyedWindow(const QString& objectName, QSize clientSize);

    // Runs the creation handler as the designed forms do: an error escaping it (a skin picture
    // that cannot be shown) is shown in the default error dialog's words, the rest of the handler
    // is left out, and the window is still made.
    static void RunFormCreate(platform::Dialogs* dialogs, const std::function<void()>& formCreate);

    // Adds a section in file order and gives its control the built-in bounds. The first section
    // is the background: its Width and Height are also the window's client size.
    void AddLayoutSection(const QString& section, QWidget* control, const QRect& defaults);
    // Applies the layout file. A missing file is first written with the current bounds (its
    // folder made as well); when that write is refused the file stays missing and the built-in
    // layout applies, without a message, as at every later showing.
    void ReadLayout(const QString& fileName);
    // Writes every section's current bounds, keys Top, Left, Width, Height, in one replace.
    // Throws EIniFileException when refused.
    void WriteLayout(const QString& fileName) const;
    // Cuts the window to its pixels that are not the colour key, as drawn now. A window that is
    // nothing but the key (a skin without pictures) stays whole, so it can still be seen and used.
    void UpdateColourKey();

private:
    std::vector<LayoutSection> layout_;
};

} // namespace frontend
