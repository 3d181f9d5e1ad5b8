#pragma once

#include "support/FakeLink.h"
#include "support/FakePrompts.h"
#include "support/VirtualClock.h"
#include "window/MainWindow.h"

#include <memory>

// A main window on a fake link, a virtual clock and scripted prompts. Its
// timers start only with the start-up sequence; a test drives ticks itself.
struct WindowFixture
{
    VirtualClock clock;
    FakeLink link{&clock};
    FakePrompts prompts;
    std::unique_ptr<MainWindow> window;

    WindowFixture();
    ~WindowFixture();

    // Makes the link choose through the fake prompts like the real one does.
    void routePortDialogToPrompts();
};
