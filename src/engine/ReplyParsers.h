#pragma once

#include <QByteArray>
#include <optional>

// Field extraction from the module's reply lines. Each takes the whole line
// as received (without CR LF) and returns std::nullopt when a number field
// is not a number, or not one the tool can use, so the caller can drop the
// line.
namespace ReplyParsers {

// The bounds of the numbers replies bring; nothing outside them is used.
inline constexpr int MaxSignalLevel = 99;     // 0 to 31, and 99 for "not known"
inline constexpr int MaxSimSize = 1000;       // SIM phone book positions
inline constexpr int MaxMessageIndex = 1000;  // a message storage's indexes
inline constexpr int MaxVoltageReading = 9999; // four digits, hundredths of a volt

// The cuts the parsers are made of. Everything after the first `mark`
// ("remove up to and including it"); the whole text when there is none.
QByteArray after(const QByteArray &text, char mark);
// Everything before the first `mark`; std::nullopt when there is none.
std::optional<QByteArray> before(const QByteArray &text, char mark);

// "+CSQ: 17,99" -> 17: the text between the first ":" and the next ",";
// 0 to MaxSignalLevel.
std::optional<int> signalLevel(const QByteArray &line);

// "+COPS: 0,0,\"T-Mobile CZ\"" -> "\"T-Mobile CZ\"": the 20 characters from
// the first double quote (the first 20 of the line without one); an
// operator named "AMENA" or coded "21403" reads as "ORANGE".
QByteArray operatorName(const QByteArray &line);

// "+CPBR: (1-250),40,18" -> 250: the text between the first "-" and the
// next ")"; 1 to MaxSimSize.
std::optional<int> phoneBookSize(const QByteArray &line);

// "+CSCA: \"+420603052000\",145" -> "+420603052000".
QByteArray smsCentre(const QByteArray &line);

// "#ADC: 1234" -> 1234 and "12.34": the value padded to four digits with a
// dot before the last two; a negative reading is none.
struct BoardVoltage
{
    int raw = 0;
    QByteArray text;
};
std::optional<BoardVoltage> boardVoltage(const QByteArray &line);

// "+CPBR: 250,\"1234#5678\",129,\"PARAM1\"" -> index, number and name texts.
// Number and name are the first and the second quoted field; a field whose
// quotes are missing is empty.
struct PhoneBookRow
{
    QByteArray index;
    QByteArray number;
    QByteArray name;
};
PhoneBookRow phoneBookRow(const QByteArray &line);

// An integer in decimal with optional sign and blanks around it.
std::optional<int> toInteger(const QByteArray &text);
// The same, only from `min` to `max`.
std::optional<int> toInteger(const QByteArray &text, int min, int max);

// The text between the first double quote of `text` and the next one, and
// what follows that; std::nullopt when either quote is missing.
struct Quoted
{
    QByteArray field;
    QByteArray rest;
};
std::optional<Quoted> quoted(const QByteArray &text);

} // namespace ReplyParsers
