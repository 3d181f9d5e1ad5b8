#include "engine/AtEngine.h"

#include "app/LanguageTexts.h"
#include "app/StartOptions.h"
#include "engine/Clock.h"
#include "engine/EngineWindow.h"
#include "engine/Operation.h"
#include "engine/ReplyHandler.h"
#include "engine/ReplyParsers.h"
#include "engine/ServiceCommands.h"
#include "link/SerialLink.h"

#include <algorithm>
#include <iterator>

namespace {

// Lines a module sends when it has just started, with its echo on again.
bool isStartupLine(const QByteArray &line)
{
    static const QByteArray lines[] = {"RDY", "^SYSSTART", "+CFUN: 1", "+CPIN: READY", "+PBREADY"};
    return std::find(std::begin(lines), std::end(lines), line) != std::end(lines);
}

// The command in `bytes` without its line end, when it is one.
QByteArray commandLine(const QByteArray &bytes)
{
    if (!bytes.startsWith("AT") || !bytes.endsWith("\r\n"))
        return {};
    return bytes.chopped(2);
}

const StartOptions kDefaultOptions;
const LanguageTexts kDefaultTexts;

} // namespace

AtEngine::AtEngine(EngineWindow &window, SerialLink &link, Clock &clock)
    : m_window(window), m_link(link), m_clock(clock), m_options(&kDefaultOptions), m_texts(&kDefaultTexts),
      m_service(std::make_unique<ServiceCommands>(*this))
{
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(PollInterval);
    m_timer2.setObjectName(QStringLiteral("Timer2"));
    m_timer2.setInterval(LedInterval);
    connect(&m_timer2, &QTimer::timeout, this, &AtEngine::ledTick);
    // A line cut off when the port went away is not finished by what comes
    // after it opens again.
    connect(&m_link, &SerialLink::opened, this, [this] { m_state.rxLine.clear(); });
}

AtEngine::~AtEngine() = default;

void AtEngine::setOptions(const StartOptions *options)
{
    m_options = options ? options : &kDefaultOptions;
}

void AtEngine::setTexts(const LanguageTexts *texts)
{
    m_texts = texts ? texts : &kDefaultTexts;
}

void AtEngine::startTimers()
{
    m_timer1.start();
    m_timer2.start();
}

void AtEngine::setInitialState()
{
    m_state.operatorName.clear();
    m_state.simSize = 0;
    m_gateModel.numberQuote.clear();
    m_state.signalScan = false;
    m_state.centreQueried = true;
}

bool AtEngine::operationRunning() const
{
    return runningOperation() != nullptr;
}

Operation *AtEngine::runningOperation() const
{
    const auto running = std::find_if(m_operations.cbegin(), m_operations.cend(),
                                      [](const Operation *operation) { return operation->running(); });
    return running == m_operations.cend() ? nullptr : *running;
}

// ------------------------------------------------------------ the line

void AtEngine::wait(int milliseconds)
{
    m_clock.wait(milliseconds);
}

void AtEngine::send(const QByteArray &bytes)
{
    if (m_released)
        return;
    const bool command = !commandLine(bytes).isEmpty();
    if (!command) {
        // A message text (or the escape that takes its place): what was
        // held back for it follows it.
        m_link.send(bytes);
        sendHeldBack();
        return;
    }
    // While the module takes a message text, a command (a button's, a
    // queued query's) would become part of it: it waits for the text.
    if (m_state.messageTextAwaited) {
        m_heldBack.append(bytes);
        return;
    }
    sendHeldBack();
    sendCommand(bytes);
}

void AtEngine::sendHeldBack()
{
    while (!m_heldBack.isEmpty() && !m_state.messageTextAwaited)
        sendCommand(m_heldBack.takeFirst());
}

