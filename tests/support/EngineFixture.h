#pragma once

#include "gate/GateSession.h"
#include "support/FakeLink.h"
#include "support/FakeViews.h"
#include "support/RecordingEngineWindow.h"
#include "support/VirtualClock.h"

// The engine without a window: a fake link on port 1, already open, a
// virtual clock and a recording window. Received bytes are fed through the
// link and handled at once, as the window does.
struct EngineFixture
{
    VirtualClock clock;
    FakeLink link{&clock};
    RecordingEngineWindow window;
    FakePhoneBookView phoneBook;
    FakeSmsView sms;
    GateSession engine{window, link, clock, GateSession::Views{&phoneBook, &sms}};

    EngineFixture();

    EngineState &state() { return engine.state(); }
    // Bytes from the module.
    void feed(const QByteArray &bytes) { link.feed(bytes); }
};
