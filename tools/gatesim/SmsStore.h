#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

#include <optional>

struct SmsMessage {
    // "REC UNREAD", "REC READ", "STO UNSENT" or "STO SENT".
    QByteArray status = "STO UNSENT";
    QByteArray number;
    QByteArray text;
    // Service centre time stamp of a received message, e.g. "24/05/01,10:20:30+08".
    QByteArray timestamp;

    static bool isValidStatus(const QByteArray &status);
};

// The SIM's message storage: indexes 1 to capacity, each empty or holding
// one message in text form.
class SmsStore {
public:
    explicit SmsStore(int capacity = 30);

    int capacity() const { return m_capacity; }
    int used() const { return int(m_messages.size()); }
    bool isValidIndex(int index) const { return index >= 1 && index <= m_capacity; }

    // Stores at the lowest free index; nothing when the storage is full.
    std::optional<int> store(const SmsMessage &message);
    bool put(int index, const SmsMessage &message);
    bool erase(int index);

    // One message; reading marks a received unread message as read.
    std::optional<SmsMessage> read(int index);
    // Messages with the given status, or all of them for "ALL", by index.
    // Listing marks received unread messages as read, as a module does.
    QList<QPair<int, SmsMessage>> list(const QByteArray &status);

private:
    int m_capacity;
    QMap<int, SmsMessage> m_messages;
};
