/*
 * Splits one #EVMONI listing line by repeated cuts on a single working copy. The label picks the
 * monitor, then come the on digit, the stored command's number and SMS text, and then the
 * monitor's own comma-separated values. Texts are decoded through the given code page.
 */
#include "events/EventMonitorListing.h"

#include "app/CodePage.h"

namespace EventMonitorListing {

namespace {

// The cuts work on the line as one text: removing "up to and including" a
// separator that is not there removes nothing, and "the text before" a
// separator that is not there is empty.
void removeThrough(QByteArray &text, const QByteArray &separator)
{
    const qsizetype at = text.indexOf(separator);
    if (at >= 0)
        text.remove(0, at + separator.size());
}

QByteArray before(const QByteArray &text, char separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? QByteArray() : text.left(at);
}

} // namespace

std::optional<EventMonitor> monitorOf(const QByteArray &line)
{
    static const struct
    {
        const char *label;
        EventMonitor monitor;
    } labels[] = {
        {"#EVMONI: \"ADCL1\"", EventMonitor::Voltage}, {"#EVMONI: \"REGISTERED\"", EventMonitor::LogIn},
        {"#EVMONI: \"RING\"", EventMonitor::Ring},     {"#EVMONI: \"GPIO3\"", EventMonitor::Port1},
        {"#EVMONI: \"GPIO4\"", EventMonitor::Port2},   {"#EVMONI: \"GPIO5\"", EventMonitor::Port3},
    };
    // The first label found anywhere in the line wins, in table order.
    for (const auto &entry : labels) {
        if (line.contains(entry.label))
            return entry.monitor;
    }
    return std::nullopt;
}

std::optional<Line> parse(const QByteArray &line, const CodePage &codePage)
{
    const auto text = [&codePage](const QByteArray &bytes) { return codePage.decode(bytes); };
    const auto monitor = monitorOf(line);
    if (!monitor)
        return std::nullopt;
    Line result{*monitor, {}};
    EventMonitorSettings &settings = result.settings;
    QByteArray rest = line;

    removeThrough(rest, ",");
    settings.on = rest.startsWith('1');

    removeThrough(rest, "\"");
    const QByteArray command = before(rest, '"');
    // With an empty command the number and text stay empty. Either way, the rest of the line then
    // starts at the command's closing quote, so the cuts below line up the same.
    if (!command.isEmpty()) {
        removeThrough(rest, "S=");
        settings.phone = text(before(rest, ','));
        removeThrough(rest, "\"");
        settings.sms = text(before(rest, '"'));
        // Only log-in skips this cut, since it reads nothing after its command.
        if (*monitor != EventMonitor::LogIn)
            removeThrough(rest, "\"");
    }

    switch (*monitor) {
    case EventMonitor::LogIn:
        break;
    case EventMonitor::Voltage: {
        removeThrough(rest, ",");
        removeThrough(rest, ",");
        // For the sample line, the threshold "820" pads to "0820", which gives volts "08" and
        // hundredths "20"; the time is "60".
        const QByteArray threshold = ("0000" + before(rest, ',')).right(4);
        settings.volts = text(threshold.left(2));
        settings.hundredths = text(threshold.right(2));
        removeThrough(rest, ",");
        settings.time = text(rest);
        break;
    }
    case EventMonitor::Ring:
        removeThrough(rest, ",");
        // This keeps the last two characters of whatever follows the comma: "3" gives "03".
        settings.rings = text(("00" + rest).right(2));
        break;
    case EventMonitor::Port1:
    case EventMonitor::Port2:
    case EventMonitor::Port3:
        removeThrough(rest, ",");
        // The second cut skips the pin to reach the level; "1" is high, and anything else is low.
        removeThrough(rest, ",");
        settings.highLevel = before(rest, ',') == "1";
        removeThrough(rest, ",");
        settings.time = text(rest);
        break;
    }
    return result;
}

} // namespace EventMonitorListing
