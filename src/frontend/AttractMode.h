// The attract window: a full-screen show of game media after an idle time.
#pragma once

#include <QWidget>

namespace AttractMode {

class TAttractModeForm : public QWidget {
    Q_OBJECT

public:
    explicit TAttractModeForm(QWidget* parent = nullptr);
};

} // namespace AttractMode
