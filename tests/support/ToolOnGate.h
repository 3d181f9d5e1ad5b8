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
    // The settings file the start-up reads (`[Form] SmsPage=1`, ...); written
    // before `start`.
    void writeSettings(const QByteArray &text);
    // Start-up in a fresh working folder of its own (the current folder until
    // close), with the gate as port 50.
    bool start(const QString &gateLink);
    // The first polling ticks: the status chain up to the SIM size and the
    // first PARAM entry, then polling until the engine is idle.
    bool runUp(int timeoutMs);
    // Whatever runs (phone book transfer, read-back) has ended.
    bool phoneBookIdle() const;
    // Nothing runs or waits to be sent, the last command sent has had its
    // final "OK" or "ERROR", no line is half received and the buttons are
    // unlocked: what a chain leaves when it has ended, the listing or
    // read-back that closes it included.
    bool settled() const;
    void close();

private:
    QTemporaryDir m_work;
    QString m_previousFolder;
};
