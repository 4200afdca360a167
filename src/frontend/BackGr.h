// The cover form: a black window behind the main window showing the skin's background, the
// program's main form, and the quit timer that ends the program after the quit sequence.
#pragma once

#include <QWidget>

namespace platform {
class TImage;
class TTimer;
} // namespace platform

namespace touch {
class TForm1;
}

namespace BackGr {

class TForm5 : public QWidget {
    Q_OBJECT

public:
    TForm5(const QString& programFolder, const QStringList& arguments);

    // Set by the quit sequence; the cover then closes itself.
    bool Quitting = false;

    platform::TImage* Image1;
    platform::TTimer* ShutdownTimer;

    // The main window the cover shows on activation (set once both exist).
    void SetMainWindow(touch::TForm1* main) { main_ = main; }
    void SetSkinEditor(QWidget* editor) { editor_ = editor; }

    void FormActivate();
    void ShutdownTimerTimer();

signals:
    // The cover has closed: the program ends.
    void Closed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate(const QString& programFolder);

    QStringList arguments_;
    touch::TForm1* main_ = nullptr;
    QWidget* editor_ = nullptr;
};

} // namespace BackGr
