#pragma once

#include "engine/EngineContext.h"
#include "engine/EngineState.h"
#include "engine/GateModel.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>
#include <memory>

class Clock;
class EngineWindow;
class Operation;
class ReplyHandler;
class SerialLink;
class ServiceCommands;

// The receive side of the program and the pacemaker of every operation:
// assembles received bytes into lines, tells the module's echo from its
// replies, logs every line and hands it to the reply table; polls the module
// when it is silent, re-sends the step of a stalled operation and gives up
// one that stays silent; keeps the status bar current through its status
// chain. It knows the window only through EngineWindow, the operations only
// through their base, and the replies of the subsystems not at all: the
// reply table above it joins them.
class AtEngine : public QObject, public EngineContext
{
    Q_OBJECT
public:
    static constexpr int PollInterval = 10000;
    static constexpr int LedInterval = 1000;
    // No real reply comes near this; a line that grows past it is dropped.
    static constexpr int MaxLineLength = 2048;
    static constexpr int SilentTicksBeforePrompt = 10;
    // After a read, silent polling ticks that count `StepCounter` down with
    // "AT" before polling resumes.
    static constexpr int MaxWindDownTicks = 1;
    // Signal replies that ask again for a step of the connection run-up
    // (SIM size, first parameter entry) whose reply was lost.
    static constexpr int MaxRunUpRepeats = 3;
    // Commands remembered to tell their echo from a reply.
    static constexpr int MaxRecentCommands = 4;

    AtEngine(EngineWindow &window, SerialLink &link, Clock &clock);
    ~AtEngine() override;

    // Where assembled lines go, and the operations a polling tick looks at,
    // in the order they are asked whether they run.
    void setReplyHandler(ReplyHandler *handler) { m_replies = handler; }
    void setOperations(QList<Operation *> operations) { m_operations = std::move(operations); }

    // Start options and language texts, owned by the window; built-in
    // defaults until set.
    void setOptions(const StartOptions *options);
    void setTexts(const LanguageTexts *texts);

    ServiceCommands &service() { return *m_service; }
    // One of the operations runs.
    bool operationRunning() const;

    // `Timer1` (polling) and `Timer2` (LED); they run once started.
    QTimer *timer1() { return &m_timer1; }
    QTimer *timer2() { return &m_timer2; }
    void startTimers();

    // Start-up.
    void clearRxLine() { m_state.rxLine.clear(); }
    void setInitialState();

    // Events.
    void receive(int count);  // received-bytes notification
    void pollTick();          // Timer1
    void ledTick();           // Timer2
    void modeChanged();       // the Active/Passive switch

    // One complete line, as if it had just ended with CR.
    void endOfLine();
    bool released() const { return m_released; }

    // The steps of "OK" processing that are the engine's own.
    // 1: the queued command, 500 ms after the "OK".
    void sendPendingCommand();
    // 3: nothing runs: the echo switched off if the module restarted, the
    // buttons unlocked, the progress bar and the OK label hidden.
    void okWithNothingRunning();
    // 6: the SMS centre, once after a load.
    void queryCentreIfAsked();
    // "ERROR": the LED red and the protocol's pause; then "AT", whose "OK"
    // moves a chain on.
    void errorSeen();
    void answerError();

    // The status chain.
    void handleSignal(const QByteArray &line);
    void handleOperator(const QByteArray &line);
    void handlePhoneBookSize(const QByteArray &line);
    void handleSmsCentre(const QByteArray &line);
    void handleBoardVoltage(const QByteArray &line);
    void handleRing();
    // A reply whose number field cannot be used: logged and dropped.
    void dropLine(const QByteArray &line, const QString &why);

    // EngineContext
    EngineState &state() override { return m_state; }
    EngineWindow &window() override { return m_window; }
    GateModel &gateModel() override { return m_gateModel; }
    const StartOptions &options() const override { return *m_options; }
    const LanguageTexts &texts() const override { return *m_texts; }
    void wait(int milliseconds) override;
    void send(const QByteArray &bytes) override;
    void sendIfPortSet(const QByteArray &bytes) override;
    bool portSet() const override;
    void discardReceived() override;
    void setBaudRate(int baud) override;
    void releasePort() override;

signals:
    // The user chose another port after the no-communication prompt.
    void portNumberChanged(int number);

private:
    void acceptByte(char byte);
    // A line that repeats a command just sent: the module's echo.
    bool isEcho(const QByteArray &line);
    // Commands go out through here once nothing holds them back.
    void sendCommand(const QByteArray &bytes);
    void sendHeldBack();

    Operation *runningOperation() const;
    void giveUp(Operation &operation);
    void askForAnotherPort();

    EngineWindow &m_window;
    SerialLink &m_link;
    Clock &m_clock;
    EngineState m_state;
    GateModel m_gateModel;
    const StartOptions *m_options;
    const LanguageTexts *m_texts;
    ReplyHandler *m_replies = nullptr;
    QList<Operation *> m_operations;
    std::unique_ptr<ServiceCommands> m_service;

    QTimer m_timer1;
    QTimer m_timer2;
    bool m_discardingLongLine = false;
    bool m_inPollTick = false;
    int m_runUpRepeats = 0;
    bool m_released = false;
    QList<QByteArray> m_recentCommands;
    // Commands that came while the module was taking a message text.
    QList<QByteArray> m_heldBack;
    // The module restarted with its echo on: "ATE0" goes out at the next
    // "OK" that finds no operation running.
    bool m_echoOffWanted = false;
};
