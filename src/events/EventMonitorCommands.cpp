#include "events/EventMonitorCommands.h"

namespace EventMonitorCommands {

namespace {

QByteArray latin1(const QString &text)
{
    return text.toLatin1();
}

const char *label(EventMonitor monitor)
{
    switch (monitor) {
    case EventMonitor::Voltage:
        return "ADCL1";
    case EventMonitor::LogIn:
        return "REGISTERED";
    case EventMonitor::Ring:
        return "RING";
    case EventMonitor::Port1:
        return "GPIO3";
    case EventMonitor::Port2:
        return "GPIO4";
    case EventMonitor::Port3:
        return "GPIO5";
    }
    return "";
}

QByteArray head(EventMonitor monitor)
{
    return QByteArray("AT#EVMONI=\"") + label(monitor) + "\",";
}

// Parameter n of a monitor, which stays off while it is set.
QByteArray parameter(EventMonitor monitor, int n, const QByteArray &value)
{
    return head(monitor) + "0," + QByteArray::number(n) + ',' + value + "\r\n";
}

// Parameter 0: the stored command that sends the SMS; the module reads
// \22 as a double quote.
QByteArray smsAction(EventMonitor monitor, const EventMonitorSettings &settings)
{
    return head(monitor) + "0,0,\"AT+CMGF=1;#CMGS=" + latin1(settings.phone) + ",\\22" + latin1(settings.sms)
           + "\\22\"\r\n";
}

QByteArray onOff(EventMonitor monitor, const EventMonitorSettings &settings)
{
    return head(monitor) + (settings.on ? "1" : "0") + "\r\n";
}

QByteArray level(const EventMonitorSettings &settings)
{
    return settings.highLevel ? "1" : "0";
}

} // namespace

QByteArray command(int step, const EventRecord &record)
{
    const auto &voltage = record[EventMonitor::Voltage];
    const auto &logIn = record[EventMonitor::LogIn];
    const auto &ring = record[EventMonitor::Ring];
    switch (step) {
    case 20:
        return "AT#ENAEVMONI=1\r\n";
    case 21:
        return parameter(EventMonitor::Voltage, 1, "1");
    case 22:
        return parameter(EventMonitor::Voltage, 2, latin1(voltage.volts + voltage.hundredths));
    case 23:
        return parameter(EventMonitor::Voltage, 3, latin1(voltage.time));
    case 24:
        return smsAction(EventMonitor::Voltage, voltage);
    case 25:
        return onOff(EventMonitor::Voltage, voltage);
    case 26:
        return smsAction(EventMonitor::LogIn, logIn);
    case 27:
        return onOff(EventMonitor::LogIn, logIn);
    case 28:
        return parameter(EventMonitor::Ring, 1, latin1(ring.rings));
    case 29:
        return smsAction(EventMonitor::Ring, ring);
    case 30:
        return onOff(EventMonitor::Ring, ring);
    default:
        break;
    }
    if (step < 31 || step > LastStep)
        return {};
    // Five steps per input: its pin, level, time, SMS action and switch.
    // Input 3 is given pin 4, as input 2 is: that is what gates have always
    // been sent, and how their third input is wired is not known here.
    static constexpr EventMonitor inputs[] = {EventMonitor::Port1, EventMonitor::Port2, EventMonitor::Port3};
    static const QByteArray pins[] = {"3", "4", "4"};
    const int input = (step - 31) / 5;
    const EventMonitor monitor = inputs[input];
    const EventMonitorSettings &settings = record[monitor];
    switch ((step - 31) % 5) {
    case 0:
        return parameter(monitor, 1, pins[input]);
    case 1:
        return parameter(monitor, 2, level(settings));
    case 2:
        return parameter(monitor, 3, latin1(settings.time));
    case 3:
        return smsAction(monitor, settings);
    default:
        return onOff(monitor, settings);
    }
}

} // namespace EventMonitorCommands
