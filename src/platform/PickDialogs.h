// The font and colour pickers of the editors, behind a small interface so windows ask through a
// service their creator gives them and tests answer with a script.
#pragma once

#include "Colors.h"

#include <QFont>

class QWidget;

namespace platform {

class PickDialogs {
public:
    virtual ~PickDialogs() = default;
    // The font dialog, which offers the text colour too. font and color [in/out]: the dialog
    // starts with them and they take the user's choice; false (nothing changed) when cancelled.
    // Sizes are points at 96 DPI, as the skins keep them.
    virtual bool ChooseFont(QFont& font, TColor& color, QWidget* owner) = 0;
    // The colour dialog. color [in/out]; false (nothing changed) when cancelled.
    virtual bool ChooseColor(TColor& color, QWidget* owner) = 0;
};

class QtPickDialogs : public PickDialogs {
public:
    bool ChooseFont(QFont& font, TColor& color, QWidget* owner) override;
    bool ChooseColor(TColor& color, QWidget* owner) override;
};

} // namespace platform
