// The texts of a list or combo box's items, in their order, for comparing with what a test expects.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

namespace testsupport {

inline QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

inline QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace testsupport
