/*
 * Models paced delivery as a deque of segments, each a run of bytes sent back to back from a start
 * time at a fixed time per byte. send chains each new segment after the last byte of the previous
 * one. nextDelivery simulates the FIFO trigger and the quiet timeout across segments, and
 * takeDelivered removes what it reports as due. m_size counts the queued bytes.
 */
#include "SerialLine.h"

#include <algorithm>
#include <cmath>

qint64 SerialLine::Segment::arrivalUs(qsizetype index) const
{
    // Byte k arrives after k+1 byte times. At 19200 Bd byteUs is about 520.8, so from start 0 the
    // first byte not yet taken arrives at 521 and the eighth at 4167.
    return startUs + std::llround(double(taken + index + 1) * byteUs);
}

void SerialLine::setBaudRate(int baudRate)
{
    if (baudRate > 0)
        m_baudRate = baudRate;
}

double SerialLine::byteUs() const
{
    // Ten bits per byte. Unpaced segments get 0, which the other methods treat as delivering the
    // whole segment at its start time.
    return m_paced ? 10.0 * 1e6 / m_baudRate : 0.0;
}

void SerialLine::send(const QByteArray &bytes, qint64 readyUs)
{
    if (bytes.isEmpty())
        return;
    qint64 startUs = readyUs;
    if (!m_segments.empty()) {
        const Segment &last = m_segments.back();
        startUs = std::max(startUs, last.byteUs > 0 ? last.arrivalUs(last.left() - 1) : last.startUs);
    }
    m_segments.push_back({startUs, byteUs(), bytes});
    m_size += bytes.size();
}

SerialLine::Delivery SerialLine::nextDelivery() const
{
    if (m_segments.empty())
        return {};
    const Segment &front = m_segments.front();
    if (front.byteUs <= 0)
        return {front.startUs, front.left()};

    // Walk the bytes as they arrive until the FIFO trigger is reached or
    // the line falls quiet after one of them.
    qsizetype count = 0;
    for (auto it = m_segments.begin(); it != m_segments.end(); ++it) {
        const qsizetype room = fifoTrigger - count;
        const qsizetype here = std::min(room, it->left());
        count += here;
        // here is at least 1: count is below the trigger here, and queued segments are never
        // empty, since send skips empty input and takeDelivered pops emptied ones.
        const qint64 lastUs = it->arrivalUs(here - 1);
        if (count == fifoTrigger)
            return {lastUs, count};
        // Example: three bytes sent at 0 finish at 1563 and are handed over at 1563 + 2083 = 3646,
        // unless another byte arrives by then.
        const qint64 quietUs = lastUs + std::llround(quietCharacters * it->byteUs);
        const auto next = std::next(it);
        // A next segment whose first byte arrives by the deadline keeps filling the same
        // hand-over.
        if (next == m_segments.end() || next->arrivalUs(0) > quietUs)
            return {quietUs, count};
    }
    return {};
}

qint64 SerialLine::nextDeliveryUs() const
{
    return nextDelivery().atUs;
}

QByteArray SerialLine::takeDelivered(qint64 nowUs)
{
    QByteArray delivered;
    // The next hand-over is recomputed after each removal, so several FIFO loads due by nowUs come
    // out in one call.
    for (Delivery d = nextDelivery(); d.atUs >= 0 && d.atUs <= nowUs; d = nextDelivery()) {
        qsizetype count = d.count;
        while (count > 0) {
            Segment &front = m_segments.front();
            const qsizetype here = std::min(count, front.left());
            delivered += front.bytes.mid(front.taken, here);
            front.taken += here;
            count -= here;
            if (front.left() == 0)
                m_segments.pop_front();
        }
    }
    m_size -= delivered.size();
    return delivered;
}

qint64 SerialLine::lastArrivalUs() const
{
    if (m_segments.empty())
        return -1;
    const Segment &last = m_segments.back();
    return last.byteUs > 0 ? last.arrivalUs(last.left() - 1) : last.startUs;
}

qint64 SerialLine::drainedUs() const
{
    if (m_segments.empty())
        return -1;
    return lastArrivalUs() + std::llround(quietCharacters * m_segments.back().byteUs);
}

void SerialLine::clear()
{
    m_segments.clear();
    m_size = 0;
}
