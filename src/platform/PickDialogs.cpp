// Font and colour pickers on Qt: the font dialog is Qt's font chooser with a colour list below it.
#include "PickDialogs.h"

#include "Fonts.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QPixmap>
#include <QVBoxLayout>

namespace platform {
namespace {

// The sixteen colours a font dialog offers by name.
struct NamedColor {
    const char* name;
    TColor color;
};
// Each colour value keeps red in its low byte and blue in its high byte: "Red" is 0x0000FF and
// "Blue" is 0xFF0000.
constexpr NamedColor kColors[] = {
    { "Black", 0x000000 }, { "Maroon", 0x000080 }, { "Green", 0x008000 }, { "Olive", 0x008080 },
    { "Navy", 0x800000 }, { "Purple", 0x800080 }, { "Teal", 0x808000 }, { "Gray", 0x808080 },
    { "Silver", 0xC0C0C0 }, { "Red", 0x0000FF }, { "Lime", 0x00FF00 }, { "Yellow", 0x00FFFF },
    { "Blue", 0xFF0000 }, { "Fuchsia", 0xFF00FF }, { "Aqua", 0xFFFF00 }, { "White", 0xFFFFFF },
};

// Builds a 16 by 16 pixmap filled with the colour, used as the icon of a list entry.
QIcon Swatch(TColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(ColorToQColor(color));
    return QIcon(pixmap);
}

// The colour list: the named colours, the colour the dialog started with when it is none of
// them, and a last entry that opens the colour dialog.
class ColorList : public QComboBox {
public:
    // The order of steps matters. The named colours come first. Choose may then insert a "Custom"
    // entry at index 0. "Other..." is added last, so it is always at count() - 1, which is the
    // index the activated handler tests.
    ColorList(TColor color, QWidget* parent) : QComboBox(parent)
    {
        for (const NamedColor& c : kColors)
            addItem(Swatch(c.color), QString::fromLatin1(c.name), c.color);
        Choose(color);
        addItem(QStringLiteral("Other..."));
        // Only entries that carry a colour update chosen_. "Other..." has no data, so selecting it
        // keeps the previous colour until the colour dialog answers.
        connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (itemData(i).isValid())
                chosen_ = itemData(i).toInt();
        });
        // activated fires on every user pick, even of the entry already current, so choosing
        // "Other..." again reopens the dialog. If the dialog is cancelled, the colour is invalid
        // and Choose(chosen_) moves the selection back off "Other..." to the current colour's
        // entry.
        connect(this, &QComboBox::activated, this, [this](int index) {
            if (index != count() - 1)
                return;
            const QColor picked = QColorDialog::getColor(ColorToQColor(chosen_), this);
            Choose(picked.isValid() ? QColorToColor(picked) : chosen_);
        });
    }
    TColor Chosen() const { return chosen_; }

private:
    void Choose(TColor color)
    {
        chosen_ = color;
        // A colour equal to a named one reuses that entry. Any other colour gets a new "Custom"
        // entry at the front, so two different custom picks leave two "Custom" entries.
        int index = findData(color);
        if (index < 0) {
            insertItem(0, Swatch(color), QStringLiteral("Custom"), color);
            index = 0;
        }
        setCurrentIndex(index);
    }

    TColor chosen_ = 0;
};

} // namespace

bool QtPickDialogs::ChooseFont(QFont& font, TColor& color, QWidget* owner)
{
    // The dialog embeds Qt's font chooser as a plain child widget (no buttons of its own,
    // Qt::Widget flags) above the colour list. The dialog's single OK/Cancel row decides for both.
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Font"));
    auto* layout = new QVBoxLayout(&dialog);

    auto* chooser = new QFontDialog(&dialog);
    chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    chooser->setWindowFlags(Qt::Widget);
    QFont start = font;
    // The chooser starts at the font's size in points, but never below 1 point.
    start.setPointSize(std::max(1, FontPoints(font)));
    chooser->setCurrentFont(start);
    layout->addWidget(chooser);

    auto* colors = new ColorList(color, &dialog);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Color:"), colors);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);

    // On cancel, neither font nor color is written.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QFont chosen = chooser->currentFont();
    // A font chosen without a point size reports pointSize() <= 0. In that case the incoming
    // font's points are kept.
    const int points = chosen.pointSize() > 0 ? chosen.pointSize() : FontPoints(font);
    SetFontPoints(chosen, points);
    font = chosen;
    color = colors->Chosen();
    return true;
}

bool QtPickDialogs::ChooseColor(TColor& color, QWidget* owner)
{
    // An invalid QColor is what the colour dialog returns on cancel.
    const QColor picked = QColorDialog::getColor(ColorToQColor(color), owner);
    if (!picked.isValid())
        return false;
    color = QColorToColor(picked);
    return true;
}

} // namespace platform
