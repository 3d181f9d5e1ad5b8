#pragma once

#include <QByteArray>

// The AT command engine's state, owned by the window for the whole run.
struct EngineState
{
    QByteArray rxLine;          // printable bytes since the last CR
    QByteArray pendingCommand;  // sent 500 ms after the next "OK", without CR LF
    bool idle = false;          // no multi-command operation running
    int stepCounter = 0;        // step, SIM position or SMS slot of the running chain
    bool paramWrite = false;
    bool phoneBookWrite = false;
    bool phoneBookAfterParams = false;
    bool smsWrite = false;
    bool smsDelete = false;
    bool smsTextExpected = false;
    bool replaceList = false;
    bool centreQueried = true;  // false: ask for the SMS centre after the next "OK"
    bool signalScan = false;
    int silentTicks = 0;        // polling ticks since the last "+CSQ"
    QByteArray operatorName;
    int signalLevel = 0;
    int simSize = 0;

    bool operationRunning() const
    {
        return paramWrite || phoneBookWrite || smsWrite || smsDelete || phoneBookAfterParams;
    }
};
