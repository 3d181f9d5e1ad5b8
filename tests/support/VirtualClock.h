#pragma once

#include "engine/Clock.h"

#include <QList>

// Time that passes only when the engine waits: a test sees every wait and
// the moment each byte was sent, and runs in no time at all.
class VirtualClock : public Clock
{
public:
    void wait(int milliseconds) override
    {
        m_waits << milliseconds;
        m_now += milliseconds;
    }
    qint64 now() const { return m_now; }
    const QList<int> &waits() const { return m_waits; }
    void clear() { m_waits.clear(); }

private:
    qint64 m_now = 0;
    QList<int> m_waits;
};
