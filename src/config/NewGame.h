// The "Add" dialog: a new game from a typed display name.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace NewGame {

class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
};

} // namespace NewGame