void AtEngine::sendCommand(const QByteArray &bytes)
{
    const QByteArray command = commandLine(bytes);
    m_state.awaitingReply = true;
    if (command.startsWith("AT+CMGW="))
        m_state.messageTextAwaited = true;
    // What went out is remembered, so that its echo is known as one.
    m_recentCommands.append(command);
    while (m_recentCommands.size() > MaxRecentCommands)
        m_recentCommands.removeFirst();
    m_link.send(bytes);
}

void AtEngine::sendIfPortSet(const QByteArray &bytes)
{
    if (portSet())
        send(bytes);
}

bool AtEngine::portSet() const
{
    return m_link.comNumber() != 0;
}

void AtEngine::discardReceived()
{
    m_link.discard();
}

void AtEngine::setBaudRate(int baud)
{
    m_link.setBaudRate(baud);
}

void AtEngine::releasePort()
{
    m_released = true;
    m_timer1.stop();
    m_timer2.stop();
    m_link.close();
}

// ---------------------------------------------------------------- receiving

void AtEngine::receive(int count)
{
    if (m_released)
        return;
    m_window.showLed(EngineWindow::LedColour::Yellow);
    if (m_window.activeMode())
        m_timer1.start();
    // A handler may release the port half-way; nothing more is read then.
    for (int i = 0; i < count && !m_released; ++i)
        acceptByte(m_link.readByte());
}

void AtEngine::acceptByte(char byte)
{
    const auto c = static_cast<unsigned char>(byte);
    if (c == 13) {
        if (m_discardingLongLine) {
            m_discardingLongLine = false;
            m_state.rxLine.clear();
            return;
        }
        endOfLine();
        return;
    }
    if (c < 32 || m_discardingLongLine)
        return;
    if (m_state.rxLine.size() >= MaxLineLength) {
        m_window.appendMonitor(QStringLiteral("[dropped a reply line longer than %1 bytes]").arg(MaxLineLength));
        m_state.rxLine.clear();
        m_discardingLongLine = true;
        return;
    }
    m_state.rxLine.append(byte);
    if (m_state.rxLine == "> " && m_replies)
        m_replies->promptReceived();
}

void AtEngine::endOfLine()
{
    if (!m_window.activeMode()) {
        m_window.appendMonitor(decode(m_state.rxLine));
        m_state.rxLine.clear();
    }
    if (!m_window.gsmScanStarted() && !m_window.signalScanStarted())
        m_window.appendMonitor(decode(m_state.rxLine));
    else
        m_window.appendGsmMonitor(decode(m_state.rxLine));
    const QByteArray line = m_state.rxLine;
    m_state.rxLine.clear();
    if (isEcho(line))
        return;
    if (line == "OK")
        ++m_state.okLines;
    // A final result: the module answers, so it is taking no message text.
    if (line == "OK" || line.contains("ERROR")) {
        m_state.awaitingReply = false;
        m_state.messageTextAwaited = false;
    }
    if (isStartupLine(line))
        m_echoOffWanted = true;
    if (m_replies)
        m_replies->lineReceived(line);
    // A reply may have ended the wait for a message text.
    sendHeldBack();
}

bool AtEngine::isEcho(const QByteArray &line)
{
    const qsizetype at = line.isEmpty() ? -1 : m_recentCommands.indexOf(line);
    if (at < 0)
        return false;
    // The module repeats what it hears: its echo is on again, after a
    // restart. The echo is no data; the echo is switched off again.
    m_recentCommands.remove(0, at + 1);
    if (line != "ATE0")
        m_echoOffWanted = true;
    return true;
}

void AtEngine::dropLine(const QByteArray &line, const QString &why)
{
    m_window.appendMonitor(QStringLiteral("[ignored reply, %1: %2]").arg(why, decode(line)));
}

// ------------------------------------------------------------ OK and ERROR

void AtEngine::sendPendingCommand()
{
    if (m_state.pendingCommand.isEmpty())
        return;
    wait(500);
    const QByteArray command = m_state.pendingCommand;
    m_state.pendingCommand.clear();
    sendIfPortSet(command + "\r\n");
}

