#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

#include <optional>

struct PhoneBookEntry {
    QByteArray number;
    int type = 129;        // 145: international number (leading "+"), 129: other
    QByteArray text;

    // The type a module gives a number written without one.
    static int typeOf(const QByteArray &number);
};

// The SIM phone book: positions 1 to size, each empty or holding one entry.
// Numbers and texts are limited to the lengths the SIM reports.
class PhoneBookStore {
public:
    enum class WriteResult { Ok, InvalidIndex, NumberTooLong, TextTooLong };

    PhoneBookStore(int size = 250, int numberLength = 40, int textLength = 16);

    int size() const { return m_size; }
    int numberLength() const { return m_numberLength; }
    int textLength() const { return m_textLength; }
    int used() const { return int(m_entries.size()); }
    bool isValidIndex(int index) const { return index >= 1 && index <= m_size; }

    std::optional<PhoneBookEntry> entry(int index) const;
    // The non-empty positions from first to last, in increasing order.
    QList<QPair<int, PhoneBookEntry>> range(int first, int last) const;

    WriteResult write(int index, const PhoneBookEntry &entry);
    bool erase(int index);

private:
    int m_size;
    int m_numberLength;
    int m_textLength;
    QMap<int, PhoneBookEntry> m_entries;
};
