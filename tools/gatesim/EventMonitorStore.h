#pragma once

#include <QByteArray>
#include <QList>

// One event monitor of the module ("ADCL1", "RING", "GPIO3", ...): whether it
// is on, the AT command it runs (parameter 0) and its numbered parameters 1..n.
struct EventMonitor {
    QByteArray label;
    bool enabled = false;
    QByteArray command;
    QList<QByteArray> params;
};

// The module's event monitor service: a master switch and the monitors in the
// order the module lists them.
class EventMonitorStore {
public:
    EventMonitorStore() = default;
    explicit EventMonitorStore(QList<EventMonitor> monitors, bool serviceEnabled = true);

    bool serviceEnabled() const { return m_serviceEnabled; }
    void setServiceEnabled(bool enabled) { m_serviceEnabled = enabled; }

    const QList<EventMonitor> &monitors() const { return m_monitors; }
    // The monitor with this label (compared without letter case), or null.
    EventMonitor *find(const QByteArray &label);

private:
    QList<EventMonitor> m_monitors;
    bool m_serviceEnabled = true;
};
