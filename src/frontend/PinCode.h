// The PIN pad that guards the power-off button: ten digit keys, Enter and a display of one star
// per digit, shown modally; its pictures and layout come from the skin's "PincodeImages" folder.
#pragma once

#include "KeyedWindow.h"

#include <array>
#include <optional>

namespace platform {
class TImage;
class TLabel;
} // namespace platform

namespace touch {
class TForm1;
}

namespace PinCode {

// At most this many digits are taken.
inline constexpr int kMaxPinDigits = 8;
// The Enter key's tag; the digit keys carry their digit.
inline constexpr int kEnterTag = 10;

class TForm3 : public frontend::KeyedWindow {
    Q_OBJECT

public:
    // The pad reads the skin, plays its sound and times its press pictures through main.
    explicit TForm3(touch::TForm1& main);

    // The digits typed since the pad was last cleared (at most 8).
    QString TypedPin;
    // The number typed when Enter was pressed with at least one digit; none otherwise.
    std::optional<qint32> TypedPinValue;
    // The skin's pad folder holds "0Down.*": the keys show press pictures only then.
    bool PinDownExists = false;

    platform::TImage* PinBackgroundImage;
    platform::TImage* PinDisplayImage;
    platform::TLabel* Label1;
    // Pin0Image .. Pin9Image by digit.
    std::array<platform::TImage*, 10> PinImage {};
    platform::TImage* PinEnterImage;

    // "PincodeImages/" of the skin, and the layout file in it.
    QString PicturesFolder() const;
    QString LayoutFile() const;

    // Applies the layout file, placed in the middle of the screen; at every showing.
    void FormActivate();
    // The one handler of all eleven keys; Sender carries the key's tag.
    void Pin1ImageClick(QObject* Sender);
    void LoadPCSkin(const QString& fileName);
    void SavePCSkin(const QString& fileName);

    // Shows the pad modally above owner and returns once Enter (or the program's end) closed it.
    void ShowModal(QWidget* owner);
    bool Showing() const { return showing_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    // A key's press picture, then its picture again after ClickAnimationDelay.
    void AnimateKey(platform::TImage& key, const QString& name);
    void ClosePad();

    touch::TForm1& main_;
    bool showing_ = false;
};

} // namespace PinCode
