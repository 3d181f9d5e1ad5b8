#pragma once

#include <QByteArray>

#include <deque>

// Bytes waiting to go to the tool, each chunk with the time it is due. Chunks
// leave in the order they came, so a later chunk is never due before an
// earlier one.
class OutputQueue {
public:
    void push(const QByteArray &bytes, qint64 dueMs);
    // Bytes that could not be written yet go back to the front, due at once.
    void pushFront(const QByteArray &bytes);
    // All bytes due by `nowMs`, taken off the queue.
    QByteArray takeDue(qint64 nowMs);

    bool isEmpty() const { return m_chunks.empty(); }
    qint64 nextDueMs() const { return m_chunks.empty() ? -1 : m_chunks.front().dueMs; }
    qsizetype size() const { return m_size; }
    void clear();

private:
    struct Chunk {
        qint64 dueMs;
        QByteArray bytes;
    };
    std::deque<Chunk> m_chunks;
    qsizetype m_size = 0;
};
