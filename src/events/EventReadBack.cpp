#include "events/EventReadBack.h"

void EventReadBack::line(const QByteArray &)
{
    // Filled in with the event monitor programming.
}
