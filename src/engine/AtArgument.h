#pragma once

#include <QByteArray>
#include <QString>

// What text may stand in an AT command's argument. Text from files, from the
// module's replies and from the boxes goes into commands; none of it may end
// the argument it stands in, or start a command of its own. The checks work
// on the bytes as they go out.
namespace AtArgument {

// Text that may stand as an argument without quotes: no double quote, no
// ";" or "," and no control character (CR, LF, Ctrl-Z, ESC, ...).
bool fitsUnquoted(const QByteArray &text);
// Text that may stand between double quotes as it is: no double quote and
// no control character.
bool fitsQuoted(const QByteArray &text);
// A control character (CR, LF, Ctrl-Z, ESC, ...), which no argument holds.
bool isControl(char c);

// The first byte that keeps `text` from fitting without quotes, named for
// a log line; empty when it fits.
QString firstUnfitting(const QByteArray &text);
// A byte named for a log line: "\";\"", "CR", "0x1A".
QString named(char c);

} // namespace AtArgument
