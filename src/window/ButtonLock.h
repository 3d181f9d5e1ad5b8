#pragma once

#include <QList>

class QWidget;

// The busy-state latch over the controls that must not be used while a
// phone book or SMS transfer runs. Locking twice and unlocking once leaves
// everything enabled again; unlocking without a lock changes nothing.
class ButtonLock
{
public:
    void setControls(QList<QWidget *> controls) { m_controls = std::move(controls); }
    const QList<QWidget *> &controls() const { return m_controls; }

    void lock();
    void unlock();
    bool isLocked() const { return m_locked; }

private:
    QList<QWidget *> m_controls;
    bool m_locked = false;
};
