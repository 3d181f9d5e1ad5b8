#pragma once

#include <QByteArray>

class ControlAccess;
class EngineContext;

// The module's "#EVMONI:" listing read back into the event monitor
// controls, whether or not an operation runs.
class EventReadBack
{
public:
    EventReadBack(ControlAccess &controls, const EngineContext &engine) : m_controls(controls), m_engine(engine) {}

    // A listing line of one of the six monitors.
    void line(const QByteArray &line);

private:
    ControlAccess &m_controls;
    const EngineContext &m_engine;
};
