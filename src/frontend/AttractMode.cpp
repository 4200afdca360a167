// The attract window.
#include "AttractMode.h"

namespace AttractMode {

TAttractModeForm::TAttractModeForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName("AttractModeForm");
    setWindowTitle("Wendrix");
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
}

} // namespace AttractMode
