#include "engine/AtArgument.h"

#include <algorithm>

namespace AtArgument {

namespace {

bool isControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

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

bool isPlainText(const QByteArray &text)
{
    return std::none_of(text.cbegin(), text.cend(), isControl);
}

QByteArray escaped(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c == '"' || c == '\\' || isControl(c))
            result += '\\' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
        else
            result += c;
    }
    return result;
}

QString firstUnfitting(const QByteArray &text)
{
    const auto at = std::find_if(text.cbegin(), text.cend(), endsUnquoted);
    if (at == text.cend())
        return {};
    switch (*at) {
    case '\r':
        return QStringLiteral("CR");
    case '\n':
        return QStringLiteral("LF");
    case '"':
    case ';':
    case ',':
        return QStringLiteral("\"%1\"").arg(QLatin1Char(*at));
    default:
        return QStringLiteral("0x") + QStringLiteral("%1").arg(static_cast<unsigned char>(*at), 2, 16, QLatin1Char('0')).toUpper();
    }
}

} // namespace AtArgument
