#pragma once

#include <QByteArray>

// The AT command engine's own state, for the whole run. The flags of the
// running operations live in the operations themselves.
struct EngineState
{
    QByteArray rxLine;          // printable bytes since the last CR
    QByteArray pendingCommand;  // sent 500 ms after the next "OK", without CR LF
    bool idle = false;          // no multi-command operation running
    int stepCounter = 0;        // step, SIM position or SMS slot of the running chain
    bool centreQueried = true;  // false: ask for the SMS centre after the next "OK"
    bool signalScan = false;
    int silentTicks = 0;        // polling ticks since the last "+CSQ"
    QByteArray operatorName;
    int signalLevel = 0;
    int simSize = 0;
    // "OK" lines so far, and whether the last command sent still waits for
    // its final "OK" or "ERROR": a batch run acts only when none does.
    int okLines = 0;
    bool awaitingReply = false;
    // An "AT+CMGW=" went out and its message text has not: the module's
    // "> " prompt may come for it.
    bool messageTextAwaited = false;
};
