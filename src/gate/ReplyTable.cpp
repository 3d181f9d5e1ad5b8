#include "gate/ReplyTable.h"

#include "engine/AtEngine.h"
#include "engine/EngineWindow.h"
#include "events/EventReadBack.h"
#include "gateparams/GateWriteChain.h"
#include "gateparams/LoadCheck.h"
#include "gateparams/ParameterRead.h"
#include "phonebook/PhoneBookTransfer.h"
#include "sms/SmsTransfer.h"

ReplyTable::ReplyTable(AtEngine &engine, GateWriteChain &gateWrite, ParameterRead &parameterRead,
                       PhoneBookTransfer &phoneBook, SmsTransfer &sms, EventReadBack &events)
    : m_engine(engine),
      m_gateWrite(gateWrite),
      m_parameterRead(parameterRead),
      m_phoneBook(phoneBook),
      m_sms(sms),
      m_events(events)
{
}

bool ReplyTable::parameterReadRunning() const
{
    // The monitor listing that ends a gate write is only read back: the
    // re-read it would queue there is not wanted, and before a phone book
    // write it would answer in the middle of that write's replies.
    return !m_engine.state().idle && !m_gateWrite.running() && !m_phoneBook.writing();
}

void ReplyTable::lineReceived(const QByteArray &line)
{
    auto has = [&line](const char *part) { return line.contains(part); };
    const bool idle = m_engine.state().idle;

    if (line == "OK")
        ok();
    else if (has("+CSCA"))
        m_engine.handleSmsCentre(line);
    else if (has("+CMGW"))
        m_sms.writeConfirmation(line);
    else if (has("+CSQ"))
        m_engine.handleSignal(line);
    else if (has("#ADC:"))
        m_engine.handleBoardVoltage(line);
    else if (has("+COPS"))
        m_engine.handleOperator(line);
    else if (has("+CPBR: (1-"))
        m_engine.handlePhoneBookSize(line);
    else if (has("+CMGL"))
        m_sms.listHeader(line, !m_engine.operationRunning());
    else if (has("+CPBR") && !idle)
        m_phoneBook.row(line);
    else if (has("RING") && !has("#EVMONI"))
        m_engine.handleRing();
    else if (m_sms.textExpected())
        m_sms.bodyLine(line);
    else if (has("#EVMONI: \"ADCL1\"") || has("#EVMONI: \"REGISTERED\"") || has("#EVMONI: \"RING\"")
             || has("#EVMONI: \"GPIO3\"") || has("#EVMONI: \"GPIO4\"") || has("#EVMONI: \"GPIO5\""))
        m_events.line(line);
    else if (has("#EVMONI: \"CONSUME5\"") && parameterReadRunning())
        m_parameterRead.queueParamRows();
    else if (has("#EVMONI: \"SMSIN\"") && parameterReadRunning())
        m_parameterRead.queueAccessPoint();
    else if (has("+CGDCONT: 1,"))
        m_parameterRead.accessPointRead(line);
    else if (has("ERROR"))
        error();
}

void ReplyTable::promptReceived()
{
    m_sms.prompt();
}

void ReplyTable::ok()
{
    m_phoneBook.readEnded();
    // Before anything is sent: this may answer the delete that went out
    // just before a slot's write, whose text the module still waits for.
    if (m_sms.writing())
        m_sms.writeOk();
    m_engine.sendPendingCommand();
    m_sms.clearTextExpected();

    if (!m_engine.operationRunning()) {
        m_engine.okWithNothingRunning();
        GateModel &model = m_engine.gateModel();
        if (model.loadedCount > 1) {
            if (!LoadCheck::complete(model.loadedCount, model.paramCount))
                m_engine.window().setLoadErrorVisible(true);
            model.loadedCount = 0;
        }
    }
    if (m_gateWrite.paramWrite() && m_gateWrite.okStep() == GateWriteChain::Step::PhoneBookNext)
        m_phoneBook.beginWriting();
    if (m_phoneBook.writing())
        m_phoneBook.writeStep();
    else if (m_sms.deleting())
        m_sms.deleteStep();
    m_engine.queryCentreIfAsked();
}

void ReplyTable::error()
{
    m_engine.errorSeen();
    // The delete of index 7 may be refused after the first write went out;
    // an "AT" now would land in that slot's text at the module's prompt.
    if (m_sms.writing() && m_sms.takeLastDeleteReply())
        return;
    m_phoneBook.refused();
    m_engine.answerError();
    if (m_sms.deleting())
        m_sms.deleteRefused();
    else if (m_sms.writing())
        m_sms.writeRefused();
}
