#pragma once

#include "ProtocolFloor.h"
#include "support/ToolOnGate.h"

#include <QString>
#include <functional>
#include <optional>

class MainWindow;
class QPushButton;

// The whole program in this process on the bench's simulated gate, started
// as the technician starts it and through its run-up; one click timed at a
// time, with what the protocol asked of it counted on the tool's own clock
// and link.
class SimBench
{
public:
    explicit SimBench(const QString &buildDir) : m_gate(buildDir) {}

    // Starts the simulator and the tool on it, with this settings file
    // (none when empty).
    bool start(SimPacing pacing, const QByteArray &settings = QByteArray());
    MainWindow &window() { return *m_tool.window; }
    ToolOnGate &tool() { return m_tool; }

    // Once the line is quiet and the engine idle, clicks `button` and times
    // until `ended` holds; none when that has not happened in ten minutes.
    std::optional<Measured> measure(QPushButton *button, const std::function<bool()> &ended);

private:
    void settle();

    SimulatedGate m_gate;
    ToolOnGate m_tool;
};
