/*
 * Text cleaners for the input boxes: each keeps the longest leading run of allowed characters and
 * caps its length. The number and code filters trim first with trimmed(); filterSmsText does not
 * trim; filterStoredText runs filterQuotedText first, so a stored text meets both sets of limits.
 */
#include "phonebook/TextFilters.h"

#include "app/CodePage.h"

namespace TextFilters {

namespace {

const QString kNumberCharacters = QStringLiteral("0123456789+*#");
const QString kIntlNumberCharacters = QStringLiteral("0123456789+");
const QString kSmsCharacters =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ./-+,[]() !?><%0123456789");

// Codes 0 to 32 are control characters and the space; other Unicode spaces stay, unlike with
// QString::trimmed.
bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 32;
}

// The text up to its first character outside `allowed`.
QString leadingRun(const QString &text, const QString &allowed)
{
    qsizetype end = 0;
    while (end < text.size() && allowed.contains(text.at(end)))
        ++end;
    return text.left(end);
}

} // namespace

QString trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrControl(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString filterNumber(const QString &text, int maxLength, QChar simWildcard)
{
    QString result = trimmed(text);
    // The swap runs before the empty check; with the default '*' nothing is replaced. A negative
    // maxLength gives an empty result, because qMax clamps it to 0.
    if (simWildcard != QLatin1Char('*'))
        result.replace(simWildcard, QLatin1Char('*'));
    if (result.isEmpty())
        return result;
    return leadingRun(result, kNumberCharacters).left(qMax(0, maxLength));
}

QString filterIntlNumber(const QString &text, int maxLength)
{
    const QString result = trimmed(text);
    // Counted after trimming: " 5 " and "x" both become "+".
    if (result.size() == 1)
        return QStringLiteral("+");
    if (result.isEmpty())
        return result;
    return leadingRun(result, kIntlNumberCharacters).left(qMax(0, maxLength));
}

QString filterCode(const QString &text)
{
    QString digits;
    for (const QChar c : trimmed(text)) {
        // isDigit alone also passes non-ASCII digits, and the bound keeps only 0 to 9. Example:
        // "12a4" gives "12", padded to "12**"; an empty text gives "****".
        if (!c.isDigit() || c.unicode() > '9')
            break;
        digits += c;
    }
    return (digits + QStringLiteral("****")).left(4);
}

QString filterSmsText(const QString &text)
{
    return leadingRun(text, kSmsCharacters).left(MaxSmsTextLength);
}

QString filterQuotedText(const QString &text, const CodePage &codePage)
{
    const QString held = codePage.heldRun(text);
    qsizetype end = 0;
    while (end < held.size() && held.at(end) != QLatin1Char('"') && held.at(end).unicode() >= 32
           && held.at(end).unicode() != 0x7f)
        ++end;
    return held.left(end);
}

QString filterStoredText(const QString &text, const CodePage &codePage)
{
    const QString quoted = filterQuotedText(text, codePage);
    // indexOf gives -1 when there is no backslash, and left(-1) returns the whole text.
    return quoted.left(quoted.indexOf(QLatin1Char('\\')));
}

} // namespace TextFilters
