#pragma once

#include <QString>

// The rules the event monitor fields clean their text with.
namespace EventFieldRules {

// Trimmed; empty stays empty; otherwise its leading digits, "00" in front,
// the last two kept: "5" -> "05", "123" -> "23", "x7" -> "00".
QString twoDigits(const QString &text);

// The two-digit rule, and no more than 50 rings.
QString rings(const QString &text);

} // namespace EventFieldRules
