#include "events/EventMonitorCommands.h"

#include "app/CodePage.h"
#include "engine/AtArgument.h"

#include <algorithm>
#include <cctype>

namespace EventMonitorCommands {

namespace {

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

// Builds the commands of one step, refusing any field that would end its
// argument.
class Builder
{
public:
    Builder(const CodePage &codePage, QString *unsendable) : m_codePage(codePage), m_unsendable(unsendable) {}

    bool refused() const { return m_refused; }

    // A number (the SMS number) or a parameter (times, rings, threshold):
    // only the characters such a field holds.
    QByteArray number(EventMonitor monitor, const char *what, const QString &text)
    {
        return checked(monitor, what, text, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '*' || c == '#'; });
    }
    QByteArray digits(EventMonitor monitor, const char *what, const QString &text)
    {
        return checked(monitor, what, text, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    }
    // The SMS text stands inside the stored command's quotes, which the
    // module reads back when the event comes: a double quote or a backslash
    // there could end it, a control character break it. They cannot go.
    QByteArray text(EventMonitor monitor, const QString &text)
    {
        return checked(monitor, "SMS text", text,
                       [](char c) { return c != '"' && c != '\\' && !AtArgument::isControl(c); });
    }

private:
    template<typename Allowed>
    QByteArray checked(EventMonitor monitor, const char *what, const QString &text, Allowed allowed)
    {
        const QByteArray bytes = m_codePage.encode(text);
        const auto bad = std::find_if_not(bytes.cbegin(), bytes.cend(), allowed);
        if (bad != bytes.cend()) {
            if (!m_refused && m_unsendable)
                *m_unsendable = QStringLiteral("the %1 of %2 holds %3")
                                    .arg(QLatin1String(what), QLatin1String(label(monitor)),
                                         AtArgument::named(*bad));
            m_refused = true;
        }
        return bytes;
    }

    const CodePage &m_codePage;
    QString *m_unsendable;
    bool m_refused = false;
};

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
QByteArray smsAction(EventMonitor monitor, const EventMonitorSettings &settings, Builder &builder)
{
    return head(monitor) + "0,0,\"AT+CMGF=1;#CMGS=" + builder.number(monitor, "SMS number", settings.phone)
           + ",\\22" + builder.text(monitor, settings.sms) + "\\22\"\r\n";
}

QByteArray onOff(EventMonitor monitor, const EventMonitorSettings &settings)
{
    return head(monitor) + (settings.on ? "1" : "0") + "\r\n";
}

QByteArray level(const EventMonitorSettings &settings)
{
    return settings.highLevel ? "1" : "0";
}

QByteArray stepCommand(int step, const EventRecord &record, Builder &builder);

} // namespace

QByteArray command(int step, const EventRecord &record, const CodePage &codePage, QString *unsendable)
{
    Builder builder(codePage, unsendable);
    const QByteArray bytes = stepCommand(step, record, builder);
    return builder.refused() ? QByteArray() : bytes;
}

namespace {

QByteArray stepCommand(int step, const EventRecord &record, Builder &builder)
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
        return parameter(EventMonitor::Voltage, 2,
                         builder.digits(EventMonitor::Voltage, "threshold", voltage.volts + voltage.hundredths));
    case 23:
        return parameter(EventMonitor::Voltage, 3, builder.digits(EventMonitor::Voltage, "time", voltage.time));
    case 24:
        return smsAction(EventMonitor::Voltage, voltage, builder);
    case 25:
        return onOff(EventMonitor::Voltage, voltage);
    case 26:
        return smsAction(EventMonitor::LogIn, logIn, builder);
    case 27:
        return onOff(EventMonitor::LogIn, logIn);
    case 28:
        return parameter(EventMonitor::Ring, 1, builder.digits(EventMonitor::Ring, "rings", ring.rings));
    case 29:
        return smsAction(EventMonitor::Ring, ring, builder);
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
        return parameter(monitor, 3, builder.digits(monitor, "time", settings.time));
    case 3:
        return smsAction(monitor, settings, builder);
    default:
        return onOff(monitor, settings);
    }
}

} // namespace

} // namespace EventMonitorCommands
