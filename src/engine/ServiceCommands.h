#pragma once

#include <QString>

class EngineContext;

// The MONITOR tab's direct talk to the module: the queries whose replies
// are only logged, the echo profile, the baud rate and the two scans. None
// of them waits for the engine to be idle. (The `ReLoad` button's re-read
// belongs to the parameter read.)
class ServiceCommands
{
public:
    explicit ServiceCommands(EngineContext &engine) : m_engine(engine) {}

    void version();
    void profile();
    void imei();
    void echoProfileQuery();
    // Sends the start option PSET as the module's echo profile and saves it.
    void reconfigureEcho();
    // `echoN` chosen by the user.
    void echoLevelChosen(int index, const QString &text);
    void baudRateChosen(int baud);
    // The scans' selections changed (by a click, or set by the program).
    void gsmScanSelected(bool start);
    void signalScanSelected(bool start);

    // A PSET value is sent as a command's argument: only a list of whole numbers is.
    static bool isValidEchoProfile(const QString &pset);

private:
    EngineContext &m_engine;
};
