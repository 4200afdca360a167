// The two-colour bevel panel.
#include "HPanel.h"

namespace HPanel {

THPanel::THPanel(QWidget* parent) : platform::TPanel(parent) {}

void THPanel::SetLightColor(platform::TColor value)
{
    // An equal value returns before repaint, so setting the same colour costs nothing.
    if (lightColor_ == value)
        return;
    lightColor_ = value;
    repaint();
}

void THPanel::SetShadowColor(platform::TColor value)
{
    if (shadowColor_ == value)
        return;
    shadowColor_ = value;
    repaint();
}

// The base class's face painting is handed this panel's two colours.
void THPanel::Paint(QPainter& painter) { PaintFace(painter, lightColor_, shadowColor_); }

} // namespace HPanel
