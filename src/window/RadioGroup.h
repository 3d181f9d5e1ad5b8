#pragma once

#include <QString>

class QGroupBox;
class QRadioButton;

// A radio group is a QGroupBox whose options are the QRadioButtons named
// "<group>_0", "<group>_1", ... in item order. These helpers treat it like a
// list with an item index: -1 means no option is checked.
namespace RadioGroup {

QRadioButton *item(const QGroupBox *group, int index);
int count(const QGroupBox *group);
int itemIndex(const QGroupBox *group);
void setItemIndex(QGroupBox *group, int index);

} // namespace RadioGroup
