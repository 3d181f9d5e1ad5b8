#include "sms/SmsTransfer.h"

#include "app/LanguageTexts.h"
#include "engine/AtArgument.h"
#include "engine/EngineContext.h"
#include "engine/EngineState.h"
#include "engine/EngineWindow.h"
#include "engine/ReplyParsers.h"
#include "phonebook/TextFilters.h"
#include "sms/SmsView.h"

namespace {

constexpr char kCtrlZ = 26;
constexpr char kEscape = 27;

using ReplyParsers::after;

// The text before the first `separator`, or all of it without one.
QByteArray upTo(const QByteArray &text, char separator)
{
    return ReplyParsers::before(text, separator).value_or(text);
}

// What in a slot's text the SMS box would not hold, named for a message; empty
// when the box holds all of it. The module gets only such texts, whoever
// filled the slot.
QString refusedInSmsText(const QString &text)
{
    const qsizetype held = TextFilters::filterSmsText(text).size();
    if (held == text.size())
        return {};
    if (held == TextFilters::MaxSmsTextLength)
        return QStringLiteral("more than %1 characters").arg(TextFilters::MaxSmsTextLength);
    const QChar c = text.at(held);
    return c.unicode() < 0x80 ? AtArgument::named(char(c.unicode())) : QStringLiteral("\"%1\"").arg(c);
}

} // namespace

SmsTransfer::SmsTransfer(EngineContext &engine, SmsView &view)
    : Operation(engine), m_view(view)
{
}

QString SmsTransfer::description() const
{
    return m_engine.texts().message(m_write ? LanguageTexts::SavingSms : LanguageTexts::DeletingSms);
}

void SmsTransfer::abandon()
{
    m_write = false;
    m_delete = false;
    m_engine.state().messageTextAwaited = false;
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
        m_delete = false;
        const QByteArray command = writeCommand(1);
        if (command.isEmpty())
            return;
        m_engine.send(command);
        m_lastDeleteUnanswered = true;
    }
}

void SmsTransfer::deleteRefused()
{
    if (!m_write) {
        endAndList();
        return;
    }
    const int index = m_engine.state().stepCounter;
    endKeepingSlots(m_engine.texts().message(LanguageTexts::SmsIndexRefused).arg(index));
}

bool SmsTransfer::takeLastDeleteReply()
{
    const bool expected = m_lastDeleteUnanswered;
    m_lastDeleteUnanswered = false;
    // As with its "OK": the write after it has still to come to its prompt.
    if (expected && !m_textSent)
        m_engine.state().messageTextAwaited = true;
    return expected;
}

void SmsTransfer::writeOk()
{
    // An "OK" to the delete of index 7 is taken like its "ERROR"; an "OK"
    // to a slot's write changes nothing here.
    takeLastDeleteReply();
}

void SmsTransfer::writeRefused()
{
    const int slot = m_engine.state().stepCounter;
    endKeepingSlots(m_engine.texts().message(LanguageTexts::SmsSlotRefused).arg(slot));
}

void SmsTransfer::stop()
{
    m_lastDeleteUnanswered = false;
    m_engine.state().messageTextAwaited = false;
    m_delete = false;
    m_write = false;
}

void SmsTransfer::endAndList()
{
    stop();
    m_view.clearListing();
    m_view.clearSlots();
    m_engine.send("AT+CMGL=ALL\r\n");
    m_engine.state().idle = false;
}

void SmsTransfer::endKeepingSlots(const QString &message)
{
    stop();
    m_engine.window().appendMonitor(QStringLiteral("[SMS save stopped: %1]").arg(message));
    m_engine.window().showError(message);
}

QByteArray SmsTransfer::writeCommand(int k)
{
    const QByteArray number = m_engine.encode(m_view.slotNumber(k));
    if (!AtArgument::fitsUnquoted(number)) {
        endKeepingSlots(m_engine.texts()
                            .message(LanguageTexts::SmsSlotUnsendable)
                            .arg(k)
                            .arg(AtArgument::firstUnfitting(number)));
        return {};
    }
    m_textSent = false;
    return "AT+CMGW=" + number + "\r\n";
}

