// The "Add" dialog: its controls and its OK.
#include "NewGame.h"

#include "conf.h"

#include "shared/HowUtilsConfig.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace NewGame {

TForm3::TForm3(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Add"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(240);
    auto* label = new QLabel(QStringLiteral("Game displayname:"));
    label->setBuddy(Edit1);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    // A name of nothing but dots and characters file names cannot hold would make no visible file.
    BitBtn1->setEnabled(false);
    // textChanged fires only when the text changes, so OK stays disabled until something typed
    // gives a non-empty entry name.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        BitBtn1->setEnabled(!HowUtils::GameEntryName(text).isEmpty());
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Edit1);
    layout->addLayout(buttons);
}

void TForm3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base showEvent on every show, so reopening the dialog puts the cursor
    // straight in the name field.
    Edit1->setFocus();
}

void TForm3::BitBtn1Click()
{
    // BitBtn1Click is public, so this check keeps the disabled-OK rule for calls that do not come
    // from the button.
    if (!BitBtn1->isEnabled())
        return;
    // When the parent is not a conf::TForm1, the cast gives null and the dialog accepts without
    // adding anything. When AddNamedGame fails, it returns before accept, so the dialog stays
    // open.
    auto* main = qobject_cast<conf::TForm1*>(parentWidget());
    if (main && !main->AddNamedGame(Edit1->text()))
        return;
    accept();
}

} // namespace NewGame
