// The main window in skin mode: a touch selects the touched control for the skin editor, and a
// double click fits a picture control to its picture.
#include "touch.h"

#include "Properties.h"

#include "platform/Fonts.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/SpinEdit.h"
#include "shared/CSelectOnRunTime.h"
#include "shared/HPanel.h"

#include <QComboBox>

namespace touch {

void TForm1::SelectForEditing(QObject* Control)
{
    auto* control = qobject_cast<QWidget*>(Control);
    if (!control)
        return;
    TouchedControl = control;
    if (skinEditor_) {
        // Each field writes its value back to the control the box names: the same value, so
        // nothing moves.
        skinEditor_->ComboBox1->setEditText(control->objectName());
        skinEditor_->TopEdit->SetValue(control->y());
        skinEditor_->LeftEdit->SetValue(control->x());
        skinEditor_->WidthEdit->SetValue(control->width());
        skinEditor_->HeightEdit->SetValue(control->height());
    }
    // Cleared first, so that a touch on the control already selected selects it afresh.
    SelectOnRunTime->SetSelectControl(nullptr);
    SelectOnRunTime->SetSelectControl(control);
    SelectOnRunTime->UpdateSelection(true);
    if (auto* field = qobject_cast<platform::TSpinEdit*>(LastPositionEdit.data())) {
        field->window()->activateWindow();
        field->window()->raise();
        field->setFocus();
        field->selectAll();
    }
}

QWidget* TForm1::FindControl(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (QWidget* control : findChildren<QWidget*>()) {
        // The skin editor is a window of this window's, but none of the layout's controls.
        if (control->window() != this || SelectOnRunTime->IsMarker(control))
            continue;
        if (control->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return control;
    }
    return nullptr;
}

void TForm1::ShowSlotNumber(int n)
{
    GameLabel[n]->SetCaption(QStringLiteral("Label%1").arg(n));
    HPanel::THPanel& frame = *GameImage[n];
    frame.SetColor(platform::clWhite);
    frame.SetFontColor(platform::clBlack);
    QFont font = frame.font();
    platform::SetFontPoints(font, 20);
    frame.setFont(font);
    frame.SetCaption(QString::number(n));
}

void TForm1::GameLabel1Click(QObject* Sender)
{
    if (SkinMode)
        SelectForEditing(Sender);
}

void TForm1::BackwardImageDblClick(QObject* Sender)
{
    if (!SkinMode)
        return;
    auto* image = qobject_cast<platform::TImage*>(Sender);
    // A control without a picture keeps its size: at 0 x 0 it could no longer be touched.
    if (!image || image->Picture().Empty())
        return;
    image->resize(image->Picture().Width(), image->Picture().Height());
}

} // namespace touch
