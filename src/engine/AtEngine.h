#pragma once

#include "engine/EngineContext.h"
#include "engine/EngineState.h"
#include "gateparams/GateModel.h"
#include "gateparams/GateParamRecord.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <memory>

class Clock;
class EngineWindow;
class EventReadBack;
class GateParamCodec;
class GateParamView;
class GateWriteChain;
class Operation;
class ParameterRead;
class PhoneBookTransfer;
class PhoneBookView;
class SerialLink;
class ServiceCommands;
class SmsTransfer;
class SmsView;

// The subsystems' views the engine's operations fill and read; a view left
// out does nothing.
struct EngineViews
{
    PhoneBookView *phoneBook = nullptr;
    SmsView *sms = nullptr;
    GateParamView *gateParams = nullptr;
};

// The receive side of the program and the pacemaker of every operation:
// assembles received bytes into lines, logs them, dispatches them by
// content, sends the next command of the running operation on each "OK",
// polls the module when it is silent and keeps the status bar current.
// It knows the window only through EngineWindow and the views of the
// subsystems whose operations it drives.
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

    using Views = EngineViews;

    AtEngine(EngineWindow &window, SerialLink &link, Clock &clock, Views views = {});
    ~AtEngine() override;

    // Start options and language texts, owned by the window; built-in
    // defaults until set.
    void setOptions(const StartOptions *options);
    void setTexts(const LanguageTexts *texts);

    // The operations.
    GateWriteChain &gateWrite() { return *m_gateWrite; }
    ParameterRead &parameterRead() { return *m_parameterRead; }
    PhoneBookTransfer &phoneBook() { return *m_phoneBook; }
    SmsTransfer &sms() { return *m_sms; }
    EventReadBack &events() { return *m_events; }
    ServiceCommands &service() { return *m_service; }
    // The gate parameter slots to and from the window's controls.
    GateParamCodec &gateCodec() { return *m_gateCodec; }
    // One of them runs.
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

    // EngineContext
    EngineState &state() override { return m_state; }
    EngineWindow &window() override { return m_window; }
    GateModel &gateModel() override { return m_gateModel; }
    GateParamRecord &gateParams() override { return m_gateParams; }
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
    void dispatch(const QByteArray &line);
    void dropLine(const QByteArray &line, const QString &why);
    // A line that repeats a command just sent: the module's echo.
    bool isEcho(const QByteArray &line);

    void handleOk();
    void handleError();
    void handleSignal(const QByteArray &line);
    void handleOperator(const QByteArray &line);
    void handlePhoneBookSize(const QByteArray &line);
    void handleSmsCentre(const QByteArray &line);
    void handleBoardVoltage(const QByteArray &line);
    void handleRing();

    Operation *runningOperation() const;
    bool parameterReadRunning() const;
    void giveUp(Operation &operation);
    void askForAnotherPort();

    EngineWindow &m_window;
    SerialLink &m_link;
    Clock &m_clock;
    EngineState m_state;
    GateModel m_gateModel;
    GateParamRecord m_gateParams;
    const StartOptions *m_options;
    const LanguageTexts *m_texts;

    std::unique_ptr<PhoneBookView> m_ownPhoneBookView;
    std::unique_ptr<SmsView> m_ownSmsView;
    std::unique_ptr<GateParamView> m_ownGateParamView;
    std::unique_ptr<GateParamCodec> m_gateCodec;
    std::unique_ptr<GateWriteChain> m_gateWrite;
    std::unique_ptr<ParameterRead> m_parameterRead;
    std::unique_ptr<PhoneBookTransfer> m_phoneBook;
    std::unique_ptr<SmsTransfer> m_sms;
    std::unique_ptr<EventReadBack> m_events;
    std::unique_ptr<ServiceCommands> m_service;

    QTimer m_timer1;
    QTimer m_timer2;
    bool m_discardingLongLine = false;
    bool m_inPollTick = false;
    int m_runUpRepeats = 0;
    bool m_released = false;
    QList<QByteArray> m_recentCommands;
    // The module restarted with its echo on: "ATE0" goes out at the next
    // "OK" that finds no operation running.
    bool m_echoOffWanted = false;
};
