#pragma once

#include "engine/AtEngine.h"
#include "gateparams/GateParamRecord.h"

#include <QObject>
#include <memory>

class EventReadBack;
class GateParamCodec;
class GateParamView;
class GateWriteChain;
class ParameterRead;
class PhoneBookTransfer;
class PhoneBookView;
class ReplyTable;
class SmsTransfer;
class SmsView;

// The subsystems' views the operations fill and read; a view left out
// does nothing.
struct GateViews
{
    PhoneBookView *phoneBook = nullptr;
    SmsView *sms = nullptr;
    GateParamView *gateParams = nullptr;
};

// One gate as the program drives it: the AT engine, the gate parameter
// record with its codec, every subsystem's operations, and the reply table
// that joins them. The window holds one; so does each gate of a batch run.
class GateSession : public QObject
{
    Q_OBJECT
public:
    using Views = GateViews;

    GateSession(EngineWindow &window, SerialLink &link, Clock &clock, Views views = {});
    ~GateSession() override;

    AtEngine &engine() { return m_engine; }

    // The operations, and the gate parameter record they share.
    GateWriteChain &gateWrite() { return *m_gateWrite; }
    ParameterRead &parameterRead() { return *m_parameterRead; }
    PhoneBookTransfer &phoneBook() { return *m_phoneBook; }
    SmsTransfer &sms() { return *m_sms; }
    EventReadBack &events() { return *m_events; }
    ServiceCommands &service() { return m_engine.service(); }
    GateParamCodec &gateCodec() { return *m_gateCodec; }
    GateParamRecord &gateParams() { return m_gateParams; }

    // Start options and language texts, owned by the window; built-in
    // defaults until set.
    void setOptions(const StartOptions *options) { m_engine.setOptions(options); }
    void setTexts(const LanguageTexts *texts);
    const StartOptions &options() const { return m_engine.options(); }

    // The engine's state and events, for the window's handlers.
    EngineState &state() { return m_engine.state(); }
    GateModel &gateModel() { return m_engine.gateModel(); }
    bool operationRunning() const { return m_engine.operationRunning(); }
    QTimer *timer1() { return m_engine.timer1(); }
    QTimer *timer2() { return m_engine.timer2(); }
    void startTimers() { m_engine.startTimers(); }
    void clearRxLine() { m_engine.clearRxLine(); }
    // Start-up: the engine's initial state, no phone book write to follow a
    // gate write.
    void setInitialState();
    void receive(int count) { m_engine.receive(count); }
    void pollTick() { m_engine.pollTick(); }
    void ledTick() { m_engine.ledTick(); }
    void modeChanged() { m_engine.modeChanged(); }
    void send(const QByteArray &bytes) { m_engine.send(bytes); }
    bool released() const { return m_engine.released(); }

signals:
    // The user chose another port after the no-communication prompt.
    void portNumberChanged(int number);

private:
    AtEngine m_engine;
    GateParamRecord m_gateParams;
    std::unique_ptr<PhoneBookView> m_ownPhoneBookView;
    std::unique_ptr<SmsView> m_ownSmsView;
    std::unique_ptr<GateParamView> m_ownGateParamView;
    std::unique_ptr<GateParamCodec> m_gateCodec;
    std::unique_ptr<GateWriteChain> m_gateWrite;
    std::unique_ptr<ParameterRead> m_parameterRead;
    std::unique_ptr<PhoneBookTransfer> m_phoneBook;
    std::unique_ptr<SmsTransfer> m_sms;
    std::unique_ptr<EventReadBack> m_events;
    std::unique_ptr<ReplyTable> m_replies;
};
