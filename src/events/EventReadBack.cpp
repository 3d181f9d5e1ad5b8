/*
 * Parses each line in the start options' code page; a line that names no monitor changes nothing.
 */
#include "events/EventReadBack.h"

#include "app/StartOptions.h"
#include "engine/EngineContext.h"
#include "events/EventMonitorListing.h"
#include "events/EventRecordControls.h"

void EventReadBack::line(const QByteArray &line)
{
    if (const auto parsed = EventMonitorListing::parse(line, m_engine.options().codePage))
        EventRecordControls::show(m_controls, *parsed);
}
