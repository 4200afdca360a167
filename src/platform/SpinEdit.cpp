// Value, clamping and text rules of the spin edit.
#include "SpinEdit.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <climits>
#include <optional>

namespace platform {

namespace {

// The text is read as a trimmed decimal integer. Empty text, a lone sign, or a number beyond int
// range gives nullopt.
std::optional<int> ToInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Text left unfinished when editing ends (validate gives Intermediate, e.g. a lone "-") goes
    // back to the last acceptable text.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    lineEdit()->setText(QStringLiteral("0"));
    // Typing, SetText and stepping all report through this connection. SetValue blocks it and
    // reports on its own.
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::Changed);
}

void TSpinEdit::SetRange(int minValue, int maxValue)
{
    minValue_ = minValue;
    maxValue_ = std::max(minValue, maxValue);
    updateGeometry();
}

int TSpinEdit::CheckValue(int value) const
{
    // Equal bounds mean no range: with the default 0..0 every value is kept.
    if (minValue_ == maxValue_)
        return value;
    return std::clamp(value, minValue_, maxValue_);
}

int TSpinEdit::Value() const
{
    // A text such as "abc" or "" reads as minValue_.
    return ToInteger(lineEdit()->text()).value_or(minValue_);
}

QString TSpinEdit::Text() const
{
    return lineEdit()->text();
}

void TSpinEdit::SetText(const QString& text)
{
    lineEdit()->setText(text);
}

void TSpinEdit::SetValue(int value)
{
    {
        // Blocking the line edit's signals stops textChanged from reporting. Changed is then
        // emitted once, even when the shown text stays the same.
        const QSignalBlocker quiet(lineEdit());
        lineEdit()->setText(QString::number(CheckValue(value)));
    }
    emit Changed();
}

void TSpinEdit::stepBy(int steps)
{
    // The sum is formed in 64 bits. Value INT_MAX stepped up by one becomes INT_MAX, and SetValue
    // then clamps it into the range.
    const qint64 next = qint64(Value()) + qint64(steps) * increment_;
    SetValue(int(std::clamp<qint64>(next, INT_MIN, INT_MAX)));
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TSpinEdit::validate(QString& input, int&) const
{
    // Typing takes a sign and digits only; the number itself is judged when the value is read.
    const QString text = input.trimmed();
    bool digits = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only ASCII 0-9 count as digits. A sign is allowed only as the first character.
        if (c.isDigit() && c.unicode() < 128)
            digits = true;
        else if (!(i == 0 && (c == u'-' || c == u'+')))
            return QValidator::Invalid;
    }
    // Empty text or a lone sign is Intermediate: it can be typed through but is not accepted.
    return digits ? QValidator::Acceptable : QValidator::Intermediate;
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    const int value = Value();
    // With range 1..10, a typed 50 becomes 10 here. A non-integer text reads as the minimum, which
    // passes the check, so it is left as typed.
    if (CheckValue(value) != value)
        SetValue(value);
}

QSize TSpinEdit::sizeHint() const
{
    ensurePolished();
    const QFontMetrics fm(font());
    // Without a range, the width of "-0000" is reserved. Otherwise the wider of the two bounds'
    // texts is used, and never less than two digits.
    int width = fm.horizontalAdvance(QStringLiteral("-0000"));
    if (minValue_ != maxValue_)
        width = std::max({ fm.horizontalAdvance(QString::number(minValue_)),
            fm.horizontalAdvance(QString::number(maxValue_)), fm.horizontalAdvance(QStringLiteral("00")) });
    width += 4 + fm.horizontalAdvance(QLatin1Char(' '));
    const int height = lineEdit()->sizeHint().height();
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(width, height), this);
}

QSize TSpinEdit::minimumSizeHint() const
{
    // The minimum is the full preferred size, so the field never gets narrower than its bounds'
    // text.
    return sizeHint();
}

} // namespace platform
