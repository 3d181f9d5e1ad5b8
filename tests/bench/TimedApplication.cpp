/*
 * Adds each outermost event's handling time to a static total; nested notifications pass straight
 * through, so no time is counted twice.
 */
#include "TimedApplication.h"

#include <QElapsedTimer>

bool TimedApplication::notify(QObject *receiver, QEvent *event)
{
    if (m_depth > 0)
        return QApplication::notify(receiver, event);
    QElapsedTimer timer;
    timer.start();
    ++m_depth;
    // Runs on every exit, even when handling throws.
    struct Leave
    {
        int &depth;
        QElapsedTimer &timer;
        ~Leave()
        {
            --depth;
            s_handlingNs += timer.nsecsElapsed();
        }
    } leave{m_depth, timer};
    return QApplication::notify(receiver, event);
}
