/*
 * Turns received bytes into echo and framed replies, stopping at the first byte that brings a
 * reply. step hands each byte either to receiveCommandByte, which gathers a command line until CR,
 * or to receiveTextByte while m_takeText holds the text handler of a "> " prompt. At a CR, execute
 * applies the fault plan first, then parses the line and runs the handler registered by the
 * constructor. A Prompt reply stores its text handler, so later bytes go to the text path until
 * Ctrl-Z or Escape. m_skipLineFeed lasts across calls, so the LF after the CR that opened a prompt
 * is not taken into the text.
 */
#include "AtCommandProcessor.h"

#include "FaultPlan.h"

namespace {

// Ctrl-Z ends a text and hands it to the prompt's handler; Escape abandons it.
constexpr char ctrlZ = 26;
constexpr char escape = 27;
// Bytes beyond this limit are dropped one by one, so an overlong command line or text is cut short
// but is still acted on at its CR or Ctrl-Z.
constexpr qsizetype maxLineLength = 2048;

// Lines that do not start with "AT" get no answer at all.
bool isCommandLine(const QByteArray &line)
{
    // Blanks before "AT" are allowed, and letter case does not matter: "  at+csq" counts as a
    // command line, "A" alone does not.
    const QByteArray trimmed = line.trimmed();
    return trimmed.size() >= 2 && trimmed.left(2).toUpper() == "AT";
}

} // namespace

AtCommandProcessor::AtCommandProcessor(const ModemProfile &profile) : m_state(profile)
{
    // QHash::insert replaces an existing entry, so a later group that registers a name already
    // taken wins.
    addBasicCommands(m_commands);
    addNetworkCommands(m_commands);
    addServiceCommands(m_commands);
    addPhoneBookCommands(m_commands);
    addSmsCommands(m_commands);
    addEventMonitorCommands(m_commands);
}

AtCommandProcessor::Step AtCommandProcessor::step(const QByteArray &input, BusyAnswer busy)
{
    Step step;
    // A reply ends the loop, so the caller can send it before feeding in the input from `consumed`
    // on. For "ATE0\rAT\r" the first call consumes 5 bytes. An empty reply (a dropped or non-AT
    // line) lets reading go on.
    while (step.consumed < input.size() && step.reply.isEmpty()) {
        const char c = input.at(step.consumed++);
        if (m_takeText)
            receiveTextByte(c, step);
        else
            receiveCommandByte(c, busy, step);
    }
    return step;
}

QByteArray AtCommandProcessor::unsolicited(const QByteArray &line) const
{
    return formatUnsolicited(line, m_state.format);
}

void AtCommandProcessor::resetLine()
{
    m_line.clear();
    m_text.clear();
    // With no text handler the next bytes are read as commands again.
    m_takeText = nullptr;
    m_skipLineFeed = false;
}

void AtCommandProcessor::restart()
{
    resetLine();
    m_state.restart();
}

void AtCommandProcessor::receiveCommandByte(char c, BusyAnswer busy, Step &step)
{
    // Echo follows the setting in force before the line runs, so the CR of "ATE0" is still echoed.
    if (m_state.echo)
        step.echo += c;
    if (c == '\r') {
        // The line is copied and cleared before execute runs, so the next line starts empty even
        // when this one opens a prompt.
        const QByteArray line = m_line;
        m_line.clear();
        // Ignores the LF that usually follows the CR, which would otherwise become the first byte
        // of a prompt's text.
        m_skipLineFeed = true;
        // While busy, neither the fault plan nor a handler runs. A line that is not an AT command
        // gets no answer and no notice.
        if (busy == BusyAnswer::None) {
            step.reply = execute(line, step);
        } else if (isCommandLine(line)) {
            notice(QString(busy == BusyAnswer::Error ? "busy: ERROR for " : "busy: no answer to ")
                   + QString::fromLatin1(line.trimmed()));
            if (busy == BusyAnswer::Error)
                step.reply = formatReply(AtReply::error(), m_state.format);
        }
        return;
    }
    m_skipLineFeed = false;
    // Backspace and DEL remove the last character. Other control bytes, LF and Tab among them, are
    // dropped.
    if (c == '\b' || c == 127)
        m_line.chop(1);
    else if (uchar(c) >= 32 && m_line.size() < maxLineLength)
        m_line += c;
}

void AtCommandProcessor::receiveTextByte(char c, Step &step)
{
    if (m_skipLineFeed && c == '\n') {
        m_skipLineFeed = false;
        return;
    }
    m_skipLineFeed = false;

    if (c == ctrlZ || c == escape) {
        // The handler is called before it is cleared, and its reply is framed with the current
        // settings. Escape answers OK without calling it.
        const AtReply reply = c == ctrlZ ? m_takeText(m_text) : AtReply::ok();
        m_takeText = nullptr;
        m_text.clear();
        step.reply = formatReply(reply, m_state.format);
        return;
    }
    if (m_text.size() < maxLineLength)
        m_text += c;
    // Each line of the text gets a prompt of its own.
    if (c == '\r')
        step.echo += "\r\n> ";
    else if (m_state.echo)
        step.echo += c;
}

QByteArray AtCommandProcessor::execute(const QByteArray &line, Step &step)
{
    // A non-AT line returns an empty reply, which the loop in step does not treat as an answer.
    if (!isCommandLine(line))
        return {};
    const QByteArray trimmed = line.trimmed();

    // Triggers are gathered for every AT line before the plan's action is chosen, including lines
    // that are then dropped or answered with ERROR.
    if (m_faults)
        step.then += m_faults->triggersFor(trimmed);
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
    // A line that fails to parse and an unknown name both yield an empty handler, so both get a
    // plain ERROR.
    const CommandHandler handler = command ? m_commands.value(command->name) : CommandHandler();
    if (!handler)
        return formatReply(AtReply::error(), m_state.format);

    const AtReply reply = handler(m_state, *command);
    // From now on receiveTextByte gets the bytes, until Ctrl-Z or Escape.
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
