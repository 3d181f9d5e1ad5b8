#pragma once

#include "gate/GateSession.h"
#include "support/FakeControls.h"
#include "support/FakeLink.h"
#include "support/FakeViews.h"
#include "support/RecordingEngineWindow.h"
#include "support/VirtualClock.h"

// The engine with the gate parameter view attached, on a fake link (port
// 1, open), a virtual clock and a recording window.
struct GateEngineFixture
{
    VirtualClock clock;
    FakeLink link{&clock};
    RecordingEngineWindow window;
    FakePhoneBookView phoneBook;
    FakeSmsView sms;
    FakeGateParamView view;
    GateSession engine{window, link, clock, GateSession::Views{&phoneBook, &sms, &view}};

    GateEngineFixture()
    {
        QObject::connect(&link, &SerialLink::bytesAvailable, &engine, [this](int count) { engine.receive(count); });
        link.setComNumber(1);
        link.send("");
        link.clearSent();
    }

    FakeControls &controls() { return view.fake; }
    EngineState &state() { return engine.state(); }
    void feed(const QByteArray &bytes) { link.feed(bytes); }
};
