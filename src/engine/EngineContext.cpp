/*
 * Converts text to and from the module's bytes through the code page held in the start options.
 */
#include "engine/EngineContext.h"

#include "app/StartOptions.h"

QByteArray EngineContext::encode(const QString &text) const
{
    return options().codePage.encode(text);
}

QString EngineContext::decode(const QByteArray &bytes) const
{
    return options().codePage.decode(bytes);
}
