// The "Add" dialog: a new game from a typed display name.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace NewGame {

class TForm3 : public QDialog {
    Q_OBJECT

public:
    // parent: the main window, which receives the new game.
    explicit TForm3(QWidget* parent = nullptr);

    // OK: the game is added to the main window's selected config and the dialog closes; it stays
    // open when the game could not be written.
    void BitBtn1Click();

    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace NewGame
