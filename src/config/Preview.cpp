// The skin preview window's controls.
#include "Preview.h"

#include "platform/Image.h"

#include <QVBoxLayout>

namespace Preview {

TForm2::TForm2(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Image1 = new platform::TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
}

} // namespace Preview
