#pragma once

#include "events/EventMonitorListing.h"
#include "events/EventRecord.h"

class ControlAccess;

// Where the event record lives in the window: the controls of each monitor
// on the Events page.
namespace EventRecordControls {

struct Names
{
    const char *activate;   // visible while the monitor is on
    const char *deactivate; // visible while it is off
    const char *phone;
    const char *sms;
    const char *volts = nullptr;
    const char *hundredths = nullptr;
    const char *time = nullptr;
    const char *rings = nullptr;
    const char *high = nullptr; // the "Hi" and "Lo" level buttons of an input
    const char *low = nullptr;
};

const Names &names(EventMonitor monitor);

EventRecord read(const ControlAccess &controls);
// A monitor counts as on while its Activate button is shown.
bool isOn(const ControlAccess &controls, EventMonitor monitor);
void setOn(ControlAccess &controls, EventMonitor monitor, bool on);
// A line of the module's listing, into its monitor's controls.
void show(ControlAccess &controls, const EventMonitorListing::Line &line);

} // namespace EventRecordControls
