#pragma once

#include "events/EventRecord.h"

#include <QByteArray>
#include <optional>

// One line of the module's "AT#EVMONI?" listing for one of the six
// monitors, as it comes:
//   #EVMONI: "ADCL1",1,"AT+CMGF=1;#CMGS=+420603111222,"Low voltage"",1,820,60
// The line is taken apart by the fixed cuts the gates have always been
// read with: after the first comma the on/off digit, then the stored
// command between double quotes, its number after "S=" and its text in
// quotes, then the monitor's own parameters.
class CodePage;

namespace EventMonitorListing {

struct Line
{
    EventMonitor monitor;
    // Only the fields of that monitor are filled in.
    EventMonitorSettings settings;
};

// The monitor a line is about, by its label; none for other lines.
std::optional<EventMonitor> monitorOf(const QByteArray &line);

// Texts are read in `codePage`.
std::optional<Line> parse(const QByteArray &line, const CodePage &codePage);

} // namespace EventMonitorListing
