// The spin edit of the settings pages: an integer field with up and down buttons that clamps a set
// value into its range, reads a text that is no integer as its minimum, clamps a typed value when
// it loses the focus, and reports every change of its value, also one made from code.
#pragma once

#include <QAbstractSpinBox>

namespace platform {

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // A range whose minimum equals its maximum is no range: any integer is kept.
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    void SetRange(int minValue, int maxValue);
    int Increment() const { return increment_; }
    void SetIncrement(int increment) { increment_ = increment; }

    // The integer the text shows; a text that is no integer gives MinValue.
    int Value() const;
    // Shows the value clamped into the range and reports a change, even when the text stays.
    void SetValue(int value);
    // The value clamped into the range (unchanged without a range).
    int CheckValue(int value) const;

    QString Text() const;
    // Puts a text into the field as typing would (a text that is no integer too); reports a change
    // when the text differs.
    void SetText(const QString& text);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The text changed, by typing, by the buttons or from code.
    void Changed();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
};

} // namespace platform
