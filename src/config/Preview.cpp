// The skin preview window's controls: one picture at its own size; a click on it, or on the empty
// window when the picture has gone, closes the window.
#include "Preview.h"

#include "platform/Image.h"
#include "platform/WindowAnimation.h"

#include <QMouseEvent>
#include <QTimer>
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
    connect(Image1, &platform::TImage::Clicked, this, &TForm2::Image1Click);
}

int TForm2::ShowModal()
{
    // The window grows inside the modal loop: exec() on a window already shown would not make it
    // modal. Until then only its centre point is shown.
    setMask(QRegion(width() / 2, height() / 2, 1, 1));
    closed_ = false;
    QTimer::singleShot(0, this, &TForm2::FormShow);
    return exec();
}

void TForm2::FormShow()
{
    platform::AnimateWindow(this, 500, platform::AW_CENTER | platform::AW_ACTIVATE);
    // Closed by a click while it grew: the animation's end must not show it again.
    if (closed_)
        hide();
}

void TForm2::done(int result)
{
    closed_ = true;
    QDialog::done(result);
}

void TForm2::Image1Click() { accept(); }

void TForm2::mousePressEvent(QMouseEvent* event)
{
    clicks_.Press(*event);
    event->accept();
}

void TForm2::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (clicks_.Release(*event, rect()))
        Image1Click();
}

} // namespace Preview
