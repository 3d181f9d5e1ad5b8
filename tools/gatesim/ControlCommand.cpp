#include "ControlCommand.h"

#include <QByteArrayList>

namespace {

std::optional<int> wholeNumber(const QByteArray &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> secondsAsMilliseconds(const QByteArray &text)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    return ok && seconds >= 0 ? std::optional<int>(int(seconds * 1000)) : std::nullopt;
}

} // namespace

std::optional<ControlCommand> ControlCommand::parse(const QByteArray &line, QString *error)
{
    error->clear();
    const QByteArrayList words = line.simplified().split(' ');
    const QByteArray verb = words.first().toLower();
    if (verb.isEmpty() || verb.startsWith('#'))
        return std::nullopt;

    ControlCommand command;
    const qsizetype argumentCount = words.size() - 1;
    if (verb == "error" || verb == "drop") {
        command.type = verb == "error" ? Type::Error : Type::Drop;
        QByteArrayList prefix = words.mid(1);
        if (prefix.size() > 1 && wholeNumber(prefix.last())) {
            command.count = *wholeNumber(prefix.last());
            prefix.removeLast();
        }
        command.prefix = prefix.join(' ');
        if (command.prefix.isEmpty() || command.count == 0) {
            *error = QString("usage: %1 <command-prefix> [count]").arg(QString::fromLatin1(verb));
            return std::nullopt;
        }
        return command;
    }
    if (verb == "delay" && argumentCount == 1 && wholeNumber(words.at(1))) {
        command.type = Type::Delay;
        command.milliseconds = *wholeNumber(words.at(1));
        return command;
    }
    if (verb == "silence" && argumentCount == 1 && secondsAsMilliseconds(words.at(1))) {
        command.type = Type::Silence;
        command.milliseconds = *secondsAsMilliseconds(words.at(1));
        return command;
    }
    if (verb == "ring" && argumentCount == 0) {
        command.type = Type::Ring;
        return command;
    }
    if (verb == "hangup" && argumentCount <= 1) {
        command.type = Type::Hangup;
        command.milliseconds = argumentCount == 1 ? wholeNumber(words.at(1)).value_or(-1) : 1000;
        if (command.milliseconds >= 0)
            return command;
    }
    if (verb == "clear" && argumentCount == 0) {
        command.type = Type::Clear;
        return command;
    }
    *error = "cannot read control command \"" + QString::fromLatin1(line.trimmed()) + "\"";
    return std::nullopt;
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
           "  hangup [ms]                     close the device, open a new one after ms\n"
           "                                  (default 1000); its path is printed again\n"
           "                                  and the --link symlink follows it\n"
           "  clear                           forget all error, drop, delay and silence\n";
}
