// The skin layout editor's tool window.
#include "Properties.h"

namespace Properties {

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("Form2");
    setWindowTitle("Skin Properties");
}

} // namespace Properties
