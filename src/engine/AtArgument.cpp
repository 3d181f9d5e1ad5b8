/*
 * Checks whether bytes may stand in an AT command argument, quoted or unquoted, and names an
 * offending byte for a log line.
 */
#include "engine/AtArgument.h"

#include <algorithm>

namespace AtArgument {

namespace {

bool endsUnquoted(char c)
{
    return c == '"' || c == ';' || c == ',' || isControl(c);
}

} // namespace

bool fitsUnquoted(const QByteArray &text)
{
    return std::none_of(text.cbegin(), text.cend(), endsUnquoted);
}

bool fitsQuoted(const QByteArray &text)
{
    return std::none_of(text.cbegin(), text.cend(), [](char c) { return c == '"' || isControl(c); });
}

bool isControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Bytes below 0x20 and DEL count as control characters; bytes above 0x7f do not.
    return u < 0x20 || u == 0x7f;
}

QString firstUnfitting(const QByteArray &text)
{
    const auto at = std::find_if(text.cbegin(), text.cend(), endsUnquoted);
    return at == text.cend() ? QString() : named(*at);
}

QString named(char c)
{
    switch (c) {
    case '\r':
        return QStringLiteral("CR");
    case '\n':
        return QStringLiteral("LF");
    default:
        // For example Ctrl-Z gives "0x1A"; bytes above 0x7f are shown in hex as well, while
        // printable ones are shown in quotes.
        if (isControl(c) || static_cast<unsigned char>(c) > 0x7f)
            return QStringLiteral("0x") + QStringLiteral("%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0')).toUpper();
        return QStringLiteral("\"%1\"").arg(QLatin1Char(c));
    }
}

} // namespace AtArgument
