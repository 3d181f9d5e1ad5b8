#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class EngineContext;
class GateParamCodec;
class GateParamView;
class GateWriteChain;
class Operation;

// The reading side of the gate parameters: the Load buttons, the PARAM rows
// arriving from the SIM (the store step, with the password check on slot
// 1), the follow-up reads queued from the event monitor listing, and the
// Reload button that reads slot 1 again.
class ParameterRead
{
public:
    static constexpr const char *TesterFile = "test.par";

    ParameterRead(EngineContext &engine, GateParamCodec &codec, GateParamView &view, GateWriteChain &gateWrite);

    // The writes that a Load stops.
    void setWritesStoppedByLoad(QList<Operation *> writes) { m_writesStoppedByLoad = std::move(writes); }

    // The Load buttons of the gate groups.
    void loadFromGate();
    // The Reload button: the status chain runs again and reads slot 1 anew.
    void reload();

    // Slot k (1 to 14) of the record arrived with this number text.
    void store(int k, const QByteArray &number);
    // "#EVMONI: \"CONSUME5\"": the PARAM rows come next.
    void queueParamRows();
    // "#EVMONI: \"SMSIN\"": the access point comes next.
    void queueAccessPoint();
    // "+CGDCONT: 1,": the access point name, then the PARAM rows.
    void accessPointRead(const QByteArray &line);

    // Reads that reached slot 2, the last slot of every read.
    int completedReads() const { return m_completedReads; }
    // The last slot 1 read carried another password than `Pass`.
    bool passwordRefused() const { return m_passwordRefused; }

private:
    void storeFirstSlot();
    void storeLastSlot();
    // The tester's file cannot be used: nothing is written, and the user is told why.
    void stopTesterWrite(const QString &why);
    QByteArray paramRowsCommand() const;
    bool eventModel() const;

    EngineContext &m_engine;
    GateParamCodec &m_codec;
    GateParamView &m_view;
    GateWriteChain &m_gateWrite;
    QList<Operation *> m_writesStoppedByLoad;
    int m_completedReads = 0;
    bool m_passwordRefused = false;
};
