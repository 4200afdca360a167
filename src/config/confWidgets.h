// Small helpers the page files of the main window build their controls with: every control gets
// its designed name as object name and, where given, its hint as tooltip.
#pragma once

#include "platform/CheckGroupBox.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QString>

namespace conf::widgets {

template <typename T> T* Named(T* widget, const char* name, const QString& hint = QString())
{
    widget->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    return widget;
}

inline QCheckBox* Check(const char* name, const QString& caption, const QString& hint = QString())
{
    return Named(new QCheckBox(caption), name, hint);
}

// A spin edit with its range (min == max: no range) and step.
inline platform::TSpinEdit* Spin(const char* name, int minValue, int maxValue, int increment = 1)
{
    auto* spin = Named(new platform::TSpinEdit, name);
    spin->SetRange(minValue, maxValue);
    spin->SetIncrement(increment);
    spin->SetValue(minValue);
    spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return spin;
}

// A check group box governed by check, its contents laid out by the returned form layout.
inline QFormLayout* CheckGroup(platform::TCheckGroupBox*& group, const char* name, QCheckBox* check)
{
    group = Named(new platform::TCheckGroupBox, name);
    auto* form = new QFormLayout(group);
    group->SetCheckComponent(check);
    return form;
}

// A plain framed group laid out by the returned form layout.
inline QFormLayout* FormGroup(QGroupBox*& group, const QString& caption)
{
    group = new QGroupBox(caption);
    return new QFormLayout(group);
}

} // namespace conf::widgets
