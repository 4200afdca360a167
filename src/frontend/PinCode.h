// The PIN pad that guards the power-off button: digit keys, Enter and a display of stars.
#pragma once

#include <QWidget>
#include <optional>

namespace PinCode {

class TForm3 : public QWidget {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

    // The digits typed since the pad was last shown (at most 8).
    QString TypedPin;
    // The number typed when Enter was pressed with at least one digit; none otherwise.
    std::optional<qint32> TypedPinValue;
};

} // namespace PinCode
