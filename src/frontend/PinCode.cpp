// The PIN pad.
#include "PinCode.h"

namespace PinCode {

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName("Form3");
    setWindowTitle("Wendrix");
    resize(222, 367);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 0, 255));
    setPalette(p);
    setAutoFillBackground(true);
}

} // namespace PinCode
