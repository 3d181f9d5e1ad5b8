#pragma once

#include "support/FakePrompts.h"
#include "support/SimulatedGate.h"

#include <QTemporaryDir>
#include <memory>

class MainWindow;

// The whole program on the simulated gate, started as the technician starts
// it, timers stopped so that the caller drives the polling.
struct ToolOnGate
{
    TallyClock clock;
    CountingLink link;
    FakePrompts prompts;
    std::unique_ptr<MainWindow> window;

    ToolOnGate();
    ~ToolOnGate();
    // Start-up in a fresh working folder of its own (the current folder until
    // close), with the gate as port 50.
    bool start(const QString &gateLink);
    // The first polling ticks: the status chain up to the SIM size and the
    // first PARAM entry, then polling until the engine is idle.
    bool runUp(int timeoutMs);
    // Whatever runs (phone book transfer, read-back) has ended.
    bool phoneBookIdle() const;
    void close();

private:
    QTemporaryDir m_work;
    QString m_previousFolder;
};
