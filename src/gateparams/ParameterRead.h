#pragma once

#include <QByteArray>

class EngineContext;

// The reading side of the gate parameters: PARAM rows arriving from the SIM,
// and the follow-up reads queued from the event monitor listing.
class ParameterRead
{
public:
    explicit ParameterRead(EngineContext &engine) : m_engine(engine) {}

    // Slot k (1 to 14) of the record arrived with this number text.
    void store(int k, const QByteArray &number);
    // "#EVMONI: \"CONSUME5\"": the PARAM rows come next.
    void queueParamRows();
    // "#EVMONI: \"SMSIN\"": the access point comes next.
    void queueAccessPoint();
    // "+CGDCONT: 1,": the access point name.
    void accessPointRead(const QByteArray &line);

private:
    EngineContext &m_engine;
};
