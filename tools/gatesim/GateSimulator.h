#pragma once

#include "AtCommandProcessor.h"
#include "ControlChannel.h"
#include "ControlCommand.h"
#include "DeviceLink.h"
#include "DialogueLog.h"
#include "FaultPlan.h"
#include "IncomingLine.h"
#include "ModemProfile.h"
#include "PtyDevice.h"
#include "SerialLine.h"

#include <QList>
#include <QPair>
#include <QString>

struct SimulatorOptions {
    QString linkPath;                 // symlink kept pointing at the device
    QString controlPath;              // control FIFO
    qint64 exitAfterMs = -1;          // run time limit; -1 for none
    bool verbose = false;             // dialogue log on standard error
    bool paced = true;                // line rate and reply latency
    bool pacedReceive = true;         // what the tool sends, at the line rate too
    QList<ControlCommand> faults;     // applied at start
};

// The running simulator: the module's command interpreter on a
// pseudo-terminal, with the faults and events asked for on the command line
// or through the control FIFO. Single-threaded, driven by poll().
//
// The module works like a real one: it reads what the tool sends as it
// arrives at the line's byte rate, echoes it, answers a command after the
// profile's latency, sends at the line's byte rate, and reads the next
// command only once the answer to the last one is out (or, as the profile
// says, answers "ERROR" to it or ignores it).
class GateSimulator {
public:
    GateSimulator(const ModemProfile &profile, SimulatorOptions options);

    // Runs until SIGTERM, SIGINT or SIGHUP, or the time limit. Prints the
    // device path as the first line on standard output. Returns the exit code.
    int run();

private:
    bool openDevice(QString *error);
    void closeDevice();
    void apply(const ControlCommand &command, qint64 nowUs);
    void restart(int bootMs, qint64 nowUs);
    void finishBoot(qint64 nowUs);
    void runDueActions(qint64 nowUs);
    void readControl(qint64 nowUs);
    void readDevice(qint64 nowUs);
    void work(qint64 nowUs);
    bool isBusy(qint64 nowUs) const;
    void send(const QByteArray &bytes, qint64 readyUs);
    void writeDelivered(qint64 nowUs);
    qint64 nextWakeUs(qint64 nowUs, qint64 deadlineUs) const;

    SimulatorOptions m_options;
    AtCommandProcessor m_processor;
    AtCommandProcessor::BusyAnswer m_busyAnswer = AtCommandProcessor::BusyAnswer::None;
    qint64 m_latencyUs = 0;
    FaultPlan m_faults;
    PtyDevice m_pty;
    DeviceLink m_link;
    ControlChannel m_control;
    SerialLine m_line;               // to the tool
    IncomingLine m_incoming;         // from the tool, not yet read by the module
    DialogueLog m_log;

    qint64 m_busyUntilUs = 0;        // while the last answer is going out
    qint64 m_bootEndsUs = -1;        // while the module restarts
    QList<QPair<qint64, ControlCommand>> m_dueActions;   // set off by "on" rules
    QByteArray m_unwritten;          // handed over, but the device was full
    bool m_outputBlocked = false;
    qint64 m_reopenAtUs = -1;        // while the device is away after a hang-up
};
