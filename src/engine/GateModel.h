#pragma once

#include <QString>

// What the first gate parameter string tells about the gate, and the counts
// of the current parameter load. All false/empty until a gate has been read.
struct GateModel
{
    QChar modelDigit;
    bool isModel3 = false;
    bool isModel679 = false;
    bool isModel7 = false;
    bool isModel8 = false;
    bool isModel9 = false;
    bool isVersion308 = false;
    QChar simWildcard = QLatin1Char('*');
    QString gatePassword;
    int paramCount = 0;  // PARAM entries in use at the top of the SIM
    int loadedCount = 0; // PARAM strings decoded in the current load
    QString numberQuote; // empty, or a double quote around numbers in AT+CPBW
};
