// The radio group's buttons and its chosen index.
#include "RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace platform {

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), buttons_(new QButtonGroup(this))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked || id == itemIndex_)
            return;
        itemIndex_ = id;
        emit Click();
    });
}

void TRadioGroup::SetItems(const QStringList& items, int columns)
{
    SetItemIndex(-1);
    for (QAbstractButton* button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
    auto* grid = static_cast<QGridLayout*>(layout());
    columns = std::max(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        grid->addWidget(button, i / columns, i % columns);
    }
}

int TRadioGroup::Count() const { return static_cast<int>(buttons_->buttons().size()); }

void TRadioGroup::SetItemIndex(int index)
{
    if (index < 0 || index >= Count())
        index = -1;
    if (index == itemIndex_)
        return;
    if (index >= 0) {
        buttons_->button(index)->setChecked(true); // reports the change
        return;
    }
    // An exclusive group never lets its last button go on its own.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons())
        button->setChecked(false);
    buttons_->setExclusive(true);
    itemIndex_ = -1;
}

} // namespace platform
