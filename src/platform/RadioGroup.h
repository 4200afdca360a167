// The radio group: a framed caption over radio buttons (in one column or in rows), read and set by
// the index of the chosen item (-1 for none); every change of the choice, by a touch or from code,
// is reported as the designed platform reports it.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace platform {

class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit TRadioGroup(const QString& caption = QString(), const QStringList& items = {}, QWidget* parent = nullptr);

    // Replaces the buttons by one per item (captions may be empty), columns buttons to a row.
    // Nothing is chosen afterwards.
    void SetItems(const QStringList& items, int columns = 1);
    int Count() const;
    QRadioButton* Button(int index) const;

    int ItemIndex() const { return itemIndex_; }
    // An index outside the items chooses none. Click is reported when an item becomes chosen.
    void SetItemIndex(int index);

signals:
    // An item became chosen, by the user or from code.
    void Click();

private:
    QButtonGroup* group_;
    int itemIndex_ = -1;
};

} // namespace platform
