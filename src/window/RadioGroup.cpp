/*
 * Treats a group box as a list of options by finding its radio buttons by the names "<group>_0",
 * "<group>_1" and so on, each lookup being a fresh search among the group's direct children.
 */
#include "window/RadioGroup.h"

#include <QGroupBox>
#include <QRadioButton>

namespace RadioGroup {

QRadioButton *item(const QGroupBox *group, int index)
{
    if (!group || index < 0)
        return nullptr;
    return group->findChild<QRadioButton *>(group->objectName() + QLatin1Char('_') + QString::number(index),
                                            Qt::FindDirectChildrenOnly);
}

int count(const QGroupBox *group)
{
    int n = 0;
    // Counting stops at the first missing name: buttons _0, _1 and _3 give a count of 2, and _3 is
    // never reached.
    while (item(group, n))
        ++n;
    return n;
}

int itemIndex(const QGroupBox *group)
{
    // The first checked button in name order gives the index; -1 when none is checked or the group
    // is null.
    for (int i = 0;; ++i) {
        QRadioButton *button = item(group, i);
        if (!button)
            return -1;
        if (button->isChecked())
            return i;
    }
}

void setItemIndex(QGroupBox *group, int index)
{
    const int n = count(group);
    for (int i = 0; i < n; ++i) {
        QRadioButton *button = item(group, i);
        // Auto-exclusive buttons refuse to uncheck the checked one directly.
        button->setAutoExclusive(false);
        button->setChecked(i == index);
        button->setAutoExclusive(true);
    }
}

} // namespace RadioGroup
