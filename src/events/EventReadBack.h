#pragma once

#include <QByteArray>

class ControlAccess;

// The module's "#EVMONI:" listing read back into the event monitor
// controls, whether or not an operation runs.
class EventReadBack
{
public:
    explicit EventReadBack(ControlAccess &controls) : m_controls(controls) {}

    // A listing line of one of the six monitors.
    void line(const QByteArray &line);

private:
    ControlAccess &m_controls;
};
