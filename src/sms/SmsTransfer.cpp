#include "sms/SmsTransfer.h"

#include "engine/EngineContext.h"
#include "engine/EngineState.h"
#include "engine/EngineWindow.h"
#include "sms/SmsView.h"

SmsTransfer::SmsTransfer(EngineContext &engine, SmsView &view)
    : Operation(engine), m_view(view)
{
}

QString SmsTransfer::description() const
{
    return m_write ? QStringLiteral("saving the SMS texts") : QStringLiteral("deleting the SMS texts");
}

void SmsTransfer::abandon()
{
    m_write = false;
    m_delete = false;
}

void SmsTransfer::beginDeleting(bool thenWrite)
{
    resetRetries();
    m_delete = true;
    m_write = thenWrite;
    m_engine.state().stepCounter = 1;
}

void SmsTransfer::deleteStep()
{
    EngineState &state = m_engine.state();
    const int index = ++state.stepCounter;
    m_engine.window().setProgress(index);
    m_engine.wait(200);
    m_engine.send("AT+CMGD=" + QByteArray::number(index) + "\r\n");
    state.idle = false;
    if (m_write && index > 6) {
        // Indexes 1 to 7 are empty: the slots go in from index 1.
        state.stepCounter = 1;
        m_engine.wait(200);
        m_engine.send("AT+CMGW=" + m_view.slotNumber(1).toLatin1() + "\r\n");
        m_delete = false;
    }
}

void SmsTransfer::endDeleteRun()
{
    m_delete = false;
    m_write = false;
    m_view.clearSlotsAndListing();
    m_engine.send("AT+CMGL=ALL\r\n");
    m_engine.state().idle = false;
}

void SmsTransfer::writeConfirmation(const QByteArray &)
{
}

void SmsTransfer::listHeader(const QByteArray &)
{
    m_textExpected = true;
}

void SmsTransfer::bodyLine(const QByteArray &)
{
    m_textExpected = false;
}

void SmsTransfer::prompt()
{
}
