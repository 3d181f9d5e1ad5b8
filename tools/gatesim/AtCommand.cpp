/*
 * Parses one text line as an AT command: it checks the "AT" prefix, classifies prefixed extended
 * commands as action, read, test or set by their suffix, and reads basic one- or two-character
 * commands with their trailing argument. splitArguments cuts an argument string at commas into
 * fields, keeping commas inside a properly closed quoted field, and AtField::toInt converts only
 * unquoted fields.
 */
#include "AtCommand.h"

namespace {

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Index of the quote that closes a field opened at `open`, or -1.
qsizetype closingQuote(const QByteArray &text, qsizetype open)
{
    // A quote closes the field only when blanks and then a comma or the end follow it, so in
    // "a"b",1 the quote before b is skipped and the one before the comma is returned.
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text.at(i) != '"')
            continue;
        qsizetype next = i + 1;
        while (next < text.size() && isBlank(text.at(next)))
            ++next;
        if (next == text.size() || text.at(next) == ',')
            return i;
    }
    return -1;
}

} // namespace

std::optional<AtCommand> AtCommand::parse(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    if (trimmed.size() < 2 || trimmed.left(2).toUpper() != "AT")
        return std::nullopt;

    AtCommand command;
    const QByteArray rest = trimmed.mid(2);
    // A bare "AT" yields a command with its default fields.
    if (rest.isEmpty())
        return command;

    const char first = rest.at(0);
    if (first == '+' || first == '#' || first == '^' || first == '$') {
        qsizetype end = 1;
        while (end < rest.size() && isNameChar(rest.at(end)))
            ++end;
        // An extended prefix with no name characters after it, as in "AT+=1", is rejected.
        if (end == 1)
            return std::nullopt;
        command.name = rest.left(end).toUpper();
        const QByteArray suffix = rest.mid(end);
        if (suffix.isEmpty()) {
            command.kind = Kind::Action;
        } else if (suffix == "?") {
            command.kind = Kind::Read;
        } else if (suffix == "=?") {
            command.kind = Kind::Test;
        } else if (suffix.startsWith('=')) {
            command.kind = Kind::Set;
            // The stored argument drops the '=' and surrounding blanks, so "AT+CMGF= 1" gives "1".
            command.argument = suffix.mid(1).trimmed();
        } else {
            return std::nullopt;
        }
        return command;
    }

    // Basic command: one letter, or "&" and one letter, then its argument.
    qsizetype nameLength = first == '&' ? 2 : 1;
    // "AT&" fails here because two name characters are needed but only one is present.
    if (rest.size() < nameLength || !isNameChar(rest.at(nameLength - 1)))
        return std::nullopt;
    command.name = rest.left(nameLength).toUpper();
    QByteArray argument = rest.mid(nameLength);
    // For "ATS0?" this gives name "S", argument "0" and kind Read.
    if (argument.endsWith('?')) {
        command.kind = Kind::Read;
        argument.chop(1);
    }
    command.argument = argument;
    return command;
}

std::optional<int> AtField::toInt() const
{
    if (quoted)
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QList<AtField> splitArguments(const QByteArray &arguments)
{
    QList<AtField> fields;
    // Blank input gives no fields, while "," gives two empty ones.
    if (arguments.trimmed().isEmpty())
        return fields;

    qsizetype pos = 0;
    while (true) {
        while (pos < arguments.size() && isBlank(arguments.at(pos)))
            ++pos;
        AtField field;
        qsizetype fieldEnd = arguments.indexOf(',', pos);
        if (pos < arguments.size() && arguments.at(pos) == '"') {
            const qsizetype close = closingQuote(arguments, pos);
            if (close >= 0) {
                field.quoted = true;
                field.text = arguments.mid(pos + 1, close - pos - 1);
                // The comma search restarts after the closing quote so commas inside the quotes
                // stay in the text; with no closing quote the field is read unquoted, quote
                // included.
                fieldEnd = arguments.indexOf(',', close);
            }
        }
        if (!field.quoted) {
            // A length of -1 makes mid take the rest of the string.
            const qsizetype length = fieldEnd < 0 ? -1 : fieldEnd - pos;
            field.text = arguments.mid(pos, length).trimmed();
        }
        fields.append(field);
        if (fieldEnd < 0)
            break;
        pos = fieldEnd + 1;
    }
    return fields;
}
