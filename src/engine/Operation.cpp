#include "engine/Operation.h"

bool Operation::silentTick(int step)
{
    // A step beyond the furthest seen at a silent tick means the operation
    // moved on in between: the count starts again.
    if (step > m_furthestStep) {
        m_furthestStep = step;
        m_silentTicks = 0;
    }
    return ++m_silentTicks <= MaxSilentTicks;
}

void Operation::resetRetries()
{
    m_silentTicks = 0;
    m_furthestStep = -1;
}
