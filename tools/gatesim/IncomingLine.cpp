#include "IncomingLine.h"

#include <algorithm>
#include <cmath>

void IncomingLine::setBaudRate(int baudRate)
{
    if (baudRate > 0)
        m_baudRate = baudRate;
}

void IncomingLine::receive(const QByteArray &bytes, qint64 nowUs)
{
    if (bytes.isEmpty())
        return;
    // A byte takes its whole ten bits to arrive: the first one of a write
    // to an idle line comes one byte time after it was written.
    const qint64 startUs = std::max(nowUs, m_lineFreeUs);
    const double byteUs = m_paced ? 10.0 * 1e6 / m_baudRate : 0.0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        m_arrivalUs.append(startUs + std::llround(double(i + 1) * byteUs));
    m_bytes += bytes;
    m_lineFreeUs = m_arrivalUs.last();
}

qsizetype IncomingLine::arrivedCount(qint64 nowUs) const
{
    // Arrival times only grow along the line.
    return std::upper_bound(m_arrivalUs.cbegin(), m_arrivalUs.cend(), nowUs) - m_arrivalUs.cbegin();
}

qint64 IncomingLine::frontArrivalUs() const
{
    return m_arrivalUs.isEmpty() ? -1 : m_arrivalUs.first();
}

qint64 IncomingLine::nextArrivalUs(qint64 nowUs) const
{
    const qsizetype arrived = arrivedCount(nowUs);
    return arrived < m_arrivalUs.size() ? m_arrivalUs.at(arrived) : -1;
}

qint64 IncomingLine::take(qsizetype count)
{
    count = std::min(count, m_bytes.size());
    if (count <= 0)
        return -1;
    const qint64 lastUs = m_arrivalUs.at(count - 1);
    m_bytes.remove(0, count);
    m_arrivalUs.remove(0, count);
    return lastUs;
}

void IncomingLine::clear()
{
    m_bytes.clear();
    m_arrivalUs.clear();
    m_lineFreeUs = 0;
}
