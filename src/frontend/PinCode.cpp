// The PIN pad: its pictures, layout file, keys and the modal showing the power-off road waits on.
#include "PinCode.h"

#include "touch.h"

#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/VirtualKeys.h"
#include "shared/HowUtilsPaths.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>

namespace PinCode {
namespace {

constexpr int kKey = 74;   // a key's side
constexpr int kPitch = 73; // neighbouring keys overlap by one pixel

// A picture drawn centred and see-through; tag is the key's identity (unused for the display).
platform::TImage* NewPicture(QWidget* parent, const QString& name, int tag)
{
    auto* image = new platform::TImage(parent);
    image->setObjectName(name);
    image->SetCenter(true);
    image->SetTransparent(true);
    image->SetTag(tag);
    return image;
}

} // namespace

TForm3::TForm3(touch::TForm1& main)
    : KeyedWindow(QStringLiteral("Form3"), QSize(222, 367))
    , main_(main)
{
    setFocusPolicy(Qt::StrongFocus);

    PinBackgroundImage = new platform::TImage(this);
    PinBackgroundImage->setObjectName("PinBackgroundImage");
    PinBackgroundImage->SetCenter(true);
    PinDisplayImage = NewPicture(this, QStringLiteral("PinDisplayImage"), 0);
    Label1 = new platform::TLabel(this);
    Label1->setObjectName("Label1");
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(32);
    Label1->setFont(font);
    Label1->SetFontColor(Qt::white);
    Label1->SetAlignment(platform::taCenter);
    Label1->SetLayout(platform::tlCenter);
    Label1->SetTransparent(true);
    Label1->SetShowAccelChar(false);
    // Touches on the display reach the pad, not a key.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int digit = 1; digit <= 9; ++digit)
        PinImage[digit] = NewPicture(this, QStringLiteral("Pin%1Image").arg(digit), digit);
    PinImage[0] = NewPicture(this, QStringLiteral("Pin0Image"), 0);
    PinEnterImage = NewPicture(this, QStringLiteral("PinEnterImage"), kEnterTag);

    AddLayoutSection(QStringLiteral("BackgroundImage"), PinBackgroundImage, QRect(0, 0, 222, 367));
    AddLayoutSection(QStringLiteral("DisplayImage"), PinDisplayImage, QRect(0, 0, 222, kKey));
    AddLayoutSection(QStringLiteral("PinLabel"), Label1, QRect(0, 0, 222, kKey));
    for (int digit = 1; digit <= 9; ++digit) {
        const int row = (digit - 1) / 3, column = (digit - 1) % 3;
        AddLayoutSection(QStringLiteral("Pin%1Image").arg(digit), PinImage[digit],
            QRect(column * kPitch, kPitch + row * kPitch, kKey, kKey));
    }
    AddLayoutSection(QStringLiteral("Pin0Image"), PinImage[0], QRect(0, 4 * kPitch, kKey, kKey));
    AddLayoutSection(QStringLiteral("EnterImage"), PinEnterImage, QRect(kPitch, 4 * kPitch, 2 * kKey, kKey));

    for (platform::TImage* key : PinImage)
        connect(key, &platform::TImage::Clicked, this, [this, key] { Pin1ImageClick(key); });
    connect(PinEnterImage, &platform::TImage::Clicked, this, [this] { Pin1ImageClick(PinEnterImage); });

    RunFormCreate(main_.services().dialogs, [this] { FormCreate(); });
}

QString TForm3::PicturesFolder() const { return main_.SkinFolder() + QStringLiteral("/PincodeImages/"); }

QString TForm3::LayoutFile() const { return PicturesFolder() + QStringLiteral("skin.ini"); }

void TForm3::FormCreate()
{
    // A hidden cursor is the main window's state and holds for every window of the program.
    PinDownExists = false;
    const QString folder = PicturesFolder();
    main_.LoadImage(*PinBackgroundImage, folder, QStringLiteral("Background.*"));
    main_.LoadImage(*PinDisplayImage, folder, QStringLiteral("Display.*"));
    for (int digit = 0; digit <= 9; ++digit)
        main_.LoadImage(*PinImage[digit], folder, QString::number(digit) + QStringLiteral(".*"));
    main_.LoadImage(*PinEnterImage, folder, QStringLiteral("Enter.*"));
    PinDownExists = HowUtils::FileMaskExists(folder + QStringLiteral("0Down.*"));
}

void TForm3::FormActivate()
{
    LoadPCSkin(LayoutFile());
    CentreOnScreen();
}

void TForm3::LoadPCSkin(const QString& fileName) { ReadLayout(fileName); }

void TForm3::SavePCSkin(const QString& fileName) { WriteLayout(fileName); }

void TForm3::AnimateKey(platform::TImage& key, const QString& name)
{
    const QString folder = PicturesFolder();
    main_.LoadImage(key, folder, name + QStringLiteral("Down.*"));
    UpdateColourKey();
    // Only paints: a touch made meanwhile waits its turn instead of entering this handler again.
    platform::TApplication::ProcessPaintMessages();
    QThread::msleep(static_cast<unsigned long>(std::max(0, main_.Options.ClickAnimationDelay)));
    main_.LoadImage(key, folder, name + QStringLiteral(".*"));
    UpdateColourKey();
    platform::TApplication::ProcessPaintMessages();
}

void TForm3::Pin1ImageClick(QObject* Sender)
{
    auto* key = qobject_cast<platform::TImage*>(Sender);
    if (!key)
        return;
    const int tag = key->Tag();
    if (tag < 0 || tag > kEnterTag)
        return;
    const bool enter = tag == kEnterTag;
    if (PinDownExists)
        AnimateKey(*key, enter ? QStringLiteral("Enter") : QString::number(tag));

    if (enter) {
        if (!TypedPin.isEmpty())
            TypedPinValue = TypedPin.toInt();
        ClosePad();
        return;
    }
    if (TypedPin.size() < kMaxPinDigits) {
        TypedPin += QString::number(tag);
        Label1->SetCaption(Label1->Caption() + u'*');
    }
    main_.PlayWave(main_.SkinFolder() + QStringLiteral("/Sounds/Pincode.wav"), false);
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    // The digits of the main block and of the keypad, and Enter, act as the pad's keys.
    const int vk = platform::VirtualKeyOf(*event);
    if (vk >= 0x30 && vk <= 0x39)
        Pin1ImageClick(PinImage[vk - 0x30]);
    else if (vk >= 0x60 && vk <= 0x69)
        Pin1ImageClick(PinImage[vk - 0x60]);
    else if (vk == 0x0D)
        Pin1ImageClick(PinEnterImage);
    else
        QWidget::keyPressEvent(event);
}

void TForm3::ShowModal(QWidget* owner)
{
    if (showing_)
        return;
    FormActivate();
    setWindowModality(Qt::ApplicationModal);
    showing_ = true;
    ShowAbove(owner);
    setFocus();
    // The pad's own loop: it ends when Enter or a close (the program's end included) hides the pad.
    while (showing_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    hide();
}

void TForm3::ClosePad()
{
    hide();
    showing_ = false;
}

void TForm3::closeEvent(QCloseEvent* event)
{
    // Closed from outside (the window manager, the program's end): the pad ends with no value.
    QWidget::closeEvent(event);
    showing_ = false;
}

} // namespace PinCode
