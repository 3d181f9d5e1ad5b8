/*
 * Turns the counters of timed runs into floors and prints a report of medians. `simulatorPacing`
 * reads what the simulator paces from its help text. `simulatorFloorMs` picks the floor that
 * matches that pacing, and `report` sets each run's elapsed time against both that floor and the
 * whole protocol floor, then splits the thread's time into line waits and work.
 */
#include "ProtocolFloor.h"

#include "BenchPrint.h"
#include "support/SimulatedGate.h"

SimPacing simulatorPacing(const SimulatedGate &gate)
{
    if (!gate.exists() || !gate.helpMentions(QStringLiteral("pacing")))
        return SimPacing::None;
    // A help text that mentions "no-receive-pacing" also contains "pacing", so it passes the first
    // check and is classed as pacing both ways.
    return gate.helpMentions(QStringLiteral("no-receive-pacing")) ? SimPacing::BothWays : SimPacing::Replies;
}

const char *pacingDescription(SimPacing pacing)
{
    switch (pacing) {
    case SimPacing::None:
        return "answers at once, without line-rate pacing; the tool's time may come out below the whole protocol floor";
    case SimPacing::Replies:
        return "paces its replies at the line rate (reply latency set to 0), not what it receives";
    case SimPacing::BothWays:
        // BothWays falls through to the return after the switch, so every enum value yields a
        // description.
        break;
    }
    return "paced at the line rate both ways (reply latency set to 0)";
}

double Measured::simulatorFloorMs(SimPacing pacing) const
{
    switch (pacing) {
    case SimPacing::BothWays:
        return protocolFloorMs();
    case SimPacing::Replies:
        // Only the replies take line time here. For example, 1920 bytes received at 10 bits a byte
        // and 19200 Bd add 1920 × 10 × 1000 / 19200 = 1000 ms.
        return double(waitedMs) + lineMs(received) + receiveTimeoutMs();
    case SimPacing::None:
        break;
    }
    // Unpaced, only the fixed waits remain.
    return double(waitedMs);
}

void report(const char *what, const QList<Measured> &runs, SimPacing pacing)
{
    QList<double> elapsed, over, overProtocol, perCommand;
    for (const Measured &m : runs) {
        elapsed << m.elapsedMs;
        const double floor = m.simulatorFloorMs(pacing);
        // A run of 1100 ms against a 1000 ms floor adds (1100 − 1000) / 1000 × 100 = 10 %.
        over << (m.elapsedMs - floor) / floor * 100.0;
        overProtocol << (m.elapsedMs - m.protocolFloorMs()) / m.protocolFloorMs() * 100.0;
        // `qMax` divides by at least 1, so a run with zero commands does not divide by zero.
        perCommand << (m.elapsedMs - floor) / double(qMax<qint64>(1, m.commands));
    }
    // `runs` must not be empty, and the counts printed below are taken from the first run alone.
    const Measured &first = runs.first();
    print("%s: median %.0f ms over %d runs, %lld command%s\n", what, median(elapsed), int(runs.size()),
          first.commands, first.commands == 1 ? "" : "s");
    print("  whole protocol floor %.0f ms: fixed waits %lld ms + %lld bytes sent and %lld received at %d Bd (%.0f ms)"
          " + UART receive timeout of %d character times after %lld of %lld answers (%.0f ms)\n",
          first.protocolFloorMs(), first.waitedMs, first.sent, first.received, kBenchBaud,
          lineMs(first.sent + first.received), SerialLine::quietCharacters, first.quietEnds, first.answers,
          first.receiveTimeoutMs());
    switch (pacing) {
    case SimPacing::BothWays:
        print("  simulator's own floor %.0f ms: it paces both ways, the whole protocol\n", first.simulatorFloorMs(pacing));
        break;
    case SimPacing::Replies:
        print("  simulator's own floor %.0f ms: it paces its replies only (waits + %.0f ms of replies + %.0f ms of "
              "receive timeouts)\n",
              first.simulatorFloorMs(pacing), lineMs(first.received), first.receiveTimeoutMs());
        break;
    case SimPacing::None:
        print("  simulator's own floor %.0f ms: it answers at once, the fixed waits only\n",
              first.simulatorFloorMs(pacing));
        break;
    }
    print("  the tool adds %.1f %% to the simulator's floor (%.1f ms a command)", median(over), median(perCommand));
    // With pacing both ways the two floors are equal, so the second percentage would only repeat
    // the first.
    if (pacing != SimPacing::BothWays)
        print(", %.1f %% to the whole protocol floor", median(overProtocol));
    print("\n");
    QList<double> overslept, cpu, lineWait, busy;
    for (const Measured &m : runs) {
        overslept << m.oversleptMs;
        cpu << m.cpuMs;
        lineWait << m.lineWaitMs;
        // `busyMs` is what remains of elapsed time after the fixed waits, the oversleeping and the
        // line waits.
        busy << m.busyMs();
    }
    print("  the clock overslept %.0f ms in %lld fixed waits; the tool's process ran %.0f ms of CPU, "
          "much of it while the line was busy anyway (medians)\n",
          median(overslept), first.waits, median(cpu));
    // Where the floor adds line time that in fact passes inside a fixed wait
    // (an answer still coming in while the tool already waits), the line
    // wait comes out below the floor's line time, and the share above can
    // even come out below zero; the thread's own work bounds it from above.
    print("  the window's thread, outside the fixed waits: %.0f ms waiting for the line (the floor counts %.0f ms of "
          "line time and receive timeouts), %.0f ms at work, %.1f %% of the whole protocol floor (medians)\n",
          median(lineWait), lineMs(first.sent + first.received) + first.receiveTimeoutMs(), median(busy),
          median(busy) / first.protocolFloorMs() * 100.0);
}
