// The gate write as the technician starts it: the Save button of the GATE
// group on a model 8 gate (13 PARAM entries, a 250-position SIM) writes the
// PARAM entries, programs the event monitors and reads them back, a command
// on each "OK" after the chain's pause. Timed from the click until the chain
// has ended with the module's last "OK".
#include "BenchPrint.h"
#include "Scenarios.h"
#include "SimBench.h"

#include "gate/GateSession.h"
#include "gateparams/GateWriteChain.h"
#include "window/MainWindow.h"

#include "ui_CallPage.h"
#include "ui_MainWindow.h"

#include "link/WireTrace.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

int benchGateWrite(const SimSetup &setup)
{
    SimBench bench(setup.buildDir);
    if (!bench.start(setup.pacing))
        return 1;
    MainWindow &window = bench.window();
    ToolOnGate &tool = bench.tool();
    // The chain has ended: no step is left, the buttons are free, and its
    // last command has had its "OK".
    const auto ended = [&tool] { return !tool.window->engine().gateWrite().running() && tool.settled(); };
    QList<Measured> writes;
    for (int run = 0; run < setup.runs; ++run) {
        const auto m = bench.measure(window.callUi().SetToGate, ended);
        if (!m || !tool.prompts.errors.isEmpty() || window.frameUi().OK->isHidden()) {
            print("gate write run %d did not end with OK%s%s\n", run + 1, tool.prompts.errors.isEmpty() ? "" : ": ",
                  qPrintable(tool.prompts.errors.join(QLatin1Char(' '))));
            return 1;
        }
        if (!writes.isEmpty() && m->commands != writes.first().commands) {
            print("gate write run %d sent %lld commands, the first %lld\n", run + 1, m->commands,
                  writes.first().commands);
            return 1;
        }
        writes << *m;
    }
    report("gate write, model 8 (13 PARAM entries, event monitors, read-back)", writes, setup.pacing);
    return 0;
}

// The same write with the wire trace off and on, run by run in turn so that
// the machine's load falls on both: the trace must not make the tool slower.
int benchTracedGateWrite(const SimSetup &setup)
{
    SimBench bench(setup.buildDir);
    if (!bench.start(setup.pacing))
        return 1;
    MainWindow &window = bench.window();
    ToolOnGate &tool = bench.tool();
    const auto ended = [&tool] { return !tool.window->engine().gateWrite().running() && tool.settled(); };
    QTemporaryDir dir;
    WireTrace trace(dir.filePath(QStringLiteral("wire.log")));
    if (!trace.open(nullptr)) {
        print("cannot write the trace in %s\n", qPrintable(dir.path()));
        return 1;
    }
    QList<double> plain;
    QList<double> traced;
    for (int run = 0; run < 2 * setup.runs; ++run) {
        const bool on = run % 2 == 1;
        tool.link.setTrace(on ? &trace : nullptr);
        const auto m = bench.measure(window.callUi().SetToGate, ended);
        if (!m || !tool.prompts.errors.isEmpty()) {
            print("gate write run %d did not end\n", run + 1);
            return 1;
        }
        (on ? traced : plain) << m->elapsedMs;
    }
    tool.link.setTrace(nullptr);
    const double without = median(plain);
    const double with = median(traced);
    print("gate write, trace off: median %.0f ms; trace on: median %.0f ms (%+.2f %%, %lld bytes of trace)\n",
          without, with, 100.0 * (with - without) / without, qint64(QFileInfo(trace.path()).size()));
    return 0;
}

