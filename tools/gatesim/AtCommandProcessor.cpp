#include "AtCommandProcessor.h"

#include "FaultPlan.h"

namespace {

constexpr char ctrlZ = 26;
constexpr char escape = 27;
constexpr qsizetype maxLineLength = 2048;

} // namespace

AtCommandProcessor::AtCommandProcessor(const ModemProfile &profile) : m_state(profile)
{
    addBasicCommands(m_commands);
    addNetworkCommands(m_commands);
    addServiceCommands(m_commands);
    addPhoneBookCommands(m_commands);
    addSmsCommands(m_commands);
    addEventMonitorCommands(m_commands);
}

QByteArray AtCommandProcessor::receive(const QByteArray &bytes)
{
    QByteArray out;
    for (char c : bytes)
        out += m_takeText ? receiveTextByte(c) : receiveCommandByte(c);
    return out;
}

QByteArray AtCommandProcessor::unsolicited(const QByteArray &line) const
{
    return formatUnsolicited(line, m_state.format);
}

void AtCommandProcessor::resetLine()
{
    m_line.clear();
    m_text.clear();
    m_takeText = nullptr;
    m_skipLineFeed = false;
}

QByteArray AtCommandProcessor::receiveCommandByte(char c)
{
    const QByteArray echo = m_state.echo ? QByteArray(1, c) : QByteArray();
    if (c == '\r') {
        const QByteArray reply = execute(m_line);
        m_line.clear();
        m_skipLineFeed = true;
        return echo + reply;
    }
    m_skipLineFeed = false;
    if (c == '\b' || c == 127)
        m_line.chop(1);
    else if (uchar(c) >= 32 && m_line.size() < maxLineLength)
        m_line += c;
    return echo;
}

QByteArray AtCommandProcessor::receiveTextByte(char c)
{
    if (m_skipLineFeed && c == '\n') {
        m_skipLineFeed = false;
        return {};
    }
    m_skipLineFeed = false;

    if (c == ctrlZ || c == escape) {
        const AtReply reply = c == ctrlZ ? m_takeText(m_text) : AtReply::ok();
        m_takeText = nullptr;
        m_text.clear();
        return formatReply(reply, m_state.format);
    }
    const QByteArray echo = m_state.echo ? QByteArray(1, c) : QByteArray();
    if (m_text.size() < maxLineLength)
        m_text += c;
    // Each line of the text gets a prompt of its own.
    return c == '\r' ? QByteArray("\r\n> ") : echo;
}

QByteArray AtCommandProcessor::execute(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    if (trimmed.size() < 2 || trimmed.left(2).toUpper() != "AT")
        return {};

    const FaultPlan::Action action = m_faults ? m_faults->actionFor(trimmed) : FaultPlan::Action::Answer;
    if (action == FaultPlan::Action::Drop) {
        notice("fault: no answer to " + QString::fromLatin1(trimmed));
        return {};
    }
    if (action == FaultPlan::Action::Error) {
        notice("fault: ERROR for " + QString::fromLatin1(trimmed));
        return formatReply(AtReply::error(), m_state.format);
    }

    const std::optional<AtCommand> command = AtCommand::parse(trimmed);
    const CommandHandler handler = command ? m_commands.value(command->name) : CommandHandler();
    if (!handler)
        return formatReply(AtReply::error(), m_state.format);

    const AtReply reply = handler(m_state, *command);
    if (reply.result == AtReply::Result::Prompt) {
        m_takeText = reply.takeText;
        m_text.clear();
    }
    return formatReply(reply, m_state.format);
}

void AtCommandProcessor::notice(const QString &text) const
{
    if (m_notice)
        m_notice(text);
}
