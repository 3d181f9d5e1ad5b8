// The batch face on several gates: `KordelSet --batch write-gate FILE` on
// four simulated gates at once against the same command on one. The run
// starts one gate job (the program again) per port, so the gates go at the
// same time; four should take hardly longer than one. Each gate is a
// simulator of its own, and FILE is what `--batch read-gate` read from the
// first. Timed from the command's start to its end, as the user waits for it.
#include "BenchGate.h"
#include "BenchPrint.h"
#include "Scenarios.h"

#include "support/BatchCommand.h"
#include "support/SimulatedGate.h"

#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kGates = 4;
constexpr int kFirstPort = 41;
constexpr int kRunTimeoutMs = 300000;

// "--port 41,42 --port-map 41=<link> --port-map 42=<link>" for the first
// `count` gates.
QStringList portArguments(const std::vector<std::unique_ptr<SimulatedGate>> &gates, int count)
{
    QStringList numbers, arguments;
    for (int i = 0; i < count; ++i) {
        numbers << QString::number(kFirstPort + i);
        arguments << QStringLiteral("--port-map") << QStringLiteral("%1=%2").arg(kFirstPort + i).arg(gates[i]->linkPath());
    }
    return QStringList{QStringLiteral("--port"), numbers.join(QLatin1Char(','))} + arguments;
}

// One batch run: its time, and the time each gate's result line gives.
struct BatchTimes
{
    double elapsedMs = 0;
    QList<double> gateSeconds;
};

std::optional<BatchTimes> runBatch(BatchCommand &batch, const QStringList &arguments, int gates)
{
    QElapsedTimer timer;
    timer.start();
    const int status = batch.run(arguments, kRunTimeoutMs);
    BatchTimes times;
    times.elapsedMs = timer.nsecsElapsed() / 1e6;
    const QStringList lines = batch.output();
    if (status != 0 || lines.size() != gates) {
        print("the batch run on %d gate%s ended with status %d:\n%s\n%s", gates, gates == 1 ? "" : "s", status,
              qPrintable(lines.join(QLatin1Char('\n'))), qPrintable(batch.errors()));
        return std::nullopt;
    }
    // "COM41 ok write-gate 23.4 s"
    for (const QString &line : lines)
        times.gateSeconds << line.section(QLatin1Char(' '), 3, 3).toDouble();
    return times;
}

} // namespace

int benchBatchGates(const SimSetup &setup)
{
    BatchCommand batch(setup.buildDir);
    if (!batch.ready()) {
        print("the program is not built in %s/src\n", qPrintable(setup.buildDir));
        return 1;
    }
    std::vector<std::unique_ptr<SimulatedGate>> gates;
    for (int i = 0; i < kGates; ++i) {
        gates.push_back(std::make_unique<SimulatedGate>(setup.buildDir));
        if (!startBenchGate(*gates.back(), setup.pacing)) {
            print("gate simulator %d did not start\n", i + 1);
            return 1;
        }
    }
    const QString file = batch.path(QStringLiteral("gate.par"));
    if (!runBatch(batch, QStringList{QStringLiteral("read-gate"), file} + portArguments(gates, 1), 1))
        return 1;

    const QStringList write{QStringLiteral("write-gate"), file};
    QList<double> one, four, oneGate, fourGates, slowest;
    // One and four in turn, so that whatever else the machine does falls on both.
    for (int run = 0; run < setup.runs; ++run) {
        const auto single = runBatch(batch, write + portArguments(gates, 1), 1);
        if (!single)
            return 1;
        one << single->elapsedMs;
        oneGate << single->gateSeconds;
        const auto several = runBatch(batch, write + portArguments(gates, kGates), kGates);
        if (!several)
            return 1;
        four << several->elapsedMs;
        fourGates << several->gateSeconds;
        slowest << *std::max_element(several->gateSeconds.begin(), several->gateSeconds.end());
    }
    const double oneMs = median(one);
    const double fourMs = median(four);
    print("batch write-gate on 1 gate: median %.0f ms over %d runs (the gate's own line: %.1f s)\n", oneMs,
          setup.runs, median(oneGate));
    print("batch write-gate on %d gates at once: median %.0f ms over %d runs (the gates' own lines: %.1f s, "
          "the slowest %.1f s)\n",
          kGates, fourMs, setup.runs, median(fourGates), median(slowest));
    print("  %d gates take %.3f x the time of one (at most 1.1 wanted); the write's own floor is the gate "
          "scenario's\n",
          kGates, fourMs / oneMs);
    return 0;
}
