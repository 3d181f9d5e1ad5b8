#pragma once

#include "engine/Operation.h"

#include <QByteArray>

class SmsView;

// The SIM's message storage: the save of the six slots (delete indexes 1 to
// 7, then write; `SmsWrite`, `SmsDelete`), the delete run (`SmsDelete`) and
// the listing (`SmsTextExpected` between a header and its body).
class SmsTransfer : public Operation
{
public:
    SmsTransfer(EngineContext &engine, SmsView &view);

    bool writing() const { return m_write; }
    bool deleting() const { return m_delete; }
    bool textExpected() const { return m_textExpected; }
    void clearTextExpected() { m_textExpected = false; }

    bool running() const override { return m_write || m_delete; }
    QString description() const override;
    void abandon() override;

    // The delete phase has sent "AT+CMGD=1": it goes on upward, and after
    // index 7 switches to writing the slots when `thenWrite`.
    void beginDeleting(bool thenWrite);
    // One index on "OK" while deleting.
    void deleteStep();
    // "ERROR" while deleting ends the run and lists what is left.
    void endDeleteRun();
    // "+CMGW": the module stored a slot.
    void writeConfirmation(const QByteArray &line);
    // "+CMGL" header and the body line after it.
    void listHeader(const QByteArray &line);
    void bodyLine(const QByteArray &line);
    // The module's "> " prompt for a message text.
    void prompt();

private:
    SmsView &m_view;
    bool m_write = false;
    bool m_delete = false;
    bool m_textExpected = false;
};