void AtEngine::okWithNothingRunning()
{
    if (m_echoOffWanted) {
        m_echoOffWanted = false;
        sendIfPortSet("ATE0\r\n");
    }
    m_window.unlockButtons();
    m_window.hideProgress();
    m_window.setOkLabelVisible(false);
}

void AtEngine::queryCentreIfAsked()
{
    if (m_state.centreQueried)
        return;
    m_state.centreQueried = true;
    wait(100);
    sendIfPortSet("AT+CSCA?\r\n");
}

void AtEngine::errorSeen()
{
    m_window.showLed(EngineWindow::LedColour::Red);
    wait(200);
}

void AtEngine::answerError()
{
    sendIfPortSet("AT\r\n");
}

// --------------------------------------------------------------- polling

void AtEngine::pollTick()
{
    // A tick that comes while this one's question is open waits its turn.
    if (m_inPollTick || m_released)
        return;
    m_inPollTick = true;
    struct Leave
    {
        bool &flag;
        ~Leave() { flag = false; }
    } leave{m_inPollTick};

    ++m_state.silentTicks;
    if (m_window.gsmScanStarted() && m_gateModel.isModel3) {
        sendIfPortSet("AT#MONI\r\n");
        return;
    }

    // A silent tick while an operation runs re-sends its step ("AT", whose
    // "OK" repeats it) until the module has been silent for too long.
    Operation *operation = runningOperation();
    if (operation && !operation->silentTick(m_state.stepCounter)) {
        giveUp(*operation);
        send("AT+CSQ\r\n");
    } else if (operation && !operation->stepsBackWhenSilent()) {
        // While the module may be taking a message text, an "AT" would
        // become part of it: the tick only counts the silence then.
        if (!m_state.messageTextAwaited)
            send("AT\r\n");
    } else if ((operation || !m_state.idle) && m_state.stepCounter > 0) {
        // What is left of a read only winds down briefly before polling again.
        if (!operation)
            m_state.stepCounter = qMin(m_state.stepCounter, MaxWindDownTicks);
        --m_state.stepCounter;
        send("AT\r\n");
    } else {
        send("AT+CSQ\r\n");
    }

    if (m_state.silentTicks > SilentTicksBeforePrompt) {
        m_state.silentTicks = 0;
        m_state.operatorName.clear();
        askForAnotherPort();
    }
    m_window.hideLed();
}

void AtEngine::askForAnotherPort()
{
    const QString title = QStringLiteral("COM") + QString::number(m_link.comNumber());
    if (!m_window.askYesNo(title, m_texts->message(LanguageTexts::Communication)))
        return;
    m_link.setComNumber(0);
    emit portNumberChanged(m_link.comNumber());
}

void AtEngine::giveUp(Operation &operation)
{
    const QString what = operation.description();
    const int step = m_state.stepCounter;
    operation.abandon();
    m_state.stepCounter = 0;
    m_window.unlockButtons();
    m_window.hideProgress();
    m_window.setOkLabelVisible(false);
    m_window.appendMonitor(QStringLiteral("[no answer from the gate: %1 stopped at step %2]").arg(what).arg(step));
    m_window.showError(m_texts->message(LanguageTexts::GateSilent).arg(what).arg(step));
}

void AtEngine::ledTick()
{
    m_window.hideLed();
}

void AtEngine::modeChanged()
{
    const bool active = m_window.activeMode();
    if (active) {
        m_timer1.setInterval(PollInterval);
        m_timer1.start();
    } else {
        m_timer1.stop();
    }
    m_link.setBaudRate(SerialLink::DefaultBaudRate);
    m_window.resetBaudChoice(!active && m_gateModel.isModel8);
}

// ----------------------------------------------------------- status chain

