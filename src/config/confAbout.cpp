// Page "About": the product's name and version, the feedback address and the donation picture.
#include "conf.h"

#include "confWidgets.h"

#include "platform/Image.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace conf {

using namespace widgets;

void TForm1::BuildAboutPage()
{
    Panel2 = Named(new QWidget, "Panel2");
    auto* panel3 = Named(new QFrame, "Panel3");
    panel3->setFrameShape(QFrame::StyledPanel);
    auto* product = Named(new QLabel("Wendrix"), "ProductLabel");
    QFont productFont(QStringLiteral("Times New Roman"));
    productFont.setPixelSize(27);
    product->setFont(productFont);
    product->setStyleSheet(QStringLiteral("color: blue"));
    auto* framed = new QVBoxLayout(panel3);
    framed->addWidget(product, 0, Qt::AlignHCenter);
    for (const char* line : { "Version 1.0", "Configuration program of the Wendrix launcher",
             "Free to use; no warranty of any kind", "2026" }) {
        framed->addWidget(new QLabel(QString::fromLatin1(line)), 0, Qt::AlignHCenter);
    }

    Image1 = Named(new platform::TImage, "Image1", "Make a donation to encourage future deveopment and new features.");
    Image1->SetTransparent(true);
    Image1->SetAutoSize(true);

    auto* layout = new QVBoxLayout(Panel2);
    layout->addWidget(panel3);
    for (const char* line : { "If you use this program then drop me an E-mail,", "as I'd like to get an overview of how many ",
             "people who are actually using  it.", "Send comments, questions & suggestions to :" })
        layout->addWidget(new QLabel(QString::fromLatin1(line)), 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel("Donations are welcome too :) "), 0, Qt::AlignHCenter);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    auto* page = new QVBoxLayout(TabSheet3);
    page->addWidget(Panel2);
}

} // namespace conf
