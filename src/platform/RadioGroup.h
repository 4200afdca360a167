// The radio group: a frame of option buttons of which at most one is chosen; the chosen index can
// be read and set, and every change of the choice, by a touch or from code, is reported.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace platform {

class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    // Replaces the buttons by one per item (captions may be empty), columns buttons to a row.
    // Nothing is chosen afterwards.
    void SetItems(const QStringList& items, int columns = 1);
    int Count() const;

    // The chosen button, -1 when none.
    int ItemIndex() const { return itemIndex_; }
    // Chooses button index; an index outside the buttons chooses none. Click is reported when a
    // button becomes chosen.
    void SetItemIndex(int index);

signals:
    void Click();

private:
    QButtonGroup* buttons_;
    int itemIndex_ = -1;
};

} // namespace platform
