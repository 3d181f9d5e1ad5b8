#include "phonebook/PhoneBookTransfer.h"

#include "app/LanguageTexts.h"
#include "engine/AtArgument.h"
#include "engine/EngineContext.h"
#include "engine/EngineState.h"
#include "engine/EngineWindow.h"
#include "engine/ReplyParsers.h"
#include "engine/GateModel.h"
#include "gateparams/GateParamRecord.h"
#include "gateparams/GateWriteChain.h"
#include "gateparams/ParameterRead.h"
#include "phonebook/PhoneBookView.h"

PhoneBookTransfer::PhoneBookTransfer(EngineContext &engine, PhoneBookView &view, ParameterRead &parameters,
                                     GateWriteChain &gateWrite)
    : Operation(engine), m_view(view), m_parameters(parameters), m_gateWrite(gateWrite)
{
}

QString PhoneBookTransfer::description() const
{
    return m_engine.texts().message(LanguageTexts::WritingPhoneBook);
}

void PhoneBookTransfer::setGateParamCodec(std::function<void(int)> decode, std::function<void(int)> encode)
{
    m_decode = std::move(decode);
    m_encode = std::move(encode);
}

int PhoneBookTransfer::userArea() const
{
    return m_engine.state().simSize - m_engine.gateModel().paramCount;
}

void PhoneBookTransfer::loadClick()
{
    EngineWindow &window = m_engine.window();
    EngineState &state = m_engine.state();
    window.setOkLabelVisible(false);
    if (!m_engine.portSet())
        return;
    if (m_decode)
        m_decode(2);
    m_view.selectFirstRow();
    m_writing = false;
    // An operation, or a poll waiting for its reply: the user presses again.
    if (!state.idle)
        return;

    window.lockButtons();
    m_view.clear();
    m_engine.discardReceived();
    m_engine.wait(ReadSettleMs);
    m_replaceList = true;
    // A SIM that has no user area (its size not known, or all of it the
    // gate's) has nothing to read.
    if (state.simSize > 1 && userArea() >= 1)
        startRead("AT+CPBR=1," + QByteArray::number(userArea()) + "\r\n");
    state.centreQueried = false;
    state.idle = false;
    window.showProgress(state.simSize);
}

void PhoneBookTransfer::saveClick()
{
    EngineWindow &window = m_engine.window();
    window.setOkLabelVisible(false);
    // Without a user area (the SIM's size not known) no position is right.
    if (!m_engine.portSet() || userArea() < 1)
        return;
    window.lockButtons();
    window.showProgress(userArea());
    if (m_encode)
        m_encode(2);
    // The gate write chain goes on from the reply to PARAM2 and hands over
    // to the phone book write when it ends.
    m_gateWrite.begin(true);
    QString unsendable;
    const QByteArray param2 = m_gateWrite.paramCommand(2, &unsendable);
    if (unsendable.isEmpty())
        m_engine.send(param2);
    else
        m_gateWrite.skipUnsendable(2, unsendable);
}

void PhoneBookTransfer::startRead(const QByteArray &command)
{
    // The rows of a read are one change of many rows: the row check reports
    // once, when the read ends.
    if (!m_reading) {
        m_reading = true;
        m_view.beginBatch();
    }
    m_engine.send(command);
}

void PhoneBookTransfer::readEnded()
{
    if (!m_reading)
        return;
    m_reading = false;
    m_replaceList = false;
    // Also when no row came: the list was emptied.
    m_view.showRowCount(m_view.rowCount());
    m_view.endBatch();
}

void PhoneBookTransfer::abandon()
{
    m_writing = false;
}

void PhoneBookTransfer::beginWriting()
{
    resetRetries();
    m_refusedPosition = -1;
    m_refusals = 0;
    m_writing = true;
    m_engine.state().stepCounter = 0;
}

