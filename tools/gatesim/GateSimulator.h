#pragma once

#include "AtCommandProcessor.h"
#include "ControlChannel.h"
#include "ControlCommand.h"
#include "DeviceLink.h"
#include "DialogueLog.h"
#include "FaultPlan.h"
#include "ModemProfile.h"
#include "OutputQueue.h"
#include "PtyDevice.h"

#include <QList>
#include <QString>

struct SimulatorOptions {
    QString linkPath;                 // symlink kept pointing at the device
    QString controlPath;              // control FIFO
    qint64 exitAfterMs = -1;          // run time limit; -1 for none
    bool verbose = false;             // dialogue log on standard error
    QList<ControlCommand> faults;     // applied at start
};

// The running simulator: the module's command interpreter on a
// pseudo-terminal, with the faults and events asked for on the command line
// or through the control FIFO. Single-threaded, driven by poll().
class GateSimulator {
public:
    GateSimulator(const ModemProfile &profile, SimulatorOptions options);

    // Runs until SIGTERM, SIGINT or SIGHUP, or the time limit. Prints the
    // device path as the first line on standard output. Returns the exit code.
    int run();

private:
    bool openDevice(QString *error);
    void closeDevice();
    void apply(const ControlCommand &command, qint64 nowMs);
    void readControl(qint64 nowMs);
    void readDevice(qint64 nowMs);
    void writeDue(qint64 nowMs);
    void queue(const QByteArray &bytes, qint64 nowMs);
    int pollTimeout(qint64 nowMs, qint64 deadlineMs) const;

    SimulatorOptions m_options;
    AtCommandProcessor m_processor;
    FaultPlan m_faults;
    PtyDevice m_pty;
    DeviceLink m_link;
    ControlChannel m_control;
    OutputQueue m_output;
    DialogueLog m_log;
    qint64 m_reopenAtMs = -1;   // while the device is away after a hang-up
    bool m_outputBlocked = false;
};
