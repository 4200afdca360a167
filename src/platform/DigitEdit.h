// The digit edit: a centred text field that takes only the digits 0 to 9, up to a maximum length,
// from typing and pasting alike.
#pragma once

#include <QLineEdit>

namespace platform {

class TDigitEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TDigitEdit(QWidget* parent = nullptr);

    // The most digits the field takes (setMaxLength).
    void SetMaxDigits(int count);

signals:
    // The focus left the field.
    void Exited();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace platform
