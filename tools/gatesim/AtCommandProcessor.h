#pragma once

#include "CommandTable.h"
#include "ControlCommand.h"
#include "ModemState.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class FaultPlan;

// The module's command interpreter, free of any device and of time: bytes
// received in, bytes to send back out. It echoes received characters while
// echo is on, runs each command line at its CR (an LF after it is ignored),
// frames the replies, and after a "> " prompt collects the text up to
// Ctrl-Z (Escape cancels it).
class AtCommandProcessor {
public:
    // What a module that is still answering does with the next command line.
    enum class BusyAnswer { None, Error, Drop };

    // What one step of reading produced.
    struct Step {
        qsizetype consumed = 0;   // bytes of the input read
        QByteArray echo;          // the module's echo: goes out as it reads
        QByteArray reply;         // the answer: goes out once worked out
        // Faults that this command sets off, to act once its reply is out.
        QList<ControlCommand> then;
    };

    explicit AtCommandProcessor(const ModemProfile &profile);

    ModemState &state() { return m_state; }
    const ModemState &state() const { return m_state; }

    // Faults to apply to command lines; none when null.
    void setFaultPlan(FaultPlan *faults) { m_faults = faults; }
    // Told about every fault applied, for the dialogue log.
    void setNoticeHandler(std::function<void(const QString &)> handler) { m_notice = std::move(handler); }

    // Reads `input` up to and including the first byte that brings a reply
    // (the CR of a command line, the Ctrl-Z after a text), or all of it.
    // While `busy` is not None a command line is not run but answered with
    // "ERROR" or not at all.
    Step step(const QByteArray &input, BusyAnswer busy = BusyAnswer::None);
    // An unsolicited line ("RING") framed as the current settings frame it.
    QByteArray unsolicited(const QByteArray &line) const;
    // Forgets a half-received command or text, as after the line was cut.
    void resetLine();
    // A restart: settings back to the profile's, with echo on, and any
    // half-received line gone. The SIM and the stored settings stay.
    void restart();

private:
    void receiveCommandByte(char c, BusyAnswer busy, Step &step);
    void receiveTextByte(char c, Step &step);
    QByteArray execute(const QByteArray &line, Step &step);
    void notice(const QString &text) const;

    ModemState m_state;
    CommandTable m_commands;
    FaultPlan *m_faults = nullptr;
    std::function<void(const QString &)> m_notice;

    QByteArray m_line;
    bool m_skipLineFeed = false;
    // Set between a "> " prompt and the end of its text.
    std::function<AtReply(const QByteArray &)> m_takeText;
    QByteArray m_text;
};
