#include "engine/AtEngine.h"

#include "app/UserPrompts.h"
#include "engine/Clock.h"
#include "engine/ReplyParsers.h"
#include "link/SerialLink.h"
#include "phonebook/PhoneBookGrid.h"
#include "window/MainWindow.h"
#include "window/RadioGroup.h"
#include "window/SignalGauge.h"
#include "window/widgets/LedShape.h"
#include "window/widgets/SearchAnimation.h"

#include "ui_EventsPage.h"
#include "ui_MainWindow.h"
#include "ui_MonitorPage.h"
#include "ui_PhonePage.h"
#include "ui_SmsPage.h"

#include <QLabel>
#include <QTimer>

namespace {

constexpr int kStartItem = 0; // "Start" of the scan radio groups
constexpr int kActiveMode = 0;

const QColor kLime(0x00, 0xFF, 0x00);
const QColor kAqua(0x00, 0xFF, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);

QString text(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace

AtEngine::AtEngine(MainWindow &window, SerialLink &link, Clock &clock)
    : m_window(window), m_link(link), m_clock(clock)
{
}

void AtEngine::setInitialState()
{
    m_state.operatorName.clear();
    m_state.simSize = 0;
    m_window.gateModel().numberQuote.clear();
    m_state.signalScan = false;
    m_state.centreQueried = true;
    m_state.phoneBookAfterParams = false;
}

bool AtEngine::isActiveMode() const
{
    return RadioGroup::itemIndex(m_window.monitorUi().Rezim) == kActiveMode;
}

void AtEngine::send(const QByteArray &bytes)
{
    m_link.send(bytes);
}

void AtEngine::sendIfPortSet(const QByteArray &bytes)
{
    if (m_link.comNumber() != 0)
        m_link.send(bytes);
}

void AtEngine::wait(int milliseconds)
{
    m_clock.wait(milliseconds);
}

void AtEngine::setPollingActive(bool active)
{
    if (active) {
        m_window.timer1()->setInterval(PollInterval);
        m_window.timer1()->start();
    } else {
        m_window.timer1()->stop();
    }
}

// ---------------------------------------------------------------- receiving

void AtEngine::receive(int count)
{
    LedShape *led = m_window.frameUi().LED;
    led->setColor(Qt::yellow);
    led->show();
    if (isActiveMode())
        m_window.timer1()->start();
    for (int i = 0; i < count; ++i)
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
    if (m_state.rxLine == "> ")
        sendSmsBody();
}

void AtEngine::endOfLine()
{
    if (!isActiveMode()) {
        m_window.appendMonitor(text(m_state.rxLine));
        m_state.rxLine.clear();
    }
    const auto &monitor = m_window.monitorUi();
    const bool scansStopped = RadioGroup::itemIndex(monitor.GSMScan) != kStartItem
                              && RadioGroup::itemIndex(monitor.SignalStrengthScan) != kStartItem;
    if (scansStopped)
        m_window.appendMonitor(text(m_state.rxLine));
    else
        m_window.appendGsmMonitor(text(m_state.rxLine));
    const QByteArray line = m_state.rxLine;
    m_state.rxLine.clear();
    dispatch(line);
}

void AtEngine::dropLine(const QByteArray &line, const char *why)
{
    m_window.appendMonitor(QStringLiteral("[ignored reply, %1: %2]").arg(QLatin1String(why), text(line)));
}

void AtEngine::dispatch(const QByteArray &line)
{
    auto has = [&line](const char *part) { return line.contains(part); };

    if (line == "OK")
        handleOk();
    else if (has("+CSCA"))
        handleSmsCentre(line);
    else if (has("+CMGW"))
        smsSaveReply(line);
    else if (has("+CSQ"))
        handleSignal(line);
    else if (has("#ADC:"))
        handleBoardVoltage(line);
    else if (has("+COPS"))
        handleOperator(line);
    else if (has("+CPBR: (1-"))
        handlePhoneBookSize(line);
    else if (has("+CMGL"))
        smsListHeader(line);
    else if (has("+CPBR") && !m_state.idle)
        handlePhoneBookRow(line);
    else if (has("RING") && !has("#EVMONI"))
        handleRing();
    else if (m_state.smsTextExpected)
        smsBodyLine(line);
    else if (has("#EVMONI: \"ADCL1\"") || has("#EVMONI: \"REGISTERED\"") || has("#EVMONI: \"RING\"")
             || has("#EVMONI: \"GPIO3\"") || has("#EVMONI: \"GPIO4\"") || has("#EVMONI: \"GPIO5\""))
        eventReadBack(line);
    else if (has("#EVMONI: \"CONSUME5\"") && !m_state.idle)
        queueParamReRead();
    else if (has("#EVMONI: \"SMSIN\"") && !m_state.idle)
        queueAccessPointQuery();
    else if (has("+CGDCONT: 1,"))
        accessPointReadBack(line);
    else if (has("ERROR"))
        handleError();
}

// ------------------------------------------------------------ OK and ERROR

void AtEngine::handleOk()
{
    if (!m_state.pendingCommand.isEmpty()) {
        wait(500);
        const QByteArray command = m_state.pendingCommand;
        m_state.pendingCommand.clear();
        sendIfPortSet(command + "\r\n");
    }
    m_state.smsTextExpected = false;

    if (!m_state.operationRunning()) {
        m_window.unlockButtons();
        m_window.frameUi().Prubeh->hide();
        m_window.frameUi().OK->hide();
        GateModel &model = m_window.gateModel();
        if (model.loadedCount > 1) {
            if (model.loadedCount != model.paramCount - 1 && model.paramCount != 8)
                m_window.frameUi().LoadError->show();
            model.loadedCount = 0;
        }
    }
    if (m_state.paramWrite)
        gateWriteStep();
    if (m_state.phoneBookWrite)
        phoneBookWriteStep();
    else if (m_state.smsDelete)
        smsDeleteStep();
    if (!m_state.centreQueried) {
        m_state.centreQueried = true;
        wait(100);
        sendIfPortSet("AT+CSCA?\r\n");
    }
}

void AtEngine::handleError()
{
    m_window.frameUi().LED->setColor(Qt::red);
    wait(200);
    const int userArea = m_state.simSize - m_window.gateModel().paramCount;
    if (m_state.phoneBookWrite && m_state.stepCounter <= userArea) {
        if (m_state.stepCounter == m_errorRetryPosition) {
            ++m_errorRetries;
        } else {
            m_errorRetryPosition = m_state.stepCounter;
            m_errorRetries = 1;
        }
        if (m_errorRetries > MaxErrorRetries)
            abandonPhoneBookWrite();
        else
            --m_state.stepCounter;
    }
    sendIfPortSet("AT\r\n");
    if (m_state.smsDelete) {
        m_state.smsDelete = false;
        auto &sms = m_window.smsUi();
        sms.SMSs->clear();
        m_state.smsWrite = false;
        for (QLineEdit *box : {sms.SMSPhone1, sms.SMSPhone2, sms.SMSPhone3, sms.SMSPhone4, sms.SMSPhone5,
                               sms.SMSPhone6, sms.SMSText1, sms.SMSText2, sms.SMStext3, sms.SMStext4,
                               sms.SMStext5, sms.SMSText6})
            box->clear();
        send("AT+CMGL=ALL\r\n");
        m_state.idle = false;
    }
}

void AtEngine::abandonPhoneBookWrite()
{
    const int position = m_state.stepCounter;
    m_state.phoneBookWrite = false;
    m_errorRetryPosition = -1;
    m_errorRetries = 0;
    m_window.appendMonitor(QStringLiteral("[phone book write stopped: position %1 refused %2 times]")
                               .arg(position)
                               .arg(MaxErrorRetries + 1));
    m_window.prompts().showError(QStringLiteral("The SIM refused phone book position %1 %2 times. "
                                                "The phone book write was stopped; positions from %1 on "
                                                "were not written.")
                                     .arg(position)
                                     .arg(MaxErrorRetries + 1));
}

// --------------------------------------------------------------- polling

void AtEngine::pollTick()
{
    ++m_state.silentTicks;
    const auto &monitor = m_window.monitorUi();
    if (RadioGroup::itemIndex(monitor.GSMScan) == kStartItem && m_window.gateModel().isModel3) {
        sendIfPortSet("AT#MONI\r\n");
        return;
    }

    if ((m_state.phoneBookWrite || !m_state.idle) && m_state.stepCounter > 0) {
        // The same step going unanswered again and again: give it up.
        if (m_state.stepCounter == m_retryStep && m_state.operationRunning()) {
            ++m_stepRetries;
        } else {
            m_retryStep = m_state.stepCounter;
            m_stepRetries = 1;
        }
        if (m_stepRetries > MaxStepRetries) {
            giveUpStalledOperation();
            send("AT+CSQ\r\n");
        } else {
            --m_state.stepCounter;
            send("AT\r\n");
        }
    } else {
        send("AT+CSQ\r\n");
    }

    if (m_state.silentTicks > SilentTicksBeforePrompt) {
        m_state.silentTicks = 0;
        m_state.operatorName.clear();
        askForAnotherPort();
    }
    m_window.frameUi().LED->hide();
}

void AtEngine::askForAnotherPort()
{
    const QString title = QStringLiteral("COM") + QString::number(m_link.comNumber());
    if (!m_window.prompts().askYesNo(title, m_window.languageTexts().message(QStringLiteral("Communication"))))
        return;
    m_link.setComNumber(0);
    m_window.setRememberedPort(m_link.comNumber());
}

void AtEngine::giveUpStalledOperation()
{
    QString what;
    if (m_state.paramWrite || m_state.phoneBookAfterParams)
        what = QStringLiteral("writing the gate settings");
    else if (m_state.phoneBookWrite)
        what = QStringLiteral("writing the phone book");
    else if (m_state.smsWrite)
        what = QStringLiteral("saving the SMS texts");
    else
        what = QStringLiteral("deleting the SMS texts");
    const int step = m_state.stepCounter;

    m_state.paramWrite = false;
    m_state.phoneBookWrite = false;
    m_state.phoneBookAfterParams = false;
    m_state.smsWrite = false;
    m_state.smsDelete = false;
    m_state.stepCounter = 0;
    m_retryStep = -1;
    m_stepRetries = 0;
    m_window.unlockButtons();
    m_window.frameUi().Prubeh->hide();
    m_window.frameUi().OK->hide();
    m_window.appendMonitor(QStringLiteral("[no answer from the gate: %1 stopped at step %2]").arg(what).arg(step));
    m_window.prompts().showError(QStringLiteral("The gate stopped answering while %1 (step %2). "
                                                "The operation was stopped and is not complete.")
                                     .arg(what)
                                     .arg(step));
}

void AtEngine::ledTick()
{
    m_window.frameUi().LED->hide();
}

void AtEngine::modeChanged()
{
    const bool active = isActiveMode();
    setPollingActive(active);
    m_link.setBaudRate(SerialLink::DefaultBaudRate);
    auto &monitor = m_window.monitorUi();
    monitor.Bd19200->setChecked(true);
    monitor.BdSet->setVisible(!active && m_window.gateModel().isModel8);
}

// ----------------------------------------------------------- status chain

void AtEngine::handleSignal(const QByteArray &line)
{
    const auto level = ReplyParsers::signalLevel(line);
    if (!level) {
        dropLine(line, "signal level is not a number");
        return;
    }
    m_state.signalLevel = *level;
    QProgressBar *gauge = m_window.frameUi().Smeter;
    if (*level >= 22 && *level <= 31)
        SignalGauge::setColor(gauge, kLime);
    else if (*level >= 15 && *level <= 21)
        SignalGauge::setColor(gauge, kAqua);
    else
        SignalGauge::setColor(gauge, kRed);
    SignalGauge::setLevel(gauge, *level);

    m_window.unlockButtons();
    m_state.idle = true;
    m_state.silentTicks = 0;
    m_window.frameUi().Cekani->stop();
    m_window.frameUi().Cekani->hide();

    const GateModel &model = m_window.gateModel();
    if (m_state.operatorName.isEmpty()) {
        wait(100);
        m_state.pendingCommand = "AT+COPS?";
        m_state.idle = false;
    } else if (m_state.signalScan) {
        wait(1000);
        if (m_link.comNumber() != 0)
            m_state.pendingCommand = "AT+CSQ";
        m_state.idle = false;
    } else if ((model.isModel679 || model.isModel8) && !model.isModel7) {
        wait(100);
        m_state.pendingCommand = "AT#ADC=1,2";
    }
}

void AtEngine::handleOperator(const QByteArray &line)
{
    m_state.operatorName = ReplyParsers::operatorName(line);
    m_window.statusPanel(1)->setText(QStringLiteral("Operator: ") + text(m_state.operatorName));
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
        dropLine(line, "phone book size is not a number");
        return;
    }
    m_state.simSize = *size;
    m_window.statusPanel(3)->setText(QStringLiteral("SIM: ") + QString::number(*size));
    if (*size > 10) {
        wait(100);
        m_state.pendingCommand = "AT+CPBR=" + QByteArray::number(*size);
        m_state.idle = false;
    }
}

void AtEngine::handleSmsCentre(const QByteArray &line)
{
    m_window.statusPanel(2)->setText(QStringLiteral("SMS centrum: ") + text(ReplyParsers::smsCentre(line)));
}

void AtEngine::handleBoardVoltage(const QByteArray &line)
{
    const auto voltage = ReplyParsers::boardVoltage(line);
    if (!voltage) {
        dropLine(line, "board voltage is not a number");
        return;
    }
    MainWindow::setPageEnabled(m_window.eventsUi().EventVoltage, voltage->raw > 500 && voltage->raw < 2000);
    m_window.eventsUi().VoltageBoard->setText(m_window.languageTexts().voltageLabelPrefix + QStringLiteral(": ")
                                              + text(voltage->text) + QStringLiteral("V"));
}

void AtEngine::handleRing()
{
    if (isActiveMode())
        m_state.pendingCommand = "ATH";
}

// ------------------------------------------------------- phone book rows

void AtEngine::handlePhoneBookRow(const QByteArray &line)
{
    const ReplyParsers::PhoneBookRow row = ReplyParsers::phoneBookRow(line);
    for (int n = 1; n <= 14; ++n) {
        if (row.name != "PARAM" + QByteArray::number(n))
            continue;
        const auto index = ReplyParsers::toInteger(row.index);
        if (!index) {
            dropLine(line, "phone book index is not a number");
            return;
        }
        if (*index == m_state.simSize - n + 1) {
            storeParam(n, row.number);
            return;
        }
        break;
    }

    QTableWidget *grid = m_window.phoneUi().PhoneBook1;
    QStringList lines = m_state.replaceList ? QStringList() : PhoneBookGrid::lines(grid);
    m_state.replaceList = false;
    lines << text(row.name) + QLatin1Char('=') + text(row.number);
    PhoneBookGrid::setLines(grid, lines);
    const int rows = PhoneBookGrid::dataRowCount(grid);
    m_window.phoneUi().Numbers->setText(QString::number(rows));
    m_window.frameUi().Prubeh->setValue(rows);
}

void AtEngine::storeParam(int number, const QByteArray &numberText)
{
    m_window.gateParams().slot(number) = text(numberText);
}

// ------------------------------------------- steps of the transfer chains
// These belong to the gate, phone book and SMS transfers; until those are
// built the engine only keeps the state consistent.

void AtEngine::gateWriteStep()
{
    m_state.paramWrite = false;
    m_state.idle = true;
}

void AtEngine::phoneBookWriteStep()
{
    m_state.phoneBookWrite = false;
}

void AtEngine::smsDeleteStep()
{
    m_state.smsDelete = false;
}

void AtEngine::smsSaveReply(const QByteArray &) {}

void AtEngine::smsListHeader(const QByteArray &)
{
    m_state.smsTextExpected = true;
}

void AtEngine::smsBodyLine(const QByteArray &)
{
    m_state.smsTextExpected = false;
}

void AtEngine::sendSmsBody() {}

void AtEngine::eventReadBack(const QByteArray &) {}

void AtEngine::queueParamReRead()
{
    const int top = m_state.simSize - m_window.gateModel().paramCount + 1;
    m_state.pendingCommand = "AT+CPBR=" + QByteArray::number(top) + ',' + QByteArray::number(m_state.simSize - 1);
}

void AtEngine::queueAccessPointQuery()
{
    m_state.pendingCommand = "AT+CGDCONT?";
}

void AtEngine::accessPointReadBack(const QByteArray &) {}
