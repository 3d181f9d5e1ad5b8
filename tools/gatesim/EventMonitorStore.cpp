/*
 * Holds the monitors in listing order together with the master switch. find searches them in
 * order, comparing labels in upper case, so "ring" finds "RING".
 */
#include "EventMonitorStore.h"

EventMonitorStore::EventMonitorStore(QList<EventMonitor> monitors, bool serviceEnabled)
    : m_monitors(std::move(monitors)), m_serviceEnabled(serviceEnabled)
{
}

EventMonitor *EventMonitorStore::find(const QByteArray &label)
{
    const QByteArray wanted = label.toUpper();
    for (EventMonitor &monitor : m_monitors) {
        if (monitor.label.toUpper() == wanted)
            return &monitor;
    }
    return nullptr;
}
