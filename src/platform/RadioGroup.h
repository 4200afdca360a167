// The radio group: a framed caption over a column of radio buttons, read and set by the index of
// the chosen item (-1 for none).
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace platform {

class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit TRadioGroup(const QString& caption, const QStringList& items = {}, QWidget* parent = nullptr);

    void SetItems(const QStringList& items);
    int Count() const;
    QRadioButton* Button(int index) const;

    int ItemIndex() const;
    // An index outside the items chooses none.
    void SetItemIndex(int index);

signals:
    // The user chose an item.
    void Click();

private:
    QButtonGroup* group_;
};

} // namespace platform
