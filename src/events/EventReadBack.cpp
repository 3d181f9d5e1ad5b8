#include "events/EventReadBack.h"

#include "events/EventMonitorListing.h"
#include "events/EventRecordControls.h"

void EventReadBack::line(const QByteArray &line)
{
    if (const auto parsed = EventMonitorListing::parse(line))
        EventRecordControls::show(m_controls, *parsed);
}
