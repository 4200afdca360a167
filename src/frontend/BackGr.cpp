// The cover form.
#include "BackGr.h"

#include "touch.h"

#include "platform/Application.h"
#include "platform/FailureReport.h"
#include "platform/Image.h"
#include "platform/Timer.h"
#include "shared/HowUtilsPaths.h"
#include "shared/SettingsFile.h"
#include "shared/SkinFile.h"

#include <QCloseEvent>

namespace BackGr {

TForm5::TForm5(const QString& programFolder, const QStringList& arguments)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), arguments_(arguments)
{
    setObjectName("Form5");
    setWindowTitle("Wendrix");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    Image1 = new platform::TImage(this);
    Image1->setObjectName("Image1");
    Image1->SetStretch(true);
    ShutdownTimer = new platform::TTimer(this, 1000, false);
    ShutdownTimer->setObjectName("ShutdownTimer");
    connect(ShutdownTimer, &platform::TTimer::OnTimer, this, &TForm5::ShutdownTimerTimer);
    FormCreate(programFolder);
}

void TForm5::FormCreate(const QString& programFolder)
{
    SettingsFile::Options options;
    SettingsFile::ReadFrontEnd(SettingsFile::FileName(programFolder), true, options);
    Quitting = false;
    setGeometry(0, 0, 1024, 768);
    // The main window names a missing skin; the cover shows the skin that stands in for it.
    const QString skinRoot = SkinFile::SkinFolder(programFolder, SkinFile::SkinInUse(programFolder, options.SelectedSkin));
    try {
        touch::LoadPicture(*Image1, skinRoot, "Background.*", skinRoot);
    } catch (const std::exception& e) {
        // The main window loads the same picture and reports it; the cover stays black.
        platform::ReportFailure(QStringLiteral("Cover picture"), e);
    }
}

void TForm5::resizeEvent(QResizeEvent* event)
{
    Image1->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void TForm5::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QWidget::changeEvent(event);
}

void TForm5::FormActivate()
{
    if (!Quitting && main_ && !main_->isVisible())
        main_->ShowForm();
    if (touch::IsSkinModeArgument(arguments_) && editor_)
        editor_->show();
}

void TForm5::ShutdownTimerTimer()
{
    if (Quitting)
        close();
}

void TForm5::closeEvent(QCloseEvent* event)
{
    // Closing the cover by any way ends the program; the main window's close restores the desktop.
    if (main_)
        main_->close();
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}

} // namespace BackGr
