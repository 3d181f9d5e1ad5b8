/*
 * Maps each event monitor to the names of its controls and moves settings between those controls
 * and an EventRecord, in both directions. A null name means the monitor has no such control; read
 * and show skip it, so that field keeps its default. On and off are shown as a pair of buttons,
 * and only one of them is visible.
 */
#include "events/EventRecordControls.h"

#include "gateparams/ControlAccess.h"

namespace EventRecordControls {

namespace {

QString control(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

const Names &names(EventMonitor monitor)
{
    // Names fill in order: activate, deactivate, phone, SMS, volts, hundredths, time, rings, high,
    // low. The nulls only hold places.
    static const Names voltage{"EvVActivate", "EvVDeactivate", "EVPhone", "EVSMS", "EVoltageV", "EVoltageDV", "EVTime"};
    static const Names logIn{"EvLActivate", "EvLDeactivate", "ELPhone", "ELSMS"};
    static const Names ring{"EvRActivate", "EvRDeactivate", "ERPhone", "ERSMS",
                            nullptr,       nullptr,         nullptr,   "ERings"};
    static const Names port1{"EvP1Activate", "EvP1Deactivate", "EP1Phone", "EP1SMS", nullptr,
                             nullptr,        "P1Time",         nullptr,    "Port1Hi", "Port1Lo"};
    static const Names port2{"EvP2Activate", "EvP2Deactivate", "EP2Phone", "EP2SMS", nullptr,
                             nullptr,        "P2Time",         nullptr,    "Port2Hi", "Port2Lo"};
    static const Names port3{"EvP3Activate", "EvP3Deactivate", "EP3Phone", "EP3SMS", nullptr,
                             nullptr,        "P3Time",         nullptr,    "Port3Hi", "Port3Lo"};
    switch (monitor) {
    case EventMonitor::Voltage:
        return voltage;
    case EventMonitor::LogIn:
        return logIn;
    case EventMonitor::Ring:
        return ring;
    case EventMonitor::Port1:
        return port1;
    case EventMonitor::Port2:
        return port2;
    case EventMonitor::Port3:
        // Port3, and any value outside the enum, falls through to port3.
        break;
    }
    return port3;
}

bool isOn(const ControlAccess &controls, EventMonitor monitor)
{
    // Only the visibility of the activate button counts; the deactivate button is not read.
    return controls.shown(control(names(monitor).activate));
}

void setOn(ControlAccess &controls, EventMonitor monitor, bool on)
{
    const Names &n = names(monitor);
    controls.setShown(control(n.activate), on);
    // The two buttons are set opposite, so one shows and the other hides.
    controls.setShown(control(n.deactivate), !on);
}

EventRecord read(const ControlAccess &controls)
{
    EventRecord record;
    for (EventMonitor monitor : kEventMonitors) {
        const Names &n = names(monitor);
        EventMonitorSettings &settings = record[monitor];
        settings.on = isOn(controls, monitor);
        settings.phone = controls.text(control(n.phone));
        settings.sms = controls.text(control(n.sms));
        if (n.volts)
            settings.volts = controls.text(control(n.volts));
        if (n.hundredths)
            settings.hundredths = controls.text(control(n.hundredths));
        if (n.time)
            settings.time = controls.text(control(n.time));
        if (n.rings)
            settings.rings = controls.text(control(n.rings));
        if (n.high)
            settings.highLevel = controls.checked(control(n.high));
    }
    return record;
}

void show(ControlAccess &controls, const EventMonitorListing::Line &line)
{
    const Names &n = names(line.monitor);
    const EventMonitorSettings &settings = line.settings;
    setOn(controls, line.monitor, settings.on);
    // Phone and SMS are written every time, so a listing with an empty command clears them.
    controls.setText(control(n.phone), settings.phone);
    controls.setText(control(n.sms), settings.sms);
    if (n.volts)
        controls.setText(control(n.volts), settings.volts);
    if (n.hundredths)
        controls.setText(control(n.hundredths), settings.hundredths);
    if (n.time)
        controls.setText(control(n.time), settings.time);
    if (n.rings)
        controls.setText(control(n.rings), settings.rings);
    if (n.high)
        controls.setChecked(control(settings.highLevel ? n.high : n.low), true);
}

} // namespace EventRecordControls
