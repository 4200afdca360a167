// The two-colour bevel panel: a panel whose bevels take two colours of its own, so that a raised
// outer bevel with both set to one colour becomes a solid frame (the game slots' selection frame).
#pragma once

#include "platform/Panel.h"

namespace HPanel {

class THPanel : public platform::TPanel {
    Q_OBJECT

public:
    explicit THPanel(QWidget* parent = nullptr);

    // Top and left edges of a bevel that is not lowered, bottom and right of a lowered one.
    platform::TColor LightColor() const { return lightColor_; }
    // A different value repaints at once; an equal one does nothing.
    void SetLightColor(platform::TColor value);
    // Bottom and right edges of a bevel that is not lowered, top and left of a lowered one.
    platform::TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(platform::TColor value);

protected:
    void Paint(QPainter& painter) override;

private:
    platform::TColor lightColor_ = platform::clBtnHighlight;
    platform::TColor shadowColor_ = platform::clBtnShadow;
};

} // namespace HPanel
