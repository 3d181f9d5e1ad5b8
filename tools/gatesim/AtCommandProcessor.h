#pragma once

#include "CommandTable.h"
#include "ModemState.h"

#include <QByteArray>
#include <QString>

#include <functional>

class FaultPlan;

// The module's command interpreter, free of any device: bytes received in,
// bytes to send back out. It echoes received characters while echo is on,
// runs each command line at its CR (an LF after it is ignored), frames the
// replies, and after a "> " prompt collects the text up to Ctrl-Z (Escape
// cancels it).
class AtCommandProcessor {
public:
    explicit AtCommandProcessor(const ModemProfile &profile);

    ModemState &state() { return m_state; }
    const ModemState &state() const { return m_state; }

    // Faults to apply to command lines; none when null.
    void setFaultPlan(FaultPlan *faults) { m_faults = faults; }
    // Told about every fault applied, for the dialogue log.
    void setNoticeHandler(std::function<void(const QString &)> handler) { m_notice = std::move(handler); }

    QByteArray receive(const QByteArray &bytes);
    // An unsolicited line ("RING") framed as the current settings frame it.
    QByteArray unsolicited(const QByteArray &line) const;
    // Forgets a half-received command or text, as after the line was cut.
    void resetLine();

private:
    QByteArray receiveCommandByte(char c);
    QByteArray receiveTextByte(char c);
    QByteArray execute(const QByteArray &line);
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
