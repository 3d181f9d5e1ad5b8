#pragma once

#include "engine/Operation.h"

#include <QByteArray>
#include <QStringList>

class GateParamCodec;
class GateParamView;

// The gate write: the PARAM entries, the event monitors and the access
// point, one command per "OK" (`ParamWrite`). It may hand over to the
// phone book write when it ends (`PhoneBookAfterParams`).
//
// Steps 1 to 13 write PARAM1 to PARAM13 (as many as the gate uses), steps
// 20 to 45 program the event monitors, 46 the LTE access point and 47 asks
// for the monitors back. Reaching step 14 to 19, or 48, ends the chain.
class GateWriteChain : public Operation
{
public:
    // What became of the chain at a step.
    enum class Step { Running, Finished, PhoneBookNext };

    static constexpr int ProgressMaximum = 45;
    static constexpr int StepPause = 500;

    GateWriteChain(EngineContext &engine, GateParamCodec &codec, GateParamView &view);

    bool paramWrite() const { return m_paramWrite; }
    bool phoneBookAfterParams() const { return m_phoneBookAfterParams; }

    bool running() const override { return m_paramWrite || m_phoneBookAfterParams; }
    QString description() const override;
    void abandon() override;

    // The Save buttons of the gate groups: encodes the slots the gate uses
    // from the controls and starts the chain, when the engine is idle and a
    // port is set.
    void saveToGate();
    // Starts the chain at step 0; the first "OK" sends step 1.
    void begin(bool phoneBookAfter);
    // One step on "OK" while `paramWrite()`.
    Step okStep();

    // The command of a PARAM step 1 to 13 as it stands now; empty, with
    // `unsendable` saying why, when the slot holds what would end its argument.
    QByteArray paramCommand(int n, QString *unsendable) const;
    // "AT" for a command that cannot go, with a line in `Monitor` naming it;
    // the chain goes on at its "OK" and reports the gap at its end.
    void skipUnsendable(int step, const QString &unsendable);

private:
    QByteArray stepCommand(int step, QString *unsendable) const;
    Step finish();

    GateParamCodec &m_codec;
    GateParamView &m_view;
    bool m_paramWrite = false;
    bool m_phoneBookAfterParams = false;
    // What could not be sent in this run of the chain.
    QStringList m_unsent;
};
