#pragma once

#include "engine/Operation.h"

// The gate write: the PARAM entries, the event monitors and the access
// point, one command per "OK" (`ParamWrite`). It may hand over to the
// phone book write when it ends (`PhoneBookAfterParams`).
class GateWriteChain : public Operation
{
public:
    // What became of the chain at a step.
    enum class Step { Running, Finished, PhoneBookNext };

    using Operation::Operation;

    bool paramWrite() const { return m_paramWrite; }
    bool phoneBookAfterParams() const { return m_phoneBookAfterParams; }

    bool running() const override { return m_paramWrite || m_phoneBookAfterParams; }
    QString description() const override { return QStringLiteral("writing the gate settings"); }
    void abandon() override;

    // Starts the chain at step 0; the first "OK" sends step 1.
    void begin(bool phoneBookAfter);
    // One step on "OK" while `paramWrite()`.
    Step okStep();

private:
    bool m_paramWrite = false;
    bool m_phoneBookAfterParams = false;
};
