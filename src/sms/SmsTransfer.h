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
    // While a slot is being written the module may be waiting for its text:
    // a silent tick's "AT" does not step back to the slot before.
    bool stepsBackWhenSilent() const override { return !(m_write && !m_delete); }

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
    // Whether a reply is the one to the delete of index 7, which went out
    // just before the first write; true once. An "ERROR" there is expected
    // and answered with nothing: the module may be waiting for the text.
    bool takeLastDeleteReply();
    // Any other "ERROR" while deleting: a delete run ends and lists what is
    // left; a save ends keeping every box as typed, and says so.
    void deleteRefused();
    // "OK" while writing the slots.
    void writeOk();
    // "ERROR" to a slot's write ends the save, keeping the slots not written.
    void writeRefused();
    // "+CMGW": the module stored a slot; only a save listens.
    void writeConfirmation(const QByteArray &line);
    // "+CMGL" header and the body line after it. The header's index becomes
    // the step count only when `drivesSteps` (no other operation runs).
    void listHeader(const QByteArray &line, bool drivesSteps = true);
    void bodyLine(const QByteArray &line);
    // The module's "> " prompt for a message text; only a save answers it.
    void prompt();

private:
    void startDeleting(int progressMaximum, bool thenWrite);
    // Nothing runs any more, and no reply or prompt is awaited.
    void stop();
    void endAndList();
    // Ends the save and leaves the page as it is, with the message shown.
    void endKeepingSlots(const QString &message);
    // "AT+CMGW=" and the number of slot k; empty, and the save ended, when
    // the number cannot go out as one argument.
    QByteArray writeCommand(int k);
    void dropLine(const QByteArray &line, const char *why);
    static bool isSlot(int k) { return k >= 1 && k <= 6; }

    SmsView &m_view;
    bool m_write = false;
    bool m_delete = false;
    bool m_textExpected = false;
    // The delete of index 7 goes out just before the first write; its reply
    // is still to come.
    bool m_lastDeleteUnanswered = false;
    // The module's prompt for the last write has had its text.
    bool m_textSent = false;
    // The index of the last listing header, whose body comes next.
    int m_listedIndex = 0;
};
