// The full-size preview of the mouse-functions program's click areas.
#pragma once

#include <QWidget>

namespace platform {
class TPanel;
}
class QLabel;

namespace MousePreview {

class TForm4 : public QWidget {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

    platform::TPanel* Panel1 = nullptr; // the whole client area, "Click to close"
    platform::TPanel *KillPanel = nullptr, *StartPanel = nullptr, *PrePanel = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;

    // A click on the background (not on an area) closes the preview.
    void Panel1Click();
};

} // namespace MousePreview
