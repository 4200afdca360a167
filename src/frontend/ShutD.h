// The shutdown menu: quit, shut down, reboot, standby and hibernate.
#pragma once

#include <QWidget>

namespace ShutD {

class TForm4 : public QWidget {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);
};

} // namespace ShutD
