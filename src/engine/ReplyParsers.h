#pragma once

#include <QByteArray>
#include <optional>

// Field extraction from the module's reply lines. Each takes the whole line
// as received (without CR LF) and returns std::nullopt when a number field
// is not a number, so the caller can drop the line.
namespace ReplyParsers {

// The cuts the parsers are made of. Everything after the first `mark`
// ("remove up to and including it"); the whole text when there is none.
QByteArray after(const QByteArray &text, char mark);
// Everything before the first `mark`; std::nullopt when there is none.
std::optional<QByteArray> before(const QByteArray &text, char mark);

// "+CSQ: 17,99" -> 17: the text between the first ":" and the next ",".
std::optional<int> signalLevel(const QByteArray &line);

// "+COPS: 0,0,\"T-Mobile CZ\"" -> "\"T-Mobile CZ\"": the 20 characters from
// the first double quote (the first 20 of the line without one); an
// operator named "AMENA" or coded "21403" reads as "ORANGE".
QByteArray operatorName(const QByteArray &line);

// "+CPBR: (1-250),40,18" -> 250: the text between the first "-" and the next ")".
std::optional<int> phoneBookSize(const QByteArray &line);

// "+CSCA: \"+420603052000\",145" -> "+420603052000".
QByteArray smsCentre(const QByteArray &line);

// "#ADC: 1234" -> 1234 and "12.34": the value padded to four digits with a
// dot before the last two.
struct BoardVoltage
{
    int raw = 0;
    QByteArray text;
};
std::optional<BoardVoltage> boardVoltage(const QByteArray &line);

// "+CPBR: 250,\"1234#5678\",129,\"PARAM1\"" -> index, number and name texts.
struct PhoneBookRow
{
    QByteArray index;
    QByteArray number;
    QByteArray name;
};
PhoneBookRow phoneBookRow(const QByteArray &line);

// An integer in decimal with optional sign and blanks around it.
std::optional<int> toInteger(const QByteArray &text);

} // namespace ReplyParsers
