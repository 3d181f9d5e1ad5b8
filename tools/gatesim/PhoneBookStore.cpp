/*
 * Keeps the phone book as a map from position to entry, so only filled positions are stored and
 * range walks them in ascending order. write and erase check the index against 1 to size. write
 * also checks the lengths before it replaces any existing entry.
 */
#include "PhoneBookStore.h"

int PhoneBookEntry::typeOf(const QByteArray &number)
{
    // A leading "+" gives 145. Anything else, including an empty number, gives 129.
    return number.startsWith('+') ? 145 : 129;
}

PhoneBookStore::PhoneBookStore(int size, int numberLength, int textLength)
    : m_size(size), m_numberLength(numberLength), m_textLength(textLength)
{
}

std::optional<PhoneBookEntry> PhoneBookStore::entry(int index) const
{
    const auto it = m_entries.constFind(index);
    if (it == m_entries.constEnd())
        return std::nullopt;
    return *it;
}

QList<QPair<int, PhoneBookEntry>> PhoneBookStore::range(int first, int last) const
{
    QList<QPair<int, PhoneBookEntry>> rows;
    for (auto it = m_entries.lowerBound(first); it != m_entries.constEnd() && it.key() <= last; ++it)
        rows.append({it.key(), it.value()});
    return rows;
}

PhoneBookStore::WriteResult PhoneBookStore::write(int index, const PhoneBookEntry &entry)
{
    if (!isValidIndex(index))
        return WriteResult::InvalidIndex;
    if (entry.number.size() > m_numberLength)
        return WriteResult::NumberTooLong;
    if (entry.text.size() > m_textLength)
        return WriteResult::TextTooLong;
    m_entries.insert(index, entry);
    return WriteResult::Ok;
}

bool PhoneBookStore::erase(int index)
{
    if (!isValidIndex(index))
        return false;
    m_entries.remove(index);
    return true;
}
