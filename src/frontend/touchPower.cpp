// The main window's power-off button (its press, hold and release, guarded by the PIN pad and
// opening the shutdown menu) and its keys: the five power keys and keyboard navigation.
#include "touch.h"

#include "BackGr.h"
#include "PinCode.h"
#include "ShutD.h"

#include "platform/Application.h"
#include "platform/FlashMovie.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Timer.h"
#include "platform/VirtualKeys.h"
#include "shared/HPanel.h"

#include <QKeyEvent>
#include <QThread>
#include <algorithm>

namespace touch {

int PoweroffInterval(int seconds) { return platform::SecondsInterval(std::max(1, seconds)); }

int WrapStep(int current, int step, int count)
{
    if (count <= 0)
        return 0;
    const int next = current + step;
    if (next < 1)
        return count;
    if (next > count)
        return 1;
    return next;
}

void TForm1::ConnectPowerOff()
{
    // Whichever mouse button presses or releases the button.
    connect(PowerOffImage, &platform::TImage::MousePressed, this, [this] { PowerOffImageMouseDown(); });
    connect(PowerOffImage, &platform::TImage::MouseReleased, this, [this] { PowerOffImageMouseUp(); });
    connect(PoweroffTimer, &platform::TTimer::OnTimer, this, &TForm1::PoweroffTimerTimer);
}

void TForm1::ShowPowerOffPicture(const QString& mask)
{
    // A hidden button keeps no picture, also while it is pressed.
    if (Options.HidePoweroffImage)
        return;
    LoadImage(*PowerOffImage, PageFolder(), mask);
    platform::TApplication::ProcessPaintMessages();
}

bool TForm1::PinStepMatches()
{
    if (!Form3)
        return false;
    // An earlier entry must never count again.
    Form3->TypedPin.clear();
    Form3->TypedPinValue.reset();
    Form3->Label1->SetCaption(QString());
    Form3->ShowModal(this);
    bool number = false;
    const qint32 pin = Options.PoweroffPincode.toInt(&number);
    return number && Form3->TypedPinValue && *Form3->TypedPinValue == pin;
}

void TForm1::PowerOffAction(bool afterHold)
{
    if (Options.EnableShutdownScreen) {
        PoweroffTimer->SetEnabled(false);
        if (Form4)
            Form4->ShowMenu(afterHold);
        return;
    }
    StopMP3();
    QuitFrontEnd();
}

void TForm1::PowerOffImageMouseDown()
{
    if (SkinMode)
        return;
    if (Options.UsePoweroffDelay) {
        // The road goes on at the hold's end, unless a release comes first.
        PoweroffTimer->SetEnabled(true);
        if (PowerOffDownExists)
            ShowPowerOffPicture(QStringLiteral("PowerOffDown.*"));
        return;
    }
    if (Options.UsePoweroffPincode) {
        if (PowerOffDownExists) {
            ShowPowerOffPicture(QStringLiteral("PowerOffDown.*"));
            QThread::msleep(static_cast<unsigned long>(std::max(0, Options.ClickAnimationDelay)));
            ShowPowerOffPicture(QStringLiteral("PowerOff.*"));
        }
        if (PinStepMatches())
            PowerOffAction(false);
        return;
    }
    PowerOffAction(false);
}

void TForm1::PowerOffImageMouseUp()
{
    PoweroffTimer->SetEnabled(false);
    if (PowerOffDownExists) {
        QThread::msleep(static_cast<unsigned long>(std::max(0, Options.ClickAnimationDelay)));
        ShowPowerOffPicture(QStringLiteral("PowerOff.*"));
    }
}

void TForm1::PoweroffTimerTimer()
{
    PoweroffTimer->SetEnabled(false);
    if (Options.UsePoweroffPincode) {
        const bool matches = PinStepMatches();
        // The hold's release came while the pad was open and never reached the button.
        if (PowerOffDownExists)
            ShowPowerOffPicture(QStringLiteral("PowerOff.*"));
        if (!matches)
            return;
    }
    PowerOffAction(true);
}

int TForm1::KeyboardSlotCount() const
{
    return std::clamp(int(NumberOfImages), 0, std::max(0, int(GameImage.size()) - 1));
}

int TForm1::KeyboardConfigCount() const
{
    return std::clamp(NumberOfConfigs, 0, std::max(0, int(ConfigImage.size()) - 1));
}

void TForm1::MoveKeyboardFrame(int slot)
{
    const int count = int(GameImage.size()) - 1;
    if (slot < 1 || slot > count)
        return;
    const int old = KeyboardSlot;
    if (old >= 1 && old <= count)
        GameImage[old]->SetBevelOuter(platform::TBevelCut::bvNone);
    KeyboardSlot = slot;
    GameImage[slot]->SetBevelOuter(platform::TBevelCut::bvRaised);
    // The frame shrinks the new slot's media and gives the old one's their room back.
    RefitSlotPicture(slot);
    RefitSlotPicture(old);
    // The movies over the frames are painted again, the new slot's first.
    ShockWaveWindow[slot]->update();
    if (old >= 1 && old <= count)
        ShockWaveWindow[old]->update();
}

void TForm1::FormKeyDown(int Key)
{
    RestartTimer(*AttractModeTimer);
    // No key has code 0: a key setting of 0 is out of reach.
    if (Key == 0)
        return;

    using Action = void (ShutD::TForm4::*)(QObject*);
    const std::pair<int, Action> powerKeys[] = {
        { Options.QuitKey, &ShutD::TForm4::SDQuitImageClick },
        { Options.ShutdownKey, &ShutD::TForm4::SDShutdownImageClick },
        { Options.RebootKey, &ShutD::TForm4::SDRebootImageClick },
        { Options.StandbyKey, &ShutD::TForm4::SDStandbyImageClick },
        { Options.HibernateKey, &ShutD::TForm4::SDHibernateImageClick },
    };
    for (const auto& [key, action] : powerKeys) {
        if (key == Key) {
            if (Form4)
                (Form4->*action)(this);
            break;
        }
    }
    // After the quit sequence nothing else may start.
    if ((cover_ && cover_->Quitting) || !Options.EnableKeyboardNavigation)
        return;

    if (Key == Options.ConfigForwardKey || Key == Options.ConfigBackwardKey) {
        const int configs = KeyboardConfigCount();
        if (!NavigationReady || configs == 0)
            return;
        KeyboardConfig = WrapStep(std::clamp(KeyboardConfig, 1, configs),
            Key == Options.ConfigForwardKey ? -1 : 1, configs);
        ConfigImageClick(ConfigImage[KeyboardConfig]);
    } else if (Key == Options.GameBackwardKey || Key == Options.GameForwardKey) {
        const int slotCount = KeyboardSlotCount();
        if (slotCount > 0)
            MoveKeyboardFrame(WrapStep(std::clamp(KeyboardSlot, 1, slotCount),
                Key == Options.GameBackwardKey ? -1 : 1, slotCount));
    } else if (Key == Options.PageForwardKey) {
        if (NavigationReady && ForwardImage->isVisibleTo(this))
            GImage1Click(ForwardImage);
    } else if (Key == Options.PageBackwardKey) {
        if (NavigationReady && BackwardImage->isVisibleTo(this))
            GImage1Click(BackwardImage);
    } else if (Key == Options.NextSongKey) {
        GImage1Click(NextMp3Image);
    } else if (Key == Options.GameStartKey) {
        if (KeyboardSlot >= 1 && KeyboardSlot <= KeyboardSlotCount())
            GImage1Click(GImage[KeyboardSlot]);
    }
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(platform::VirtualKeyOf(*event));
}

} // namespace touch
