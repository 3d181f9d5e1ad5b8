// The engine, without a window, against the gate simulator at the line rate,
// one fault at a time: from "ATE0" to a complete run-up (operator, SIM size,
// the gate's first parameter entry), the status bar filled and nothing left
// running. The simulator plays each fault as a real module would.
#include "gate/GateSession.h"
#include "engine/Clock.h"
#include "link/PortError.h"
#include "link/PortMap.h"
#include "link/QtSerialLink.h"
#include "support/FakeViews.h"
#include "support/RecordingEngineWindow.h"
#include "support/SimulatedGate.h"

#include <QTest>

namespace {

constexpr int kGatePort = 50;
// Polling after this much silence keeps the test short; the engine's own
// 10 s changes nothing but the time it takes.
constexpr int kTestPollInterval = 1500;

} // namespace

class EngineFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void runUpSurvivesTheFault_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("no fault") << QStringList();
        QTest::newRow("+COPS dropped once") << QStringList{"drop AT+COPS? 1"};
        QTest::newRow("ERROR to the size query once") << QStringList{"error AT+CPBR=? 1"};
        QTest::newRow("RING in the run-up") << QStringList{"on AT+COPS? ring"};
        QTest::newRow("RING while the first entry is read") << QStringList{"on AT+CPBR=? ring"};
        QTest::newRow("hang-up and return") << QStringList{"on AT+COPS? hangup 1500"};
        QTest::newRow("restart") << QStringList{"on AT+CSQ restart 500"};
        QTest::newRow("overlong line") << QStringList{"on AT+CSQ line " + QString(5000, QLatin1Char('x'))};
        QTest::newRow("binary noise") << QStringList{"on AT+COPS? line \\xff\\x00\\x1b\\x80\\x07noise"};
        QTest::newRow("+CME ERROR instead of ERROR")
            << QStringList{"drop AT+CPBR=? 1", "on AT+COPS? line +CME ERROR: 21"};
    }
    void runUpSurvivesTheFault()
    {
        QFETCH(QStringList, faults);
        SimulatedGate gate;
        if (!gate.exists())
            QSKIP("the gate simulator is not built");
        QStringList arguments{QStringLiteral("--model"), QStringLiteral("8")};
        for (const QString &fault : faults)
            arguments << QStringLiteral("--fault") << fault;
        QVERIFY(gate.start(arguments));

        SleepingClock clock;
        QtSerialLink link;
        PortMap ports;
        ports.setOverride(kGatePort, gate.linkPath());
        link.setPortMap(ports);
        link.setComNumber(kGatePort);
        RecordingEngineWindow window;
        FakePhoneBookView phoneBook;
        FakeSmsView sms;
        GateSession engine(window, link, clock, GateSession::Views{&phoneBook, &sms});
        QStringList portErrors;
        // As the window does: a port failure ends the handler and is shown.
        auto guarded = [&portErrors](auto handler) {
            try {
                handler();
            } catch (const PortError &error) {
                portErrors << error.text();
            }
        };
        connect(&link, &SerialLink::bytesAvailable, &engine,
                [&](int count) { guarded([&] { engine.receive(count); }); });
        connect(engine.timer1(), &QTimer::timeout, &engine, [&] { guarded([&] { engine.pollTick(); }); });
        engine.timer1()->setInterval(kTestPollInterval);

        guarded([&] { engine.send("ATE0\r\n"); });
        engine.setInitialState();
        engine.startTimers();

        auto runUpDone = [&] {
            return window.panels.value(1) == QLatin1String("Operator: \"T-Mobile CZ\"")
                   && window.panels.value(3) == QLatin1String("SIM: 250")
                   && engine.gateParams().slot(1) == QLatin1String("8*04#0674#3100010001");
        };
        QTRY_VERIFY2_WITH_TIMEOUT(runUpDone(), qPrintable(window.monitor.join(QLatin1Char('\n'))), 40000);
        // Nothing stays running: the next polls find the engine idle again.
        QTRY_VERIFY_WITH_TIMEOUT(engine.state().idle && !engine.operationRunning()
                                     && engine.state().pendingCommand.isEmpty(),
                                 20000);
        QVERIFY(window.gaugeLevel == 22);
        QVERIFY(window.questions.isEmpty());
        QVERIFY(window.errors.isEmpty());
        // A restarted module echoes again: its echoes are no phone book
        // rows, and its echo is switched off again.
        QVERIFY2(phoneBook.lines.isEmpty(), qPrintable(phoneBook.lines.join(QLatin1Char('\n'))));
        engine.timer1()->stop();
        link.close();
        const QByteArray answer = gate.ask("AT");
        QVERIFY2(!answer.startsWith("AT"), answer.constData());
    }
};

QTEST_MAIN(EngineFaultsTest)
#include "tst_enginefaults.moc"
