#pragma once

#include <QString>
#include <array>

// The six event monitors of the module: each sends an SMS when its event
// happens, while it is on.
enum class EventMonitor { Voltage, LogIn, Ring, Port1, Port2, Port3 };

constexpr std::array<EventMonitor, 6> kEventMonitors = {EventMonitor::Voltage, EventMonitor::LogIn,
                                                        EventMonitor::Ring,    EventMonitor::Port1,
                                                        EventMonitor::Port2,   EventMonitor::Port3};

struct EventMonitorSettings
{
    bool on = true;
    QString phone;
    QString sms;
    // Voltage: the threshold as whole volts and hundredths.
    QString volts;
    QString hundredths;
    // Voltage and inputs: how long the event must last, in seconds.
    QString time;
    // Ring: unanswered rings.
    QString rings;
    // Inputs: the level that counts as the event ("Hi" or "Lo").
    bool highLevel = true;
};

struct EventRecord
{
    std::array<EventMonitorSettings, 6> monitors;

    EventMonitorSettings &operator[](EventMonitor m) { return monitors.at(std::size_t(m)); }
    const EventMonitorSettings &operator[](EventMonitor m) const { return monitors.at(std::size_t(m)); }
};
