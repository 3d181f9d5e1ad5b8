#include "SmsPdu.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

namespace {

// ASCII characters whose place in the GSM default alphabet differs from
// their code; the second table holds those reached through the escape 0x1B.
struct Place {
    char ascii;
    quint8 septet;
};
constexpr Place moved[] = {{'@', 0x00}, {'$', 0x02}, {'_', 0x11}};
constexpr Place extended[] = {{'^', 0x14}, {'{', 0x28}, {'}', 0x29}, {'\\', 0x2F},
                              {'[', 0x3C}, {'~', 0x3D}, {']', 0x3E}, {'|', 0x40}};
constexpr quint8 escapeSeptet = 0x1B;

// The text as GSM default alphabet septets, or nothing when a character has
// no place there.
std::optional<QList<quint8>> toSeptets(const QByteArray &text)
{
    QList<quint8> septets;
    for (char c : text) {
        const auto find = [c](const auto &table) -> std::optional<quint8> {
            for (const Place &place : table) {
                if (place.ascii == c)
                    return place.septet;
            }
            return std::nullopt;
        };
        if (const auto septet = find(moved)) {
            septets << *septet;
        } else if (const auto septet = find(extended)) {
            septets << escapeSeptet << *septet;
        } else if (c == '\n' || c == '\r' || (c >= ' ' && c <= 'z' && c != '`')) {
            septets << quint8(c);
        } else {
            return std::nullopt;
        }
    }
    return septets;
}

// Seven bits a character, packed from the lowest bit of the first octet on.
QByteArray pack(const QList<quint8> &septets)
{
    QByteArray octets;
    int bits = 0;
    quint32 buffer = 0;
    for (quint8 septet : septets) {
        buffer |= quint32(septet & 0x7F) << bits;
        bits += 7;
        while (bits >= 8) {
            octets += char(buffer & 0xFF);
            buffer >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        octets += char(buffer & 0xFF);
    return octets;
}

// Two decimal digits as one octet, the lower digit first.
char swapped(int value)
{
    return char(((value % 10) << 4) | (value / 10 % 10));
}

// Digits as semi-octets, the first in the low half, padded with F.
QByteArray semiOctets(const QByteArray &digits)
{
    QByteArray octets;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        auto code = [](char c) -> int {
            if (c == '*')
                return 0xA;
            if (c == '#')
                return 0xB;
            return c - '0';
        };
        const int low = code(digits.at(i));
        const int high = i + 1 < digits.size() ? code(digits.at(i + 1)) : 0xF;
        octets += char((high << 4) | low);
    }
    return octets;
}

QByteArray dialDigits(const QByteArray &number)
{
    QByteArray digits;
    for (char c : number) {
        if ((c >= '0' && c <= '9') || c == '*' || c == '#')
            digits += c;
    }
    return digits;
}

// Type of address: 0x91 international, 0x81 unknown, both ISDN numbering.
char addressType(const QByteArray &number)
{
    return char(number.startsWith('+') ? 0x91 : 0x81);
}

// An originating or destination address: its length in digits first.
QByteArray address(const QByteArray &number)
{
    const QByteArray digits = dialDigits(number);
    return char(digits.size()) + QByteArray(1, addressType(number)) + semiOctets(digits);
}

// The service centre address: its length in octets first, zero for none.
QByteArray centreAddress(const QByteArray &number)
{
    const QByteArray digits = dialDigits(number);
    if (digits.isEmpty())
        return QByteArray(1, '\0');
    const QByteArray body = addressType(number) + semiOctets(digits);
    return char(body.size()) + body;
}

// "yy/MM/dd,hh:mm:ss+zz" (zz in quarter hours) as the 7 octets of a
// service centre time stamp; an unreadable stamp gives all zeros.
QByteArray timeStamp(const QByteArray &text)
{
    QByteArray octets(7, '\0');
    if (text.size() != 20)
        return octets;
    bool ok = true;
    for (int i = 0; i < 6 && ok; ++i)
        octets[i] = swapped(text.mid(i * 3, 2).toInt(&ok));
    const int quarters = text.mid(18, 2).toInt(&ok);
    if (!ok || (text.at(17) != '+' && text.at(17) != '-'))
        return QByteArray(7, '\0');
    octets[6] = char(swapped(quarters) | (text.at(17) == '-' ? 0x08 : 0));
    return octets;
}

// Data coding scheme, user data length and user data of the text.
QByteArray userData(const QByteArray &text)
{
    constexpr qsizetype maxSeptets = 160;
    constexpr qsizetype maxOctets = 140;
    if (std::optional<QList<quint8>> septets = toSeptets(text)) {
        septets->resize(std::min(septets->size(), maxSeptets));
        return QByteArray(1, '\0') + char(septets->size()) + pack(*septets);
    }
    QByteArray ucs2;
    for (QChar c : QString::fromUtf8(text)) {
        const char16_t unit = c.unicode();
        ucs2 += char(unit >> 8) + QByteArray(1, char(unit & 0xFF));
    }
    ucs2.truncate(maxOctets);
    return QByteArray(1, 0x08) + char(ucs2.size()) + ucs2;
}

} // namespace

SmsPdu SmsPdu::encode(const SmsMessage &message, const QByteArray &smsCentre)
{
    const bool received = message.status.startsWith("REC");
    QByteArray tpdu;
    if (received) {
        // SMS-DELIVER, no more messages waiting; protocol 0.
        tpdu += char(0x04) + address(message.number) + char(0x00);
        const QByteArray data = userData(message.text);
        tpdu += data.left(1) + timeStamp(message.timestamp) + data.mid(1);
    } else {
        // SMS-SUBMIT without validity period, message reference 0; protocol 0.
        tpdu += QByteArray("\x01\x00", 2) + address(message.number) + char(0x00) + userData(message.text);
    }
    SmsPdu pdu;
    pdu.hex = (centreAddress(received ? smsCentre : QByteArray()) + tpdu).toHex().toUpper();
    pdu.length = int(tpdu.size());
    return pdu;
}
