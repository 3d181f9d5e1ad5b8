#pragma once

#include "engine/EngineState.h"

#include <QByteArray>
#include <QObject>

class Clock;
class MainWindow;
class PortError;
class SerialLink;

// The receive side of the program and the pacemaker of every operation:
// assembles received bytes into lines, logs them, dispatches them by
// content, sends the next command of the running operation on each "OK",
// polls the module when it is silent and keeps the status bar current.
class AtEngine : public QObject
{
    Q_OBJECT
public:
    static constexpr int PollInterval = 10000;
    // No real reply comes near this; a line that grows past it is dropped.
    static constexpr int MaxLineLength = 2048;
    // Silent polling ticks that re-send the same step before the operation
    // is given up.
    static constexpr int MaxStepRetries = 3;
    // "ERROR" replies to the same phone book position before the write is
    // given up.
    static constexpr int MaxErrorRetries = 3;
    static constexpr int SilentTicksBeforePrompt = 10;

    AtEngine(MainWindow &window, SerialLink &link, Clock &clock);

    EngineState &state() { return m_state; }

    // Start-up.
    void clearRxLine() { m_state.rxLine.clear(); }
    void setInitialState();

    // Events.
    void receive(int count);  // received-bytes notification
    void pollTick();          // Timer1
    void ledTick();           // Timer2
    void modeChanged();       // the Active/Passive switch
    bool isActiveMode() const;

    // One complete line, as if it had just ended with CR.
    void endOfLine();

private:
    void acceptByte(char byte);
    void dispatch(const QByteArray &line);
    void dropLine(const QByteArray &line, const char *why);

    void handleOk();
    void handleError();
    void handleSignal(const QByteArray &line);
    void handleOperator(const QByteArray &line);
    void handlePhoneBookSize(const QByteArray &line);
    void handleSmsCentre(const QByteArray &line);
    void handleBoardVoltage(const QByteArray &line);
    void handlePhoneBookRow(const QByteArray &line);
    void handleRing();

    // Steps of the transfer chains; each operation fills in its own.
    void gateWriteStep();
    void phoneBookWriteStep();
    void smsDeleteStep();
    void smsSaveReply(const QByteArray &line);
    void smsListHeader(const QByteArray &line);
    void smsBodyLine(const QByteArray &line);
    void sendSmsBody();
    void eventReadBack(const QByteArray &line);
    void queueParamReRead();
    void queueAccessPointQuery();
    void accessPointReadBack(const QByteArray &line);
    void storeParam(int number, const QByteArray &text);

    void giveUpStalledOperation();
    void abandonPhoneBookWrite();
    void askForAnotherPort();

    void send(const QByteArray &bytes);            // asks for a port when none is set
    void sendIfPortSet(const QByteArray &bytes);   // silent without a port number
    void wait(int milliseconds);
    void setPollingActive(bool active);

    MainWindow &m_window;
    SerialLink &m_link;
    Clock &m_clock;
    EngineState m_state;
    bool m_discardingLongLine = false;
    int m_retryStep = -1;
    int m_stepRetries = 0;
    int m_errorRetries = 0;
    int m_errorRetryPosition = -1;
};
