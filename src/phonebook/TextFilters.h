#pragma once

#include <QChar>
#include <QString>

class CodePage;

// The four text filters that clean number and text boxes on every change.
// Each keeps the longest leading run of allowed characters: the text is cut
// just before the first character that is not allowed.
namespace TextFilters {

// Blanks and control characters (code 32 and below) off both ends.
QString trimmed(const QString &text);

// Phone numbers of the phone book, the gate settings and the event monitors:
// "0123456789+*#", at most `maxLength`. The SIM's stand-in for "*" reads as "*".
QString filterNumber(const QString &text, int maxLength, QChar simWildcard = QLatin1Char('*'));

// Numbers in international form: "0123456789+", at most `maxLength`; a text
// of exactly one character becomes "+".
QString filterIntlNumber(const QString &text, int maxLength);

// Four-character codes: leading digits padded with "*" to exactly four.
QString filterCode(const QString &text);

// SMS texts: letters, digits and "./-+,[]() !?><%", at most 150; no trimming.
QString filterSmsText(const QString &text);

constexpr int MaxSmsTextLength = 150;

// A text that goes between a command's quotes as it is (the access point):
// what the code page of the files and the module holds, without double
// quotes or control characters. A character it refuses ends the text, as
// any filter's refused character does.
QString filterQuotedText(const QString &text, const CodePage &codePage);
// A text stored inside a stored command's quotes (an event monitor's SMS
// text), which the module reads a second time when the event comes: as
// filterQuotedText, and without backslashes, its escape character.
QString filterStoredText(const QString &text, const CodePage &codePage);

} // namespace TextFilters
