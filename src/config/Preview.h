// The full-size skin preview window: the skin's preview picture at its own size.
#pragma once

#include <QDialog>

namespace platform {
class TImage;
}

namespace Preview {

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    platform::TImage* Image1 = nullptr;

    // Grows the window from its centre and shows it modally; returns when it is closed.
    int ShowModal();
    void FormShow();
    void Image1Click();

protected:
    void done(int result) override;

private:
    bool closed_ = false;
};

} // namespace Preview
