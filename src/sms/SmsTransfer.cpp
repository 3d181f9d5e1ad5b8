#include "sms/SmsTransfer.h"

#include "engine/EngineContext.h"
#include "engine/EngineState.h"
#include "engine/EngineWindow.h"
#include "engine/ReplyParsers.h"
#include "sms/SmsView.h"

namespace {

constexpr char kCtrlZ = 26;

using ReplyParsers::after;

// The text before the first `separator`, or all of it without one.
QByteArray upTo(const QByteArray &text, char separator)
{
    return ReplyParsers::before(text, separator).value_or(text);
}

} // namespace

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

// ------------------------------------------------------------ the buttons

void SmsTransfer::load()
{
    EngineState &state = m_engine.state();
    if (!state.idle || !m_engine.portSet())
        return;
    m_view.clearListing();
    m_delete = false;
    m_write = false;
    m_view.clearSlots();
    m_engine.send("AT+CMGL=ALL\r\n");
    state.idle = false;
}

void SmsTransfer::save()
{
    if (!m_engine.state().idle || !m_engine.portSet())
        return;
    startDeleting(SmsView::SlotCount, true);
}

void SmsTransfer::deleteAll()
{
    if (!m_engine.state().idle || !m_engine.portSet())
        return;
    startDeleting(25, false);
    m_engine.state().idle = false;
}

void SmsTransfer::startDeleting(int progressMaximum, bool thenWrite)
{
    EngineWindow &window = m_engine.window();
    window.showProgress(progressMaximum);
    window.setProgress(1);
    window.lockButtons();
    if (thenWrite)
        m_view.clearListing();
    // The format is asked for the log only; stale replies are dropped.
    m_engine.send("AT+CMGF?\r\n");
    m_engine.wait(1000);
    m_engine.discardReceived();
    m_engine.wait(1000);
    beginDeleting(thenWrite);
    m_engine.send("AT+CMGD=1\r\n");
}

// ------------------------------------------------------ the delete phase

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
    if (!m_write && index > MaxDeleteIndex) {
        m_engine.window().appendMonitor(
            QStringLiteral("[SMS delete stopped after index %1: the module refused none]").arg(MaxDeleteIndex));
        endAndList();
        return;
    }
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
        m_lastDeleteUnanswered = true;
    }
}

void SmsTransfer::endDeleteRun()
{
    endAndList();
}

void SmsTransfer::writeOk()
{
    m_lastDeleteUnanswered = false;
}

void SmsTransfer::writeRefused()
{
    // An index 7 the storage does not have is no reason to stop.
    if (m_lastDeleteUnanswered) {
        m_lastDeleteUnanswered = false;
        return;
    }
    const int slot = m_engine.state().stepCounter;
    endAndList();
    m_engine.window().showError(QStringLiteral("The module refused to store SMS slot %1, so the save stopped there. "
                                               "The SMS page now shows what the SIM holds.")
                                    .arg(slot));
}

void SmsTransfer::endAndList()
{
    m_lastDeleteUnanswered = false;
    m_delete = false;
    m_write = false;
    m_view.clearListing();
    m_view.clearSlots();
    m_engine.send("AT+CMGL=ALL\r\n");
    m_engine.state().idle = false;
}

// ------------------------------------------------------- the write phase

void SmsTransfer::prompt()
{
    const int slot = m_engine.state().stepCounter;
    if (isSlot(slot))
        m_engine.send(m_view.slotText(slot).toLatin1() + kCtrlZ);
}

void SmsTransfer::writeConfirmation(const QByteArray &line)
{
    const auto stored = ReplyParsers::toInteger(after(line, ':'));
    if (!stored) {
        dropLine(line, "message index is not a number");
        return;
    }
    EngineState &state = m_engine.state();
    m_engine.window().setProgress(*stored);
    // The slot written next follows the index the module reports.
    state.stepCounter = *stored + 1;
    if (state.stepCounter < 7) {
        m_engine.wait(200);
        if (state.stepCounter >= 2)
            state.pendingCommand = "AT+CMGW=" + m_view.slotNumber(state.stepCounter).toLatin1();
        return;
    }
    state.stepCounter = 0;
    m_write = false;
    m_view.clearSlots();
    m_engine.wait(100);
    state.pendingCommand = "AT+CMGL=ALL";
    state.idle = false;
}

// ------------------------------------------------------------ the listing

void SmsTransfer::listHeader(const QByteArray &line)
{
    const QByteArray rest = after(line, ':');
    m_view.appendListing(QString::fromLatin1(rest));
    const auto index = ReplyParsers::toInteger(upTo(rest, ','));
    if (!index) {
        dropLine(line, "message index is not a number");
        return;
    }
    EngineState &state = m_engine.state();
    state.stepCounter = *index;
    // Past the quoted status: the number is the next quoted field.
    const QByteArray number = upTo(after(after(after(rest, '"'), ','), '"'), '"');
    if (isSlot(*index))
        m_view.setSlotNumber(*index, QString::fromLatin1(number));
    m_textExpected = true;
}

void SmsTransfer::bodyLine(const QByteArray &line)
{
    if (line.isEmpty()) {
        // The body is still to come.
        m_view.appendListing(QString());
        return;
    }
    const QString body = QString::fromLatin1(line);
    m_view.appendListing(QLatin1Char('"') + body + QLatin1Char('"'));
    m_textExpected = false;
    const int slot = m_engine.state().stepCounter;
    if (isSlot(slot))
        m_view.setSlotText(slot, body);
}

void SmsTransfer::dropLine(const QByteArray &line, const char *why)
{
    m_engine.window().appendMonitor(
        QStringLiteral("[ignored reply, %1: %2]").arg(QLatin1String(why), QString::fromLatin1(line)));
}
