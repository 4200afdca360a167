// The full-size skin preview window: the skin's preview picture at its own size.
#pragma once

#include "platform/ClickTracker.h"

#include <QDialog>
#include <QSize>

namespace platform {
class TImage;
}

namespace Preview {

// The client area shown when the skin's preview picture has gone: small, empty, and closed by a
// click like the picture.
inline constexpr QSize kEmptyPreviewSize(160, 120);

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
    // A click on the window where no picture takes it (an empty, disabled picture passes it on).
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool closed_ = false;
    platform::ClickTracker clicks_;
};

} // namespace Preview
