// The mouse-area preview window's controls.
#include "MousePreview.h"

#include "platform/Panel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace MousePreview {

namespace {

// Builds one coloured panel with a single border and a centred label, placed inside the parent.
// The label comes back through the reference so the caller can keep it in its field.
platform::TPanel* Area(platform::TPanel* parent, const char* name, platform::TColor color, QLabel*& label,
    const char* labelName)
{
    auto* area = new platform::TPanel(parent);
    area->setObjectName(QString::fromLatin1(name));
    area->SetColor(color);
    area->SetBevelOuter(platform::TBevelCut::bvNone);
    area->SetBorderStyle(platform::TBorderStyle::bsSingle);
    label = new QLabel(area);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setAlignment(Qt::AlignCenter);
    area->AlignClient(label);
    return area;
}

} // namespace

TForm4::TForm4(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
              | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form4"));
    Panel1 = new platform::TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->SetBevelOuter(platform::TBevelCut::bvNone);
    Panel1->SetCaption(QStringLiteral("Click to close"));
    // The zero-margin layout makes Panel1 cover the whole form.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    KillPanel = Area(Panel1, "KillPanel", platform::clRed, Label1, "Label1");
    StartPanel = Area(Panel1, "StartPanel", 0x008000, Label2, "Label2");
    PrePanel = Area(Panel1, "PrePanel", 0x008080, Label3, "Label3");
    // Only Panel1 is connected: the three areas have no click handler here.
    connect(Panel1, &platform::TPanel::clicked, this, &TForm4::Panel1Click);
}

void TForm4::Panel1Click() { close(); }

} // namespace MousePreview
