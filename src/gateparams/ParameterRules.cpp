/*
 * Implements the digit rules of the password and two-digit fields on top of leadingDigits, which
 * keeps the run of ASCII digits at the start of the text.
 */
#include "gateparams/ParameterRules.h"

#include "phonebook/TextFilters.h"

namespace ParameterRules {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString leadingDigits(const QString &text)
{
    qsizetype end = 0;
    while (end < text.size() && isDigit(text.at(end)))
        ++end;
    return text.left(end);
}

} // namespace

QString password(const QString &text)
{
    // " 12a4" is trimmed, cut to "12" and padded to "1200".
    return (leadingDigits(TextFilters::trimmed(text)) + QStringLiteral("0000")).left(4);
}

int passwordCaret(const QString &text, int caret)
{
    int others = 0;
    for (QChar c : text) {
        if (!isDigit(c))
            ++others;
    }
    // Non-digits anywhere in the text are counted, not only the leading ones.
    return qBound(0, caret - others, 4);
}

QString twoDigitPadding(const QString &text)
{
    return (QStringLiteral("00") + leadingDigits(text)).right(2);
}

} // namespace ParameterRules
