/*
 * Finds controls under a root widget by object name, caching each lookup. It reads or writes them
 * according to the widget class each one turns out to be: line edits, combo boxes and labels for
 * text, combo boxes and radio group boxes for an index, buttons for the checked state. A name that
 * matches nothing, or a control of another class, gives an empty text, -1, false or no change.
 */
#include "window/WidgetControlAccess.h"

#include "window/MainWindow.h"
#include "window/RadioGroup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

QWidget *WidgetControlAccess::widget(const QString &name) const
{
    const auto cached = m_found.constFind(name);
    // A cached pointer that has gone null because its widget was deleted falls through to a fresh
    // search. So does a cached null from a failed search, so a missing name warns again on each
    // call.
    if (cached != m_found.cend() && *cached)
        return *cached;
    // The root is compared by name first because findChild searches only its descendants.
    QWidget *found = m_root->objectName() == name ? m_root : m_root->findChild<QWidget *>(name);
    if (!found)
        qWarning("No control named %s in the window", qPrintable(name));
    m_found.insert(name, found);
    return found;
}

QString WidgetControlAccess::text(const QString &name) const
{
    QWidget *control = widget(name);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *list = qobject_cast<QComboBox *>(control))
        return list->currentText();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    return QString();
}

void WidgetControlAccess::setText(const QString &name, const QString &text)
{
    QWidget *control = widget(name);
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(text);
    } else if (auto *list = qobject_cast<QComboBox *>(control)) {
        // An editable combo box takes any text. A fixed one selects the item with matching text,
        // and findText's -1 for no match clears the selection.
        if (list->isEditable())
            list->setEditText(text);
        else
            list->setCurrentIndex(list->findText(text));
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(text);
    }
}

int WidgetControlAccess::index(const QString &name) const
{
    QWidget *control = widget(name);
    if (auto *list = qobject_cast<QComboBox *>(control))
        return list->currentIndex();
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return RadioGroup::itemIndex(group);
    return -1;
}

void WidgetControlAccess::setIndex(const QString &name, int index)
{
    QWidget *control = widget(name);
    // For index 5 on a list of 3 items, the range check passes -1.
    if (auto *list = qobject_cast<QComboBox *>(control)) {
        // An index the list does not have leaves it without a selection.
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
        // So does a radio group: nothing it offers stands for that value.
        RadioGroup::setItemIndex(group, index >= 0 && index < RadioGroup::count(group) ? index : -1);
    }
}

bool WidgetControlAccess::checked(const QString &name) const
{
    // A control that is not a button reads as unchecked.
    auto *button = qobject_cast<QAbstractButton *>(widget(name));
    return button && button->isChecked();
}

void WidgetControlAccess::setChecked(const QString &name, bool checked)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget(name)))
        button->setChecked(checked);
}

bool WidgetControlAccess::enabled(const QString &name) const
{
    QWidget *control = widget(name);
    return control && control->isEnabled();
}

void WidgetControlAccess::setEnabled(const QString &name, bool enabled)
{
    if (QWidget *control = widget(name))
        control->setEnabled(enabled);
}

bool WidgetControlAccess::shown(const QString &name) const
{
    QWidget *control = widget(name);
    // isHidden reports only the control's own flag, so a control not hidden itself reads as shown
    // even while its parent is hidden.
    return control && !control->isHidden();
}

void WidgetControlAccess::setShown(const QString &name, bool shown)
{
    if (QWidget *control = widget(name))
        control->setVisible(shown);
}

void WidgetControlAccess::setPageTabShown(const QString &page, bool shown)
{
    // Pages are shown or hidden as tabs through MainWindow::setPageTabVisible, not by setVisible
    // on the page widget.
    if (QWidget *control = widget(page))
        MainWindow::setPageTabVisible(control, shown);
}

void WidgetControlAccess::setFocus(const QString &name)
{
    if (QWidget *control = widget(name))
        control->setFocus();
}
