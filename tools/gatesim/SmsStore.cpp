/*
 * Keeps SIM messages in a map keyed by index from 1 to capacity, so an empty slot is simply an
 * absent key. store fills the lowest gap, while put and erase check only that the index is in
 * range. read and list hand out copies taken before a received unread message is turned into read,
 * so the caller still sees "REC UNREAD" the first time.
 */
#include "SmsStore.h"

bool SmsMessage::isValidStatus(const QByteArray &status)
{
    return status == "REC UNREAD" || status == "REC READ" || status == "STO UNSENT"
        || status == "STO SENT";
}

SmsStore::SmsStore(int capacity) : m_capacity(capacity) {}

std::optional<int> SmsStore::store(const SmsMessage &message)
{
    // A linear scan finds the first absent key: with capacity 3 and indexes 1 and 3 in use, it
    // returns 2.
    for (int index = 1; index <= m_capacity; ++index) {
        if (!m_messages.contains(index)) {
            m_messages.insert(index, message);
            return index;
        }
    }
    return std::nullopt;
}

bool SmsStore::put(int index, const SmsMessage &message)
{
    if (!isValidIndex(index))
        return false;
    // Overwrites any message already at that index.
    m_messages.insert(index, message);
    return true;
}

bool SmsStore::erase(int index)
{
    if (!isValidIndex(index))
        return false;
    // Erasing an index that is already empty still returns true.
    m_messages.remove(index);
    return true;
}

std::optional<SmsMessage> SmsStore::read(int index)
{
    const auto it = m_messages.find(index);
    if (it == m_messages.end())
        return std::nullopt;
    const SmsMessage message = *it;
    if (it->status == "REC UNREAD")
        it->status = "REC READ";
    return message;
}

QList<QPair<int, SmsMessage>> SmsStore::list(const QByteArray &status)
{
    QList<QPair<int, SmsMessage>> listed;
    for (auto it = m_messages.begin(); it != m_messages.end(); ++it) {
        if (status != "ALL" && it->status != status)
            continue;
        listed.append({it.key(), it.value()});
        if (it->status == "REC UNREAD")
            it->status = "REC READ";
    }
    return listed;
}
