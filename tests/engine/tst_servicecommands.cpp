// The MONITOR tab's commands to the module, on a fake link and virtual time.
#include "app/StartOptions.h"
#include "engine/ServiceCommands.h"
#include "support/EngineFixture.h"

#include <QTest>

// init builds a new EngineFixture before each test and cleanup drops it after. Sent bytes, window
// flags and clock waits therefore never carry over from one test to the next.
class ServiceCommandsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EngineFixture> f;
    ServiceCommands &service() { return f->engine.service(); }
    // Sets the GateModel flags from one digit. 6, 7 and 9 share isModel679, while 7 and 9 also set
    // their own flag. Any other digit, '0' included, clears every flag.
    void setModel(char digit)
    {
        GateModel &model = f->engine.gateModel();
        model.isModel3 = digit == '3';
        model.isModel679 = digit == '6' || digit == '7' || digit == '9';
        model.isModel7 = digit == '7';
        model.isModel8 = digit == '8';
        model.isModel9 = digit == '9';
    }

private slots:
    void init() { f = std::make_unique<EngineFixture>(); }
    void cleanup() { f.reset(); }

    // Which commands each model's gate gets for the version query and the
    // GSM cell scan.
    void modelCommands_data()
    {
        QTest::addColumn<char>("model");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("cellScan");
        // With no flag set, version() sends nothing, and the cell scan uses AT^MONI=5.
        QTest::newRow("none read yet") << '0' << QByteArray() << QByteArray("AT^MONI=5\r\n");
        QTest::newRow("3") << '3' << QByteArray("AT+GMR\r\n") << QByteArray("AT#MONI\r\n");
        QTest::newRow("6") << '6' << QByteArray("AT+GMR\r\n") << QByteArray("AT^MONI=5\r\nAT#MONI\r\n");
        // Model 7 also sets isModel679 but gets AT^SMONP alone, so the model-7 case must win over
        // the shared flag.
        QTest::newRow("7") << '7' << QByteArray("AT+GMR\r\n") << QByteArray("AT^SMONP\r\n");
        QTest::newRow("8") << '8' << QByteArray("AT+GMR\r\n") << QByteArray("AT^MONI=5\r\n");
        QTest::newRow("9") << '9' << QByteArray("AT+GMR\r\n") << QByteArray("AT^MONI=5\r\nAT#MONI\r\n");
    }
    void modelCommands()
    {
        QFETCH(char, model);
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, cellScan);
        setModel(model);
        service().version();
        QCOMPARE(f->link.allSent(), version);
        f->link.clearSent();
        // The scan flag is set beforehand, so the check below proves that gsmScanSelected clears
        // it.
        f->window.signalScan = true;
        service().gsmScanSelected(true);
        QVERIFY(!f->window.signalScan); // the signal scan is set to "Stop" first
        QCOMPARE(f->link.allSent(), cellScan);
    }

    void queriesAndEchoProfile()
    {
        service().profile();
        service().echoProfileQuery();
        service().imei();
        QCOMPARE(f->link.allSent(), QByteArray("AT&V\r\nAT#PSEL?\r\nAT+CGSN\r\n"));
        QCOMPARE(f->window.monitor, (QStringList{QString(), QStringLiteral("IMEI:")}));

        f->link.clearSent();
        service().reconfigureEcho();
        QCOMPARE(f->link.sentCommands(),
                 (QList<QByteArray>{"AT#PSET=0,0,-1,2,50,-20,12,6,6,18,0,32\r\n", "AT#PSAV\r\n"}));
        // Times are in virtual milliseconds: AT#PSAV goes out 500 ms after AT#PSET.
        QCOMPARE(f->link.sent().at(1).at - f->link.sent().at(0).at, 500);
        // mid(2) skips the two monitor lines written by the queries above.
        QCOMPARE(f->window.monitor.mid(2),
                 (QStringList{QString(), QStringLiteral("AT#PSET=0,0,-1,2,50,-20,12,6,6,18,0,32")}));

        f->link.clearSent();
        service().echoLevelChosen(3, QStringLiteral("3"));
        QVERIFY(f->window.telitEchoVisible);
        // A level of 0 hides the echo control and any other level shows it. Both choices still
        // send AT#PSEL with the level.
        service().echoLevelChosen(0, QStringLiteral("0"));
        QVERIFY(!f->window.telitEchoVisible);
        QCOMPARE(f->link.allSent(), QByteArray("AT#PSEL=3\r\nAT#PSEL=0\r\n"));
    }

    // The echo profile comes from the settings file and goes out as a
    // command's argument: anything but a list of numbers is refused.
    void echoProfileMustBeNumbers_data()
    {
        QTest::addColumn<QString>("pset");
        QTest::addColumn<bool>("sent");
        QTest::newRow("numbers") << "1,-2,3" << true;
        // A semicolon would add a second command after AT#PSET.
        QTest::newRow("a second command") << "1,2;+CFUN=0" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("quote") << "1,\"2\"" << false;
    }
    void echoProfileMustBeNumbers()
    {
        QFETCH(QString, pset);
        QFETCH(bool, sent);
        StartOptions options;
        options.pset = pset;
        f->engine.setOptions(&options);
        service().reconfigureEcho();
        // For each row exactly one of these holds: the commands went out, or an error was shown.
        QCOMPARE(!f->link.sent().isEmpty(), sent);
        QCOMPARE(f->window.errors.isEmpty(), sent);
        // The options object lives on this stack frame. Clearing the pointer keeps the engine from
        // holding it after the test returns.
        f->engine.setOptions(nullptr);
    }

    void nothingWithoutAPort()
    {
        f->link.close();
        // A closed link with COM number 0 counts as having no port.
        f->link.setComNumber(0);
        setModel('6');
        service().version();
        service().profile();
        service().imei();
        service().echoProfileQuery();
        service().reconfigureEcho();
        service().echoLevelChosen(3, QStringLiteral("3"));
        service().gsmScanSelected(true);
        service().gsmScanSelected(false);
        service().signalScanSelected(true);
        QVERIFY(f->link.sent().isEmpty());
        QVERIFY(f->window.monitor.isEmpty());
        QVERIFY(f->window.telitEchoVisible); // shown all the same
    }

    void signalScanLoop()
    {
        f->window.gsmScan = true;
        service().signalScanSelected(true);
        QVERIFY(!f->window.gsmScan);
        QVERIFY(f->state().signalScan);
        QCOMPARE(f->link.allSent(), QByteArray("AT+CSQ\r\n"));
        // Each reply queues the next query a second later, once the run-up is done.
        f->state().operatorName = "\"X\"";
        f->state().simSize = 250;
        f->engine.gateModel().paramCount = 13;
        f->feed("+CSQ: 20,99\r\n");
        // The next query is only queued, not sent, and one 1000 ms wait is recorded.
        QCOMPARE(f->state().pendingCommand, QByteArray("AT+CSQ"));
        QCOMPARE(f->clock.waits(), QList<int>{1000});
        service().signalScanSelected(false);
        QVERIFY(!f->state().signalScan);
        // The queue is cleared by hand, so the check below shows that a reply arriving after the
        // stop queues nothing new.
        f->state().pendingCommand.clear();
        f->feed("+CSQ: 20,99\r\n");
        QVERIFY(f->state().pendingCommand.isEmpty());
    }

    void baudRateDiscardsFirst()
    {
        service().baudRateChosen(115200);
        // Exactly one discard happens when the rate is changed, and the new rate is then set.
        QCOMPARE(f->link.discards, 1);
        QCOMPARE(f->link.baudRate(), 115200);
    }
};

QTEST_MAIN(ServiceCommandsTest)
#include "tst_servicecommands.moc"
