/*
 * Wires the fake link's notifications into the engine, then opens port 1 and forgets that empty
 * send.
 */
#include "support/EngineFixture.h"

EngineFixture::EngineFixture()
{
    QObject::connect(&link, &SerialLink::bytesAvailable, &engine, [this](int count) { engine.receive(count); });
    link.setComNumber(1);
    link.send(""); // opens
    link.clearSent();
}