// ------------------------------------------------------- the write phase

void SmsTransfer::prompt()
{
    // Only a slot's write is answered, once: a stored message that begins
    // with "> " is text, not the module asking, and a prompt that answers no
    // "AT+CMGW=" would put the text in front of the next command.
    EngineState &state = m_engine.state();
    if (!m_write || m_delete || !state.messageTextAwaited)
        return;
    state.messageTextAwaited = false;
    m_textSent = true;
    const int slot = state.stepCounter;
    if (!isSlot(slot))
        return;
    const QString text = m_view.slotText(slot);
    if (const QString refused = refusedInSmsText(text); !refused.isEmpty()) {
        // Escape takes the module out of the text without storing it.
        m_engine.send(QByteArray(1, kEscape));
        endKeepingSlots(m_engine.texts().message(LanguageTexts::SmsSlotUnsendable).arg(slot).arg(refused));
        return;
    }
    m_engine.send(m_engine.encode(text) + kCtrlZ);
}

void SmsTransfer::writeConfirmation(const QByteArray &line)
{
    if (!m_write) {
        dropLine(line, "no SMS save is running");
        return;
    }
    const auto stored = ReplyParsers::toInteger(after(line, ':'), 0, ReplyParsers::MaxMessageIndex);
    if (!stored) {
        dropLine(line, "message index is not a number from 0 to 1000");
        return;
    }
    // A write is confirmed: whatever the delete before the first write
    // answers (or whether its answer was lost), it no longer stands for
    // the write that follows.
    m_lastDeleteUnanswered = false;
    EngineState &state = m_engine.state();
    m_engine.window().setProgress(*stored);
    // The slot written next follows the index the module reports.
    state.stepCounter = *stored + 1;
    if (state.stepCounter < 7) {
        m_engine.wait(200);
        if (state.stepCounter >= 2) {
            const QByteArray command = writeCommand(state.stepCounter);
            if (!command.isEmpty())
                state.pendingCommand = command.chopped(2);
        }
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

void SmsTransfer::listHeader(const QByteArray &line, bool drivesSteps)
{
    const QByteArray rest = after(line, ':');
    m_view.appendListing(m_engine.decode(rest));
    const auto index = ReplyParsers::toInteger(upTo(rest, ','), 0, ReplyParsers::MaxMessageIndex);
    if (!index) {
        dropLine(line, "message index is not a number from 0 to 1000");
        return;
    }
    if (drivesSteps)
        m_engine.state().stepCounter = *index;
    m_listedIndex = *index;
    // The number is the quoted field after the quoted status; a header
    // without them (a listing in PDU mode) has no number.
    QByteArray number;
    if (const auto status = ReplyParsers::quoted(rest)) {
        const QByteArray fields = after(status->rest, ',');
        if (fields.trimmed().startsWith('"')) {
            if (const auto quotedNumber = ReplyParsers::quoted(fields))
                number = quotedNumber->field;
        }
    }
    if (isSlot(*index))
        m_view.setSlotNumber(*index, m_engine.decode(number));
    m_textExpected = true;
}

void SmsTransfer::bodyLine(const QByteArray &line)
{
    if (line.isEmpty()) {
        // The body is still to come.
        m_view.appendListing(QString());
        return;
    }
    const QString body = m_engine.decode(line);
    m_view.appendListing(QLatin1Char('"') + body + QLatin1Char('"'));
    m_textExpected = false;
    if (isSlot(m_listedIndex))
        m_view.setSlotText(m_listedIndex, body);
}

void SmsTransfer::dropLine(const QByteArray &line, const char *why)
{
    m_engine.window().appendMonitor(
        QStringLiteral("[ignored reply, %1: %2]").arg(QLatin1String(why), QString::fromLatin1(line)));
}
