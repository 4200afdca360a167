// Items and choice of the radio group.
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace platform {

// Click is reported only when a button turns on with an id other than the current one. The
// matching off toggle of the old button and a repeated check of the same button are ignored, so
// each change of choice reports exactly once.
TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent)
    , group_(new QButtonGroup(this))
{
    new QGridLayout(this);
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked || id == itemIndex_)
            return;
        itemIndex_ = id;
        emit Click();
    });
    SetItems(items);
}

void TRadioGroup::SetItems(const QStringList& items, int columns)
{
    // Clearing the choice before the buttons are deleted leaves itemIndex_ at -1, so no index
    // outlives its button.
    SetItemIndex(-1);
    for (QAbstractButton* button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    auto* grid = static_cast<QGridLayout*>(layout());
    columns = std::max(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        group_->addButton(button, i);
        // Item i goes to row i / columns, column i % columns. With 3 columns, item 4 lands in row
        // 1, column 1.
        grid->addWidget(button, i / columns, i % columns);
    }
}

int TRadioGroup::Count() const { return int(group_->buttons().size()); }

QRadioButton* TRadioGroup::Button(int index) const
{
    return qobject_cast<QRadioButton*>(group_->button(index));
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = group_->button(index)) {
        button->setChecked(true); // reports the change
        return;
    }
    // An exclusive group never lets its last button go on its own.
    group_->setExclusive(false);
    // The unchecking toggles arrive with checked false, which the handler ignores, so choosing
    // none reports no Click.
    for (QAbstractButton* button : group_->buttons())
        button->setChecked(false);
    group_->setExclusive(true);
    itemIndex_ = -1;
}

} // namespace platform