void PhoneBookTransfer::writeStep()
{
    EngineState &state = m_engine.state();
    const int last = userArea();
    state.idle = false;
    const int p = ++state.stepCounter;
    m_engine.window().setProgress(p);
    m_engine.window().appendMonitor(QStringLiteral("write Phone Book pos:") + QString::number(p));

    if (p <= m_view.rowCount() && p <= last) {
        const PhoneBookView::Row row = m_view.row(p);
        const QByteArray number = m_engine.encode(row.number);
        const QByteArray name = m_engine.encode(row.name);
        const bool sendable = AtArgument::fitsUnquoted(number) && AtArgument::fitsQuoted(name);
        if (!row.name.isEmpty() && !row.number.isEmpty() && sendable) {
            const QByteArray quote = m_engine.encode(m_engine.gateModel().numberQuote);
            m_engine.wait(50);
            m_engine.send("AT+CPBW=" + QByteArray::number(p) + ',' + quote + number + quote + ",,\"" + name
                          + "\"\r\n");
        } else {
            // A row whose text would end its argument is left out like a
            // half-filled one, and named.
            if (!sendable)
                m_engine.window().appendMonitor(
                    QStringLiteral("[phone book position %1 not written: its name or number holds a quote, "
                                   "a separator or a control character]")
                        .arg(p));
            // A blank or half-filled row leaves the SIM position as it is.
            m_engine.wait(100);
            m_engine.send("AT\r\n");
        }
    } else if (p <= last) {
        m_engine.wait(100);
        m_engine.send("AT+CPBW=" + QByteArray::number(p) + "\r\n");
    } else {
        reportRowsLeftOut(last);
        // The user area is written: read it back, with the highest PARAM entry.
        m_replaceList = true;
        m_writing = false;
        m_engine.window().setProgress(0);
        m_view.clear();
        m_engine.wait(100);
        startRead("AT+CPBR=1," + QByteArray::number(p) + "\r\n");
    }
}

void PhoneBookTransfer::reportRowsLeftOut(int userArea)
{
    int leftOut = 0;
    for (int r = userArea + 1; r <= m_view.rowCount(); ++r) {
        const PhoneBookView::Row row = m_view.row(r);
        if (!row.name.isEmpty() || !row.number.isEmpty())
            ++leftOut;
    }
    if (leftOut > 0)
        m_engine.window().appendMonitor(
            QStringLiteral("[phone book: %1 rows below row %2 were not written; the SIM has no room for them]")
                .arg(leftOut)
                .arg(userArea));
}

void PhoneBookTransfer::refused()
{
    EngineState &state = m_engine.state();
    if (!m_writing || state.stepCounter > userArea())
        return;
    if (state.stepCounter != m_refusedPosition) {
        m_refusedPosition = state.stepCounter;
        m_refusals = 0;
    }
    if (++m_refusals > MaxRefusals) {
        giveUp(state.stepCounter);
        return;
    }
    --state.stepCounter;
}

void PhoneBookTransfer::giveUp(int position)
{
    m_writing = false;
    m_refusedPosition = -1;
    m_refusals = 0;
    const int attempts = MaxRefusals + 1;
    EngineWindow &window = m_engine.window();
    window.appendMonitor(
        QStringLiteral("[phone book write stopped: position %1 refused %2 times]").arg(position).arg(attempts));
    window.showError(
        m_engine.texts().message(LanguageTexts::PhoneBookPositionRefused).arg(position).arg(attempts));
}

void PhoneBookTransfer::row(const QByteArray &line)
{
    const ReplyParsers::PhoneBookRow row = ReplyParsers::phoneBookRow(line);
    const EngineState &state = m_engine.state();
    for (int n = 1; n <= 14; ++n) {
        if (row.name != "PARAM" + QByteArray::number(n))
            continue;
        const auto index = ReplyParsers::toInteger(row.index);
        if (!index) {
            m_engine.window().appendMonitor(
                QStringLiteral("[ignored reply, phone book index is not a number: %1]").arg(m_engine.decode(line)));
            return;
        }
        if (*index == state.simSize - n + 1) {
            m_parameters.store(n, row.number);
            return;
        }
        break;
    }

    const QString name = m_engine.decode(row.name);
    const QString number = m_engine.decode(row.number);
    m_view.addRow(name, number, m_replaceList);
    m_replaceList = false;
    const int rows = m_view.rowCount();
    m_view.showRowCount(rows);
    m_engine.window().setProgress(rows);
    m_view.mirrorSpecialEntry(name, number);
}
