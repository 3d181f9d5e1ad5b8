#include "phonebook/PhoneBookTransfer.h"

#include "engine/EngineContext.h"
#include "engine/EngineState.h"
#include "engine/EngineWindow.h"
#include "engine/ReplyParsers.h"
#include "gateparams/GateModel.h"
#include "gateparams/ParameterRead.h"
#include "phonebook/PhoneBookView.h"

PhoneBookTransfer::PhoneBookTransfer(EngineContext &engine, PhoneBookView &view, ParameterRead &parameters)
    : Operation(engine), m_view(view), m_parameters(parameters)
{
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
    const int userArea = state.simSize - m_engine.gateModel().paramCount;
    state.idle = false;
    const int p = ++state.stepCounter;
    m_engine.window().setProgress(p);
    m_engine.window().appendMonitor(QStringLiteral("write Phone Book pos:") + QString::number(p));

    if (p <= m_view.rowCount() && p <= userArea) {
        const PhoneBookView::Row row = m_view.row(p);
        if (!row.name.isEmpty() && !row.number.isEmpty()) {
            const QByteArray quote = m_engine.gateModel().numberQuote.toLatin1();
            m_engine.wait(50);
            m_engine.send("AT+CPBW=" + QByteArray::number(p) + ',' + quote + row.number.toLatin1() + quote + ",,\""
                          + row.name.toLatin1() + "\"\r\n");
        } else {
            // A blank or half-filled row leaves the SIM position as it is.
            m_engine.wait(100);
            m_engine.send("AT\r\n");
        }
    } else if (p <= userArea) {
        m_engine.wait(100);
        m_engine.send("AT+CPBW=" + QByteArray::number(p) + "\r\n");
    } else {
        // The user area is written: read it back, with the highest PARAM entry.
        m_replaceList = true;
        m_writing = false;
        m_engine.window().setProgress(0);
        m_view.clear();
        m_engine.wait(100);
        m_engine.send("AT+CPBR=1," + QByteArray::number(p) + "\r\n");
    }
}

void PhoneBookTransfer::refused()
{
    EngineState &state = m_engine.state();
    const int userArea = state.simSize - m_engine.gateModel().paramCount;
    if (!m_writing || state.stepCounter > userArea)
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
    window.showError(QStringLiteral("The SIM refused phone book position %1 %2 times. The phone book write was "
                                    "stopped; positions from %1 on were not written.")
                         .arg(position)
                         .arg(attempts));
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
                QStringLiteral("[ignored reply, phone book index is not a number: %1]").arg(QString::fromLatin1(line)));
            return;
        }
        if (*index == state.simSize - n + 1) {
            m_parameters.store(n, row.number);
            return;
        }
        break;
    }

    m_view.addRow(QString::fromLatin1(row.name), QString::fromLatin1(row.number), m_replaceList);
    m_replaceList = false;
    const int rows = m_view.rowCount();
    m_view.showRowCount(rows);
    m_engine.window().setProgress(rows);
}
