/*
 * Cuts event monitor field texts down to two digits, and caps rings at 50.
 */
#include "events/EventFieldRules.h"

#include "phonebook/TextFilters.h"

namespace EventFieldRules {

QString twoDigits(const QString &text)
{
    const QString trimmed = TextFilters::trimmed(text);
    if (trimmed.isEmpty())
        return trimmed;
    qsizetype digits = 0;
    // Only ASCII digits count, so any other digit ends the run.
    while (digits < trimmed.size() && trimmed.at(digits).isDigit() && trimmed.at(digits).unicode() < 128)
        ++digits;
    return (QStringLiteral("00") + trimmed.left(digits)).right(2);
}

QString rings(const QString &text)
{
    const QString result = twoDigits(text);
    // "75" becomes "50"; an empty text stays empty.
    if (!result.isEmpty() && result.toInt() > 50)
        return QStringLiteral("50");
    return result;
}

} // namespace EventFieldRules
