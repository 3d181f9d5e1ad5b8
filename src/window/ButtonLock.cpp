/*
 * Each control is disabled or re-enabled once per change of state; a repeated lock or unlock does
 * nothing.
 */
#include "window/ButtonLock.h"

#include <QWidget>

void ButtonLock::lock()
{
    if (m_locked)
        return;
    m_locked = true;
    for (QWidget *control : m_controls)
        control->setEnabled(false);
}

void ButtonLock::unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    for (QWidget *control : m_controls)
        control->setEnabled(true);
}
