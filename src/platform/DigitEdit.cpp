// Digit filtering of the digit edit.
#include "DigitEdit.h"

#include <QRegularExpressionValidator>

namespace platform {

TDigitEdit::TDigitEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignCenter);
    // The validator judges every change, typed or pasted; a change that is not all digits is refused.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

void TDigitEdit::SetMaxDigits(int count)
{
    setMaxLength(count);
}

void TDigitEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit Exited();
}

} // namespace platform
