// The skin layout editor's tool window; it works only in skin mode.
#pragma once

#include <QWidget>

namespace Properties {

class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
};

} // namespace Properties