void AtEngine::handleSignal(const QByteArray &line)
{
    const auto level = ReplyParsers::signalLevel(line);
    if (!level) {
        dropLine(line, QStringLiteral("signal level is not a number from 0 to %1").arg(ReplyParsers::MaxSignalLevel));
        return;
    }
    m_state.signalLevel = *level;
    EngineWindow::GaugeColour colour = EngineWindow::GaugeColour::Red;
    if (*level >= 22 && *level <= 31)
        colour = EngineWindow::GaugeColour::Lime;
    else if (*level >= 15 && *level <= 21)
        colour = EngineWindow::GaugeColour::Aqua;
    m_window.setSignalGauge(*level, colour);

    m_window.unlockButtons();
    m_state.idle = true;
    m_state.silentTicks = 0;
    m_window.stopWaitingAnimation();

    // The run-up goes on from the step whose reply never came: a step lost
    // to an "ERROR", a RING or a hang-up is asked for again, a few times.
    const bool sizeMissing = m_state.simSize == 0;
    const bool firstEntryMissing = m_state.simSize > 10 && m_gateModel.paramCount == 0;
    if (m_state.operatorName.isEmpty()) {
        m_runUpRepeats = 0;
        wait(100);
        m_state.pendingCommand = "AT+COPS?";
        m_state.idle = false;
    } else if ((sizeMissing || firstEntryMissing) && m_runUpRepeats < MaxRunUpRepeats) {
        ++m_runUpRepeats;
        wait(100);
        m_state.pendingCommand = sizeMissing ? QByteArray("AT+CPBR=?") : "AT+CPBR=" + QByteArray::number(m_state.simSize);
        m_state.idle = false;
    } else if (m_state.signalScan) {
        wait(1000);
        if (portSet())
            m_state.pendingCommand = "AT+CSQ";
        m_state.idle = false;
    } else if ((m_gateModel.isModel679 || m_gateModel.isModel8) && !m_gateModel.isModel7) {
        wait(100);
        m_state.pendingCommand = "AT#ADC=1,2";
    }
}

void AtEngine::handleOperator(const QByteArray &line)
{
    m_state.operatorName = ReplyParsers::operatorName(line);
    m_window.setStatusPanel(1, QStringLiteral("Operator: ") + decode(m_state.operatorName));
    wait(100);
    m_state.pendingCommand = "AT+CPBR=?";
    m_state.idle = false;
}

void AtEngine::handlePhoneBookSize(const QByteArray &line)
{
    if (m_state.simSize != 0)
        return;
    const auto size = ReplyParsers::phoneBookSize(line);
    if (!size) {
        dropLine(line, QStringLiteral("phone book size is not a number from 1 to %1").arg(ReplyParsers::MaxSimSize));
        return;
    }
    m_state.simSize = *size;
    m_window.setStatusPanel(3, QStringLiteral("SIM: ") + QString::number(*size));
    if (*size > 10) {
        wait(100);
        m_state.pendingCommand = "AT+CPBR=" + QByteArray::number(*size);
        m_state.idle = false;
    }
}

void AtEngine::handleSmsCentre(const QByteArray &line)
{
    m_window.setStatusPanel(2, QStringLiteral("SMS centrum: ") + decode(ReplyParsers::smsCentre(line)));
}

void AtEngine::handleBoardVoltage(const QByteArray &line)
{
    const auto voltage = ReplyParsers::boardVoltage(line);
    if (!voltage) {
        dropLine(line, QStringLiteral("board voltage is not a number from 0 to %1").arg(ReplyParsers::MaxVoltageReading));
        return;
    }
    m_window.setBoardVoltage(m_texts->voltageLabelPrefix + QStringLiteral(": ") + decode(voltage->text)
                                 + QStringLiteral("V"),
                             voltage->raw > 500 && voltage->raw < 2000);
}

void AtEngine::handleRing()
{
    if (m_window.activeMode())
        m_state.pendingCommand = "ATH";
}
