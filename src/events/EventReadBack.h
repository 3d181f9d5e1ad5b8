#pragma once

#include <QByteArray>

class EngineContext;

// The module's "#EVMONI:" listing read back into the event monitor controls.
class EventReadBack
{
public:
    explicit EventReadBack(EngineContext &engine) : m_engine(engine) {}

    // A listing line of one of the six monitors.
    void line(const QByteArray &line);

private:
    [[maybe_unused]] EngineContext &m_engine;
};
