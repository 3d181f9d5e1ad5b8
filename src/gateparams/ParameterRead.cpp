/*
 * Drives a read of the gate's PARAM entries from the SIM and what follows it. loadFromGate stops
 * the listed writes and sends the first query. Rows then reach store, which decodes slot 1 (model,
 * entry count, password check, next command queued in the engine state) and ends the read on slot
 * 2, the top entry of the queued range. Event models go through the event monitor listing first,
 * whose replies queue the access point and the PARAM rows. In tester mode the end of a read loads
 * the tester's file and starts the gate write.
 */
#include "gateparams/ParameterRead.h"

#include "app/LanguageTexts.h"
#include "app/StartOptions.h"
#include "engine/EngineContext.h"
#include "engine/EngineState.h"
#include "engine/EngineWindow.h"
#include "engine/ReplyParsers.h"
#include "engine/Operation.h"
#include "gateparams/ControlAccess.h"
#include "engine/GateModel.h"
#include "gateparams/GateModelSetup.h"
#include "gateparams/GateParamCodec.h"
#include "gateparams/GateParamRecord.h"
#include "gateparams/GateParamView.h"
#include "gateparams/GateWriteChain.h"
#include "gateparams/LoadCheck.h"
#include "gateparams/ParameterFile.h"

namespace {

constexpr int kMinimumSimSize = 10;

} // namespace

ParameterRead::ParameterRead(EngineContext &engine, GateParamCodec &codec, GateParamView &view,
                             GateWriteChain &gateWrite)
    : m_engine(engine), m_codec(codec), m_view(view), m_gateWrite(gateWrite)
{
}

bool ParameterRead::eventModel() const
{
    const GateModel &model = m_engine.gateModel();
    return model.isModel679 || model.isModel8;
}

QByteArray ParameterRead::paramRowsCommand() const
{
    const int simSize = m_engine.state().simSize;
    // The range stops at simSize - 1, leaving out PARAM1 in the top entry; simSize 250 and
    // paramCount 13 give entries 238 to 249, PARAM13 up to PARAM2.
    const int top = simSize - m_engine.gateModel().paramCount + 1;
    // A SIM too small for the entries the gate announces has no range.
    if (top < 1 || top > simSize - 1)
        return {};
    return "AT+CPBR=" + QByteArray::number(top) + ',' + QByteArray::number(simSize - 1);
}

void ParameterRead::loadFromGate()
{
    if (!m_engine.portSet())
        return;
    m_engine.gateModel().loadedCount = 1; // slot 1, which this read leaves alone
    m_engine.window().setLoadErrorVisible(false);
    // The writes are abandoned before the idle check, so a Load pressed while a write runs stops
    // it even though no read then starts.
    for (Operation *write : m_writesStoppedByLoad)
        write->abandon();

    EngineState &state = m_engine.state();
    if (!state.idle)
        return;
    m_engine.discardReceived();
    m_engine.wait(1000);
    const int simSize = state.simSize;
    // simSize 250 and paramCount 13 query entries 237 to 250.
    const int firstEntry = simSize - m_engine.gateModel().paramCount;
    // With ten entries or fewer nothing is queried, yet the engine is still marked busy below.
    if (simSize > kMinimumSimSize) {
        // Event models start with the event monitor listing, whose replies lead on to the access
        // point and the PARAM rows.
        if (eventModel())
            m_engine.send("AT#EVMONI?\r\n");
        else if (firstEntry >= 1)
            m_engine.send("AT+CPBR=" + QByteArray::number(firstEntry) + ',' + QByteArray::number(simSize) + "\r\n");
    }
    state.centreQueried = false;
    state.idle = false;
    m_engine.window().showProgress(state.simSize);
}

void ParameterRead::reload()
{
    EngineState &state = m_engine.state();
    state.operatorName.clear();
    state.simSize = 0;
    m_engine.wait(100);
    m_engine.send("AT+CSQ\r\n");
}

void ParameterRead::store(int k, const QByteArray &number)
{
    ControlAccess &controls = m_view.controls();
    // The ECHO control follows TelitEchoSet's visibility on every row, before the SIM size check.
    controls.setShown(QStringLiteral("ECHO"), controls.shown(QStringLiteral("TelitEchoSet")));
    // Rows that arrive while the SIM size is 0, as after reload clears it, are dropped.
    if (m_engine.state().simSize <= 0)
        return;
    m_codec.record().slot(k) = m_engine.decode(number);
    if (k == 1)
        storeFirstSlot();
    else if (k == 2)
        storeLastSlot();
    else
        m_codec.decode(k);
}

