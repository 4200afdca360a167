// The shutdown menu.
#include "ShutD.h"

namespace ShutD {

TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName("Form4");
    setWindowTitle("Wendrix");
    resize(160, 280);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 0, 255));
    setPalette(p);
    setAutoFillBackground(true);
}

} // namespace ShutD
