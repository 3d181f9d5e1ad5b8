/*
 * Parses one control line into a ControlCommand. The first word, in lower case, chooses the type,
 * and the rest is read as that type's arguments. "on" parses its tail by calling parse again, so
 * rules can nest, and "line" decodes backslash escapes into raw bytes. A failure returns nothing
 * with a message in *error. A blank line or one whose first word starts with "#" also returns
 * nothing, but leaves *error empty.
 */
#include "ControlCommand.h"

#include <QByteArrayList>

namespace {

constexpr int defaultRestartMs = 2000;
constexpr int defaultHangupMs = 1000;

std::optional<int> wholeNumber(const QByteArray &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Rejects text that is not a number, such as "5ms", and negative values, such as "-5".
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> secondsAsMilliseconds(const QByteArray &text)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    // Fractions are allowed and truncated to whole milliseconds: "1.5" gives 1500 and "0.0005"
    // gives 0.
    return ok && seconds >= 0 ? std::optional<int>(int(seconds * 1000)) : std::nullopt;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The first word of `text` and what follows it, blanks between left out.
QPair<QByteArray, QByteArray> firstWord(const QByteArray &text)
{
    // For example, "  on AT+X 2" gives "on" and "AT+X 2".
    qsizetype start = 0;
    while (start < text.size() && isBlank(text.at(start)))
        ++start;
    qsizetype end = start;
    while (end < text.size() && !isBlank(text.at(end)))
        ++end;
    qsizetype rest = end;
    while (rest < text.size() && isBlank(text.at(rest)))
        ++rest;
    return {text.mid(start, end - start), text.mid(rest)};
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting bit 0x20 turns 'A'-'F' into 'a'-'f'. Characters that are not hex digits give -1.
    c = char(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "\r", "\n", "\0", "\t", "\\" and "\xHH" to their bytes; nothing for a
// backslash that starts none of these.
std::optional<QByteArray> decodeEscapes(const QByteArray &text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != '\\') {
            bytes += text.at(i);
            continue;
        }
        // A trailing backslash reads as kind '\0', which matches no case and so fails.
        const char kind = i + 1 < text.size() ? text.at(i + 1) : '\0';
        ++i;
        switch (kind) {
        case 'r': bytes += '\r'; break;
        case 'n': bytes += '\n'; break;
        case '0': bytes += '\0'; break;
        case 't': bytes += '\t'; break;
        case '\\': bytes += '\\'; break;
        case 'x': {
            const int high = i + 1 < text.size() ? hexValue(text.at(i + 1)) : -1;
            const int low = i + 2 < text.size() ? hexValue(text.at(i + 2)) : -1;
            if (high < 0 || low < 0)
                return std::nullopt;
            // For example, "\x0D" becomes byte 13 and "\x4" fails for want of a second digit.
            bytes += char(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return bytes;
}

} // namespace

std::optional<ControlCommand> ControlCommand::parse(const QByteArray &line, QString *error)
{
    // Clearing first means an empty message on a nothing result marks a blank or comment line
    // rather than a mistake.
    error->clear();
    auto [verbWord, rest] = firstWord(line.trimmed());
    QByteArray verb = verbWord.toLower();
    if (verb.isEmpty() || verb.startsWith('#'))
        return std::nullopt;
    // "fault on ..." reads as "on ...".
    if (verb == "fault" && firstWord(rest).first.toLower() == "on")
        std::tie(verb, rest) = std::pair(QByteArray("on"), firstWord(rest).second);

    ControlCommand command;
    command.text = line.trimmed();
    // simplified collapses runs of blanks, so "delay   100" has exactly one argument.
    const QByteArrayList words = rest.simplified().isEmpty() ? QByteArrayList() : rest.simplified().split(' ');
    const qsizetype argumentCount = words.size();
    auto cannotRead = [&] {
        *error = "cannot read control command \"" + QString::fromLatin1(line.trimmed()) + "\"";
        return std::nullopt;
    };

    if (verb == "error" || verb == "drop") {
        command.type = verb == "error" ? Type::Error : Type::Drop;
        QByteArrayList prefix = words;
        // The last word is taken as a count only after at least one other word. So "error AT+CPBR
        // 3" has prefix "AT+CPBR" and count 3, while "error 3" keeps "3" as its prefix. An
        // explicit count of 0 is refused below.
        if (prefix.size() > 1 && wholeNumber(prefix.last())) {
            command.count = *wholeNumber(prefix.last());
            prefix.removeLast();
        }
        // The remaining words are rejoined by single blanks, so a prefix may hold blanks.
        command.prefix = prefix.join(' ');
        if (command.prefix.isEmpty() || command.count == 0) {
            *error = QString("usage: %1 <command-prefix> [count]").arg(QString::fromLatin1(verb));
            return std::nullopt;
        }
        return command;
    }
    if (verb == "on") {
        command.type = Type::On;
        auto [prefix, after] = firstWord(rest);
        auto [nth, nested] = firstWord(after);
        // "on AT+CPBW 5 ring" gives count 5 with "ring" nested. In "on AT+CPBW ring" the second
        // word is no number, so the count stays 1 and the nested text starts at "ring".
        command.count = 1;
        if (wholeNumber(nth))
            command.count = *wholeNumber(nth);
        else
            nested = after;
        // The nested text may itself be "on ...". Its error is wrapped into the usage message. A
        // blank nested text leaves the error empty, and so adds no parentheses.
        const std::optional<ControlCommand> then = parse(nested, error);
        if (prefix.isEmpty() || command.count < 1 || !then) {
            *error = "usage: on <command-prefix> [n] <control command>"
                + (error->isEmpty() ? QString() : " (" + *error + ")");
            return std::nullopt;
        }
        command.prefix = prefix;
        // Copies of this command share the one nested command.
        command.then = std::make_shared<const ControlCommand>(*then);
        return command;
    }
    if (verb == "line") {
        // The unsimplified rest is decoded, so blanks inside the text keep their count.
        const std::optional<QByteArray> bytes = decodeEscapes(rest);
        if (!bytes || bytes->isEmpty()) {
            *error = "usage: line <text>, with \\r \\n \\0 \\t \\\\ and \\xHH for other bytes";
            return std::nullopt;
        }
        command.type = Type::Line;
        command.bytes = *bytes;
        // A text with a CR or LF of its own is marked unframed: "\r\nRING\r\n" goes out exactly as
        // given.
        command.framed = !bytes->contains('\r') && !bytes->contains('\n');
        return command;
    }
    // delay takes whole milliseconds, while silence below takes seconds.
    if (verb == "delay" && argumentCount == 1 && wholeNumber(words.at(0))) {
        command.type = Type::Delay;
        command.milliseconds = *wholeNumber(words.at(0));
        return command;
    }
    if (verb == "silence" && argumentCount == 1 && secondsAsMilliseconds(words.at(0))) {
        command.type = Type::Silence;
        command.milliseconds = *secondsAsMilliseconds(words.at(0));
        return command;
    }
    if (verb == "ring" && argumentCount == 0) {
        command.type = Type::Ring;
        return command;
    }
    if ((verb == "hangup" || verb == "restart") && argumentCount <= 1) {
        command.type = verb == "hangup" ? Type::Hangup : Type::Restart;
        const int fallback = verb == "hangup" ? defaultHangupMs : defaultRestartMs;
        // An unreadable ms value becomes -1, fails the check below and falls through to the
        // generic error.
        command.milliseconds = argumentCount == 1 ? wholeNumber(words.at(0)).value_or(-1) : fallback;
        if (command.milliseconds >= 0)
            return command;
    }
    if (verb == "clear" && argumentCount == 0) {
        command.type = Type::Clear;
        return command;
    }
    // Every unmatched form ends here, including wrong argument counts such as "ring now".
    return cannotRead();
}

QString ControlCommand::usage()
{
    return "Control commands (--fault, or one per line into the --control FIFO):\n"
           "  error <command-prefix> [count]  answer ERROR to commands starting with the\n"
           "                                  prefix (letter case ignored), count times\n"
           "                                  or always\n"
           "  drop <command-prefix> [count]   swallow such commands without an answer\n"
           "  delay <ms>                      hold back every reply, echo included (0: off)\n"
           "  silence <seconds>               ignore everything received for that long\n"
           "  ring                            send an unsolicited RING\n"
           "  line <text>                     send any line, framed CR LF <text> CR LF;\n"
           "                                  escapes \\r \\n \\0 \\t \\\\ \\xHH; a text with\n"
           "                                  \\r or \\n of its own goes out exactly as given\n"
           "  restart [ms]                    restart the module: deaf for ms (default\n"
           "                                  2000), then its start-up lines; echo is on\n"
           "                                  until the next ATE0\n"
           "  hangup [ms]                     close the device, open a new one after ms\n"
           "                                  (default 1000); its path is printed again\n"
           "                                  and the --link symlink follows it\n"
           "  on <command-prefix> [n] <command>\n"
           "                                  apply the control command right after the\n"
           "                                  n-th (default 1st) command line from now\n"
           "                                  starting with the prefix has been answered,\n"
           "                                  e.g. \"on AT+CPBW 5 ring\"; also \"fault on\"\n"
           "  clear                           forget all error, drop, delay, silence and\n"
           "                                  on rules\n";
}