void ParameterRead::storeFirstSlot()
{
    GateModel &model = m_engine.gateModel();
    ControlAccess &controls = m_view.controls();
    if (!m_codec.decode(1))
        return;
    GateModelSetup::applyModelRows(controls, model, m_engine.options().loaderMode);
    m_engine.wait(100);

    // The eleventh character of slot 1 is the last digit of the entry count.
    const QString countDigit = m_codec.record().slot(1).mid(10, 1);
    bool isNumber = false;
    int count = countDigit.toInt(&isNumber);
    if (!isNumber) {
        m_engine.window().showError(m_codec.conversionError(countDigit));
        return;
    }
    if (count == 8)
        GateModelSetup::applyEightEntryRow(controls, model);
    // A digit below 8 stands for a count in the teens: "3" gives 13, while "8" and "9" stay 8 and
    // 9.
    if (count < 8)
        count += 10;
    model.paramCount = count;

    // A gatePassword other than the Pass text leaves the gate buttons as they were and queues no
    // follow-up, so the read stops here.
    m_passwordRefused = model.gatePassword != controls.text(QStringLiteral("Pass"));
    if (m_passwordRefused) {
        m_engine.window().showMessage(m_engine.texts().message(LanguageTexts::IncorrectPassword));
        return;
    }
    for (const char *button : {"SetToGate", "SetToGate1", "LoadFromGate", "LoadFromGate1", "LoadPHONE", "SavePhone"})
        controls.setEnabled(QString::fromLatin1(button), true);
    // The next command is only queued here; event models go through the listing first, and the
    // others read the PARAM rows at once.
    m_engine.state().pendingCommand = eventModel() ? QByteArray("AT#EVMONI?") : paramRowsCommand();
    m_engine.state().idle = false;
}

void ParameterRead::storeLastSlot()
{
    EngineState &state = m_engine.state();
    GateModel &model = m_engine.gateModel();
    // Slot 2 ends the read even when it cannot be decoded; the count then
    // shows the read as incomplete.
    m_codec.decode(2);
    // The engine is freed and the read is counted before the completeness check, so a short read
    // still counts.
    state.idle = true;
    ++m_completedReads;
    // With paramCount 13, a loadedCount of 13 or 12 passes; anything less shows the load error.
    if (!LoadCheck::complete(model.loadedCount, model.paramCount))
        m_engine.window().setLoadErrorVisible(true);

    if (!m_engine.options().testerMode)
        return;
    // The tester's file is checked before anything changes: an empty or
    // damaged one would write the built-in defaults to every gate.
    const QString path = QString::fromLatin1(TesterFile);
    QString why;
    const auto lines = ParameterFile::wholeSetupSlots(path, m_engine.options().codePage, &why);
    if (!lines) {
        stopTesterWrite(why);
        return;
    }
    GateParamRecord &record = m_codec.record();
    // As in a file load, the slots are emptied and slots 2 to 15 set to defaults before the
    // tester's lines are decoded.
    for (int k = 1; k <= GateParamRecord::SlotCount; ++k)
        record.slot(k).clear();
    for (int k = 2; k <= GateParamRecord::SlotCount; ++k)
        m_codec.decode(k);
    if (!ParameterFile::decodeSlots(*lines, m_codec, record)) {
        stopTesterWrite(QStringLiteral("a setting in it is not a number"));
        return;
    }
    // After the pause the write starts only if the engine is still idle and a port is set.
    m_engine.wait(500);
    if (state.idle && m_engine.portSet()) {
        m_engine.send("AT\r\n");
        // As in saveToGate, a bare "AT" earns the "OK" that sends PARAM1; the slots go out as
        // decoded from the file, without being encoded from the controls first.
        m_gateWrite.begin(false);
        state.idle = false;
    }
}

void ParameterRead::stopTesterWrite(const QString &why)
{
    const QString message =
        m_engine.texts().message(LanguageTexts::TesterFileUnusable).arg(QString::fromLatin1(TesterFile), why);
    m_engine.window().appendMonitor(QStringLiteral("[tester mode: %1]").arg(message));
    m_engine.window().showError(message);
}

void ParameterRead::queueParamRows()
{
    m_engine.state().pendingCommand = paramRowsCommand();
}

void ParameterRead::queueAccessPoint()
{
    m_engine.state().pendingCommand = "AT+CGDCONT?";
}

void ParameterRead::accessPointRead(const QByteArray &line)
{
    // The name is the second quoted field: +CGDCONT: 1,"IPV4V6","apn",...
    using ReplyParsers::after;
    // Three quotes are passed over, the two around IPV4V6 and the one that opens the name, and the
    // name runs to the next quote; with no closing quote the control is emptied.
    const QByteArray rest = after(after(after(line, '"'), '"'), '"');
    const QByteArray name = ReplyParsers::before(rest, '"').value_or(QByteArray());
    m_view.controls().setText(QStringLiteral("CGDCONT"), m_engine.decode(name));
    // The PARAM rows are queued only after the access point has been read.
    queueParamRows();
}
