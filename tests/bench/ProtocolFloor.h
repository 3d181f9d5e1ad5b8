#pragma once

#include "SerialLine.h"

#include <QList>
#include <QtGlobal>

class SimulatedGate;

// What one timed run on the simulated gate took, and what the protocol asked
// of it. The whole protocol's floor: the fixed waits the protocol asks for,
// every byte both ways at 10 bits a byte at 19200 Bd, and the receive
// timeout of the tool's UART, which hands over the last bytes of an answer
// that do not fill its FIFO trigger only once the line has been quiet for a
// few character times. And the simulator's own: what the simulator in use
// makes the tool wait for, which is the same when it paces both ways.

constexpr int kBenchBaud = 19200;
constexpr int kBitsPerByte = 10; // start, 8 data, stop

inline double lineMs(qint64 bytes)
{
    return double(bytes) * kBitsPerByte * 1000.0 / kBenchBaud;
}

// What the simulator in use paces, as its --help tells.
enum class SimPacing { None, Replies, BothWays };

SimPacing simulatorPacing(const SimulatedGate &gate);
// One line on what that means for the floors.
const char *pacingDescription(SimPacing pacing);

struct Measured
{
    double elapsedMs = 0;
    qint64 waitedMs = 0;
    qint64 sent = 0;
    qint64 received = 0;
    qint64 commands = 0;
    qint64 answers = 0;
    qint64 waits = 0;
    double oversleptMs = 0;   // the clock beyond the fixed waits
    double cpuMs = 0;         // the tool's process, on the line's time or not
    // The window's thread in its event loop with no event to handle:
    // waiting for the line. The rest of the run outside the fixed waits
    // (and their oversleeping) the thread was at work: its own share, or
    // more, as part of that work may go on while bytes are still coming.
    double lineWaitMs = 0;
    double busyMs() const { return elapsedMs - double(waitedMs) - oversleptMs - lineWaitMs; }
    // Answers whose last bytes the UART hands over only after the line has
    // been quiet, because they do not fill its FIFO trigger.
    qint64 quietEnds = 0;

    double receiveTimeoutMs() const { return lineMs(quietEnds * SerialLine::quietCharacters); }
    // The whole protocol: the fixed waits, every byte both ways, the UART's
    // receive timeouts.
    double protocolFloorMs() const { return double(waitedMs) + lineMs(sent + received) + receiveTimeoutMs(); }
    // What the simulator makes the tool wait for: with replies paced only,
    // the commands take no time on the line; unpaced, nothing does.
    double simulatorFloorMs(SimPacing pacing) const;
};

// The median of the runs against both floors, the tool's share of it a
// command, and where the tool's own time went (the clock's oversleeping, the
// process's CPU, the window's thread at work and waiting for the line).
void report(const char *what, const QList<Measured> &runs, SimPacing pacing);
