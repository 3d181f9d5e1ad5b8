#pragma once

#include "engine/Operation.h"

#include <QByteArray>

class SmsView;

// The SIM's message storage behind the six SMS slots: the listing into the
// slots, the save (delete indexes 1 to 7, then write the slots one by one
// at the module's "> " prompt) and the delete run. Its flags are
// `SmsWrite`, `SmsDelete`, and `SmsTextExpected` between a listing's header
// line and its body.
class SmsTransfer : public Operation
{
public:
    // A delete run that the module never stops with "ERROR" ends after this
    // index; no SIM keeps more messages.
    static constexpr int MaxDeleteIndex = 255;

    SmsTransfer(EngineContext &engine, SmsView &view);

    bool writing() const { return m_write; }
    bool deleting() const { return m_delete; }
    bool textExpected() const { return m_textExpected; }
    void clearTextExpected() { m_textExpected = false; }

    bool running() const override { return m_write || m_delete; }
    QString description() const override;
    void abandon() override;

    // The buttons "Load SMSs", "Save SMSs" and "Delele SMSs"; each does
    // nothing unless the engine is idle and a port number is set.
    void load();
    void save();
    void deleteAll();

    // The delete phase has sent "AT+CMGD=1": it goes on upward, and after
    // index 7 switches to writing the slots when `thenWrite`.
    void beginDeleting(bool thenWrite);
    // One index on "OK" while deleting.
    void deleteStep();
    // "ERROR" while deleting ends the run and lists what is left.
    void endDeleteRun();
    // "OK" while writing the slots.
    void writeOk();
    // "ERROR" to a slot's write ends the save the same way, and says so.
    void writeRefused();
    // "+CMGW": the module stored a slot.
    void writeConfirmation(const QByteArray &line);
    // "+CMGL" header and the body line after it.
    void listHeader(const QByteArray &line);
    void bodyLine(const QByteArray &line);
    // The module's "> " prompt for a message text.
    void prompt();

private:
    void startDeleting(int progressMaximum, bool thenWrite);
    void endAndList();
    void dropLine(const QByteArray &line, const char *why);
    static bool isSlot(int k) { return k >= 1 && k <= 6; }

    SmsView &m_view;
    bool m_write = false;
    bool m_delete = false;
    bool m_textExpected = false;
    // The delete of index 7 goes out just before the first write; its reply
    // is still to come.
    bool m_lastDeleteUnanswered = false;
};
