#pragma once

#include <QString>

// The text rules of the gate parameter fields that are not shared text
// filters. Each keeps the longest leading run of allowed characters.
namespace ParameterRules {

// The gate password: trimmed, its leading digits, padded with "0" and cut
// to exactly four digits.
QString password(const QString &text);
// Where the caret goes after the password rule: where it was, one place to
// the left for every character of `text` that was not a digit.
int passwordCaret(const QString &text, int caret);

// Two-digit fields of drop-down lists: no trimming; the leading digits,
// "00" in front, the last two kept ("5" -> "05", "" -> "00", "123" -> "23").
QString twoDigitPadding(const QString &text);

} // namespace ParameterRules
