/*
 * Field cutters and checked number conversion for the module's reply lines, combined into one
 * parser per kind of reply. The parsers for signal level, phone book size and board voltage return
 * nullopt when their number field is missing or out of range, so the caller can drop the line.
 */
#include "engine/ReplyParsers.h"

namespace ReplyParsers {

QByteArray after(const QByteArray &text, char mark)
{
    const qsizetype at = text.indexOf(mark);
    // With no mark the whole text comes back, so a line without the prefix is still parsed as a
    // whole.
    return at < 0 ? text : text.mid(at + 1);
}

std::optional<QByteArray> before(const QByteArray &text, char mark)
{
    const qsizetype at = text.indexOf(mark);
    // Unlike `after`, a missing mark counts as failure.
    if (at < 0)
        return std::nullopt;
    return text.left(at);
}

std::optional<int> toInteger(const QByteArray &text)
{
    bool ok = false;
    // Trimming lets padded fields convert, e.g. " 17" gives 17.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<int> toInteger(const QByteArray &text, int min, int max)
{
    const auto value = toInteger(text);
    if (!value || *value < min || *value > max)
        return std::nullopt;
    return value;
}

std::optional<Quoted> quoted(const QByteArray &text)
{
    const qsizetype open = text.indexOf('"');
    if (open < 0)
        return std::nullopt;
    const qsizetype close = text.indexOf('"', open + 1);
    if (close < 0)
        return std::nullopt;
    // The rest after the closing quote is kept so the next field can be cut from it.
    return Quoted{text.mid(open + 1, close - open - 1), text.mid(close + 1)};
}

std::optional<int> signalLevel(const QByteArray &line)
{
    // "+CSQ: 17,99" gives " 17", then 17 if it lies in 0..MaxSignalLevel.
    const auto field = before(after(line, ':'), ',');
    return field ? toInteger(*field, 0, MaxSignalLevel) : std::nullopt;
}

QByteArray operatorName(const QByteArray &line)
{
    const qsizetype quote = line.indexOf('"');
    // Keeps at most 20 bytes, the opening quote included.
    const QByteArray name = line.mid(quote < 0 ? 0 : quote, 20);
    if (name.contains("AMENA") || name.contains("21403"))
        return QByteArrayLiteral("ORANGE");
    return name;
}

std::optional<int> phoneBookSize(const QByteArray &line)
{
    // "(1-250)" gives "250", then 250 if it lies in 1..MaxSimSize.
    const auto field = before(after(line, '-'), ')');
    return field ? toInteger(*field, 1, MaxSimSize) : std::nullopt;
}

QByteArray smsCentre(const QByteArray &line)
{
    if (!line.contains('"'))
        return {};
    const QByteArray rest = after(line, '"');
    // Without a closing quote the rest of the line is the centre.
    return before(rest, '"').value_or(rest);
}

std::optional<BoardVoltage> boardVoltage(const QByteArray &line)
{
    // "987" is padded to "0987" and shown as "09.87"; only the last four digits are kept.
    const QByteArray digits = (QByteArrayLiteral("0000") + after(line, ':').trimmed()).right(4);
    const auto raw = toInteger(digits, 0, MaxVoltageReading);
    if (!raw)
        return std::nullopt;
    return BoardVoltage{*raw, digits.left(2) + '.' + digits.mid(2)};
}

PhoneBookRow phoneBookRow(const QByteArray &line)
{
    PhoneBookRow row;
    const QByteArray rest = after(line, ':');
    // The index is everything up to the first comma.
    row.index = before(rest, ',').value_or(rest).trimmed();
    // A row whose fields are not quoted holds neither number nor name.
    const auto number = quoted(rest);
    if (!number)
        return row;
    row.number = number->field;
    // The type field lies between the two quoted fields.
    if (const auto name = quoted(after(number->rest, ',')))
        row.name = name->field;
    return row;
}

} // namespace ReplyParsers
