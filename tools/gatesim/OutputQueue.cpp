/*
 * Queues byte chunks with due times. push and pushFront keep due times non-decreasing from front
 * to back, and takeDue joins every due chunk from the front in order.
 */
#include "OutputQueue.h"

#include <algorithm>

void OutputQueue::push(const QByteArray &bytes, qint64 dueMs)
{
    if (bytes.isEmpty())
        return;
    if (!m_chunks.empty())
        dueMs = std::max(dueMs, m_chunks.back().dueMs);
    m_chunks.push_back({dueMs, bytes});
    m_size += bytes.size();
}

void OutputQueue::pushFront(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // Reusing the front's due time (0 on an empty queue) keeps the order, so the chunk leaves
    // together with that front.
    m_chunks.push_front({m_chunks.empty() ? 0 : m_chunks.front().dueMs, bytes});
    m_size += bytes.size();
}

QByteArray OutputQueue::takeDue(qint64 nowMs)
{
    QByteArray due;
    while (!m_chunks.empty() && m_chunks.front().dueMs <= nowMs) {
        due += m_chunks.front().bytes;
        m_chunks.pop_front();
    }
    m_size -= due.size();
    return due;
}

void OutputQueue::clear()
{
    m_chunks.clear();
    m_size = 0;
}
