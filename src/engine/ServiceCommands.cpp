/*
 * Sends the monitor page's direct module commands through the engine, most of them only when a
 * port is set: logged queries, the echo profile, the baud rate, and the GSM and signal scans.
 * Starting either scan deselects the other, and which scan commands go depends on the gate model's
 * flags.
 */
#include "engine/ServiceCommands.h"

#include "app/LanguageTexts.h"

#include "app/StartOptions.h"
#include "engine/EngineContext.h"
#include "engine/EngineState.h"
#include "engine/EngineWindow.h"
#include "engine/GateModel.h"

#include <QRegularExpression>

void ServiceCommands::version()
{
    const GateModel &model = m_engine.gateModel();
    // Only gates flagged 679, 3 or 8 are asked for their version; any other model gets nothing.
    if (model.isModel679 || model.isModel3 || model.isModel8)
        m_engine.sendIfPortSet("AT+GMR\r\n");
}

void ServiceCommands::profile()
{
    m_engine.sendIfPortSet("AT&V\r\n");
}

void ServiceCommands::imei()
{
    if (!m_engine.portSet())
        return;
    m_engine.window().appendMonitor(QString());
    m_engine.window().appendMonitor(QStringLiteral("IMEI:"));
    m_engine.send("AT+CGSN\r\n");
}

void ServiceCommands::echoProfileQuery()
{
    m_engine.sendIfPortSet("AT#PSEL?\r\n");
}

bool ServiceCommands::isValidEchoProfile(const QString &pset)
{
    // Each number has one to six digits and an optional minus, and the numbers are separated by
    // bare commas: "10,-3,200" passes, while "10, 3" and an empty text do not.
    static const QRegularExpression numbers(QStringLiteral("^-?\\d{1,6}(,-?\\d{1,6})*$"));
    return numbers.match(pset).hasMatch();
}

void ServiceCommands::reconfigureEcho()
{
    if (!m_engine.portSet())
        return;
    const QString pset = m_engine.options().pset;
    EngineWindow &window = m_engine.window();
    if (!isValidEchoProfile(pset)) {
        window.showError(m_engine.texts().message(LanguageTexts::EchoProfileNotNumbers).arg(pset));
        return;
    }
    window.appendMonitor(QString());
    window.appendMonitor(QStringLiteral("AT#PSET=") + pset);
    m_engine.send("AT#PSET=" + pset.toLatin1() + "\r\n");
    m_engine.wait(500);
    m_engine.send("AT#PSAV\r\n");
}

void ServiceCommands::echoLevelChosen(int index, const QString &text)
{
    m_engine.window().setTelitEchoVisible(index == 3);
    m_engine.sendIfPortSet("AT#PSEL=" + text.toLatin1() + "\r\n");
}

void ServiceCommands::baudRateChosen(int baud)
{
    m_engine.discardReceived();
    m_engine.setBaudRate(baud);
}

void ServiceCommands::gsmScanSelected(bool start)
{
    if (!start) {
        m_engine.sendIfPortSet("AT\r\n");
        return;
    }
    m_engine.window().selectSignalScan(false);
    const GateModel &model = m_engine.gateModel();
    // A gate flagged 7 gets only SMONP. A 679 that is not a 7 gets both ^MONI=5 and #MONI, a 3
    // gets only #MONI, and a gate with none of these flags gets only ^MONI=5.
    if (model.isModel7)
        m_engine.sendIfPortSet("AT^SMONP\r\n");
    if (!model.isModel3 && !model.isModel7)
        m_engine.sendIfPortSet("AT^MONI=5\r\n");
    if ((model.isModel3 || model.isModel679) && !model.isModel7)
        m_engine.sendIfPortSet("AT#MONI\r\n");
}

void ServiceCommands::signalScanSelected(bool start)
{
    if (!start) {
        m_engine.state().signalScan = false;
        return;
    }
    // The flag stays set until this is called with false; only the first query is sent here.
    m_engine.window().selectGsmScan(false);
    m_engine.state().signalScan = true;
    m_engine.sendIfPortSet("AT+CSQ\r\n");
}
