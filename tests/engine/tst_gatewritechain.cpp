// The gate write chain on a fake link and virtual time: the exact bytes of
// every step, their 500 ms pacing, the step lines in the monitor, and how
// the chain ends.
#include "app/StartOptions.h"
#include "gateparams/GateWriteChain.h"
#include "support/GateEngineFixture.h"

#include <QTest>

namespace {

const QString kSlots[] = {
    QStringLiteral("8*04#0674#3100010001"), QStringLiteral("0003#0000#0674#1#0#2"), QStringLiteral("12**#****#****"),
    QStringLiteral("****#****#****"),       QStringLiteral("****#****#****"),       QStringLiteral("0#0#0#0#0#0#0#0#2#0"),
    QStringLiteral("00#06#00#00#00#00#1"),  QStringLiteral("0601"),                 QStringLiteral("0602"),
    QStringLiteral("0603"),                 QStringLiteral("0604"),                 QStringLiteral("0605"),
    QStringLiteral("0606"),
};

QByteArray param(int position, const QByteArray &number, int n, const QByteArray &quote = {})
{
    return "AT+CPBW=" + QByteArray::number(position) + ',' + quote + number + quote + ",,\"PARAM" + QByteArray::number(n)
           + "\"\r\n";
}

// The event monitors of the record set up by `setEventPage()`.
const QList<QByteArray> kEventSteps = {
    "AT#ENAEVMONI=1\r\n",
    "AT#EVMONI=\"ADCL1\",0,1,1\r\n",
    "AT#EVMONI=\"ADCL1\",0,2,0820\r\n",
    "AT#EVMONI=\"ADCL1\",0,3,60\r\n",
    "AT#EVMONI=\"ADCL1\",0,0,\"AT+CMGF=1;#CMGS=+420603111222,\\22Low voltage\\22\"\r\n",
    "AT#EVMONI=\"ADCL1\",1\r\n",
    "AT#EVMONI=\"REGISTERED\",0,0,\"AT+CMGF=1;#CMGS=,\\22\\22\"\r\n",
    "AT#EVMONI=\"REGISTERED\",1\r\n",
    "AT#EVMONI=\"RING\",0,1,06\r\n",
    "AT#EVMONI=\"RING\",0,0,\"AT+CMGF=1;#CMGS=777,\\22Nobody answers\\22\"\r\n",
    "AT#EVMONI=\"RING\",0\r\n",
    "AT#EVMONI=\"GPIO3\",0,1,3\r\n",
    "AT#EVMONI=\"GPIO3\",0,2,1\r\n",
    "AT#EVMONI=\"GPIO3\",0,3,02\r\n",
    "AT#EVMONI=\"GPIO3\",0,0,\"AT+CMGF=1;#CMGS=111,\\22Door\\22\"\r\n",
    "AT#EVMONI=\"GPIO3\",1\r\n",
    "AT#EVMONI=\"GPIO4\",0,1,4\r\n",
    "AT#EVMONI=\"GPIO4\",0,2,0\r\n",
    "AT#EVMONI=\"GPIO4\",0,3,05\r\n",
    "AT#EVMONI=\"GPIO4\",0,0,\"AT+CMGF=1;#CMGS=222,\\22Window\\22\"\r\n",
    "AT#EVMONI=\"GPIO4\",1\r\n",
    "AT#EVMONI=\"GPIO5\",0,1,4\r\n",
    "AT#EVMONI=\"GPIO5\",0,2,1\r\n",
    "AT#EVMONI=\"GPIO5\",0,3,\r\n",
    "AT#EVMONI=\"GPIO5\",0,0,\"AT+CMGF=1;#CMGS=,\\22\\22\"\r\n",
    "AT#EVMONI=\"GPIO5\",0\r\n",
};

} // namespace

class GateWriteChainTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<GateEngineFixture> f;
    StartOptions options;

    GateModel &model() { return f->engine.gateModel(); }
    FakeControls &controls() { return f->controls(); }

    void setEventPage()
    {
        FakeControls &c = controls();
        const QMap<QString, QString> texts = {
            {"EVoltageV", "08"},  {"EVoltageDV", "20"},  {"EVTime", "60"},      {"EVPhone", "+420603111222"},
            {"EVSMS", "Low voltage"}, {"ERings", "06"},  {"ERPhone", "777"},   {"ERSMS", "Nobody answers"},
            {"P1Time", "02"},     {"EP1Phone", "111"},   {"EP1SMS", "Door"},   {"P2Time", "05"},
            {"EP2Phone", "222"},  {"EP2SMS", "Window"},
        };
        c.texts.insert(texts);
        c.setChecked(QStringLiteral("Port1Hi"), true);
        c.setChecked(QStringLiteral("Port2Lo"), true);
        c.setChecked(QStringLiteral("Port3Hi"), true);
        c.setShown(QStringLiteral("EvRActivate"), false);
        c.setShown(QStringLiteral("EvP3Activate"), false);
    }

    // The record as the gate holds it, the number boxes behind slots 8 to
    // 13 filled, the engine idle on a SIM of 250 positions.
    void setUpGate(int paramCount)
    {
        for (int k = 1; k <= 13; ++k)
            f->engine.gateParams().slot(k) = kSlots[k - 1];
        controls().setChecked(QStringLiteral("Status"), true);
        for (const char *box : {"StatusPhone", "memGSM", "mem1", "mem2", "mem3", "mem4"})
            controls().setText(QString::fromLatin1(box), QStringLiteral("06"));
        model().paramCount = paramCount;
        f->state().simSize = 250;
        f->state().idle = true;
        setEventPage();
    }

    // Answers every command with "OK" until the chain stops sending.
    QList<QByteArray> runChain()
    {
        f->engine.gateWrite().begin(false);
        f->link.clearSent();
        for (int guard = 0; guard < 60; ++guard) {
            const qsizetype before = f->link.sent().size();
            f->feed("OK\r");
            if (f->link.sent().size() == before)
                break;
        }
        return f->link.sentCommands();
    }

private slots:
    void init()
    {
        f = std::make_unique<GateEngineFixture>();
        options = StartOptions();
        f->engine.setOptions(&options);
    }
    void cleanup() { f.reset(); }

    void commandsOfEachStep_data()
    {
        QTest::addColumn<int>("paramCount");
        QTest::addColumn<QList<QByteArray>>("expected");
        QList<QByteArray> params;
        for (int n = 1; n <= 13; ++n)
            params << param(250 - n + 1, kSlots[n - 1].toLatin1(), n);
        const QByteArray tail[] = {"AT\r\n", "AT#EVMONI?\r\n"};

        QTest::newRow("thirteen entries, then the monitors")
            << 13 << (params + kEventSteps + QList<QByteArray>(std::begin(tail), std::end(tail)));
        QTest::newRow("eight entries, then the monitors")
            << 8 << (params.mid(0, 8) + kEventSteps + QList<QByteArray>(std::begin(tail), std::end(tail)));
        QTest::newRow("fourteen entries: thirteen written, no monitors") << 14 << params;
    }
    void commandsOfEachStep()
    {
        QFETCH(int, paramCount);
        QFETCH(QList<QByteArray>, expected);
        setUpGate(paramCount);
        const QList<QByteArray> sent = runChain();
        QCOMPARE(sent, expected);

        // One 500 ms pause before every step, the ending one included.
        QCOMPARE(f->clock.waits(), QList<int>(expected.size() + 1, GateWriteChain::StepPause));
        const QList<FakeLink::Sent> &timed = f->link.sent();
        for (int i = 1; i < timed.size(); ++i)
            QCOMPARE(timed.at(i).at - timed.at(i - 1).at, qint64(GateWriteChain::StepPause));

        QStringList stepLines;
        for (const QString &line : f->window.monitor) {
            if (line.startsWith(QLatin1String("write command no:")))
                stepLines << line;
        }
        QCOMPARE(stepLines.size(), expected.size() + 1);
        QCOMPARE(stepLines.first(), QStringLiteral("write command no:1"));
        QCOMPARE(stepLines.last(), paramCount > 13 ? QStringLiteral("write command no:14")
                                                   : QStringLiteral("write command no:48"));

        QVERIFY(!f->engine.gateWrite().running());
        QVERIFY(f->state().idle);
        QVERIFY(f->window.okVisible);
    }

    // Numbers that are not there go out as fillers: the status number as the
    // SIM's own wildcard, the others always as "*".
    void fillersForEmptyNumbers()
    {
        setUpGate(13);
        controls().setChecked(QStringLiteral("Status"), false);
        controls().setText(QStringLiteral("memGSM"), QString());
        controls().setText(QStringLiteral("mem4"), QString());
        model().simWildcard = QLatin1Char('@');
        const QList<QByteArray> sent = runChain();
        QCOMPARE(sent.at(7), param(243, QByteArray(20, '@'), 8));
        QCOMPARE(sent.at(8), param(242, QByteArray(20, '*'), 9));
        QCOMPARE(sent.at(9), param(241, "0603", 10));
        QCOMPARE(sent.at(12), param(238, QByteArray(20, '*'), 13));

        // A status number that is empty counts as none, even when checked.
        f->link.clearSent();
        controls().setChecked(QStringLiteral("Status"), true);
        controls().setText(QStringLiteral("StatusPhone"), QString());
        QCOMPARE(runChain().at(7), param(243, QByteArray(20, '@'), 8));
    }

    void numberQuoteOfModelSeven()
    {
        setUpGate(8);
        model().numberQuote = QStringLiteral("\"");
        const QList<QByteArray> sent = runChain();
        QCOMPARE(sent.at(0), param(250, kSlots[0].toLatin1(), 1, "\""));
        QCOMPARE(sent.at(7), param(243, "0601", 8, "\""));
    }

    void accessPointOfLteGates_data()
    {
        QTest::addColumn<bool>("model9");
        QTest::addColumn<QString>("accessPoint");
        QTest::addColumn<QByteArray>("step46");
        QTest::newRow("model 9 with a name") << true << QStringLiteral("internet.t-mobile.cz")
                                             << QByteArray("AT+CGDCONT=1,\"IPV4V6\",\"internet.t-mobile.cz\"\r\n");
        QTest::newRow("model 9 without") << true << QString() << QByteArray("AT\r\n");
        QTest::newRow("other models") << false << QStringLiteral("internet") << QByteArray("AT\r\n");
    }
    void accessPointOfLteGates()
    {
        QFETCH(bool, model9);
        QFETCH(QString, accessPoint);
        QFETCH(QByteArray, step46);
        setUpGate(8);
        model().isModel9 = model9;
        controls().setText(QStringLiteral("CGDCONT"), accessPoint);
        const QList<QByteArray> sent = runChain();
        QCOMPARE(sent.at(sent.size() - 2), step46);
    }

    // Text from a file, a reply or a box never ends its argument: what
    // would end it is not sent; "AT" stands in its place, the Monitor names
    // it, and the end of the write says so instead of showing OK. An SMS
    // text is read twice, when it is stored and when its event comes, so
    // neither a quote nor the escape character goes in one.
    void nothingEndsAnArgument_data()
    {
        QTest::addColumn<QString>("control"); // a box, or "slot N"
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");       // of the step's command among those sent
        QTest::addColumn<QByteArray>("sent"); // "AT\r\n": left out
        QTest::newRow("quote in an event SMS text") << "EVSMS" << "Low\";+CFUN=0;\"" << 17 << QByteArray("AT\r\n");
        QTest::newRow("escape in an SMS text") << "ERSMS" << "a\\22;+CFUN=0" << 22 << QByteArray("AT\r\n");
        QTest::newRow("control character in an SMS text") << "EP1SMS" << "Door\x1bopen" << 27 << QByteArray("AT\r\n");
        QTest::newRow("letter in an SMS number") << "EP2Phone" << "12a" << 32 << QByteArray("AT\r\n");
        QTest::newRow("SMS text of letters, blanks and signs")
            << "ERSMS" << "Ring: 5x, bye!" << 22
            << QByteArray("AT#EVMONI=\"RING\",0,0,\"AT+CMGF=1;#CMGS=777,\\22Ring: 5x, bye!\\22\"\r\n");
        QTest::newRow("semicolon in an SMS number") << "ERPhone" << "777;+CFUN=0" << 22 << QByteArray("AT\r\n");
        QTest::newRow("comma in a parameter") << "P1Time" << "1,2" << 26 << QByteArray("AT\r\n");
        QTest::newRow("quote in the access point")
            << "CGDCONT" << "apn\";+CFUN=0;\"" << 39 << QByteArray("AT\r\n");
        QTest::newRow("PIN in slot 2") << "slot 2" << "0003#0000#1;2,#1#0#2" << 1 << QByteArray("AT\r\n");
        QTest::newRow("command in slot 10") << "slot 10" << "123;+CFUN=0" << 9 << QByteArray("AT\r\n");
        QTest::newRow("CR in slot 1") << "slot 1" << "8*04#0674#31000100\r1" << 0 << QByteArray("AT\r\n");
    }
    void nothingEndsAnArgument()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QByteArray, sent);
        setUpGate(13);
        model().isModel9 = true;
        if (control.startsWith(QLatin1String("slot ")))
            f->engine.gateParams().slot(control.mid(5).toInt()) = text;
        else
            controls().setText(control, text);
        const QList<QByteArray> commands = runChain();
        QCOMPARE(commands.at(index), sent);
        QCOMPARE(commands.size(), 13 + kEventSteps.size() + 2);
        const bool leftOut = sent == "AT\r\n";
        QCOMPARE(f->window.monitor.filter(QLatin1String("not sent")).size(), leftOut ? 1 : 0);
        QCOMPARE(f->window.errors.size(), leftOut ? 1 : 0);
        QCOMPARE(f->window.okVisible, !leftOut);
        QVERIFY(!f->engine.gateWrite().running());
    }

    // Save: the slots the gate uses are encoded from the controls first,
    // and only an idle engine with a port starts.
    void saveStartsFromTheControls()
    {
        setUpGate(8);
        controls().setText(QStringLiteral("Pass"), QStringLiteral("1234"));
        f->engine.gateWrite().saveToGate();
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT\r\n"});
        QVERIFY(f->engine.gateWrite().paramWrite());
        QVERIFY(!f->state().idle);
        QCOMPARE(f->window.progressMaximum, 45);
        QVERIFY(f->window.progressVisible);
        QVERIFY(f->engine.gateParams().slot(1).startsWith(QLatin1String("8*04#1234#8")));
        QCOMPARE(f->engine.gateParams().slot(10), QStringLiteral("0603")); // beyond the eight: as it was

        f->link.clearSent();
        f->engine.gateWrite().saveToGate(); // running: not idle
        QVERIFY(f->link.sent().isEmpty());
    }

    void saveWithoutPortDoesNothing()
    {
        setUpGate(13);
        f->link.close();
        f->link.setComNumber(0);
        f->engine.gateWrite().saveToGate();
        QVERIFY(f->link.sent().isEmpty());
        QVERIFY(!f->engine.gateWrite().running());
    }

    // Tester mode ends the program after a write: the sound, a second's
    // pause and the end, with the port released first and nothing sent
    // after it.
    void testerModeEndsTheProgram()
    {
        options.testerMode = true;
        setUpGate(14);
        runChain();
        QCOMPARE(f->view.events, (QStringList{QStringLiteral("sound"), QStringLiteral("end")}));
        QVERIFY(f->engine.released());
        QVERIFY(!f->link.isOpen());
        QCOMPARE(f->clock.waits().last(), 1000);
        f->link.clearSent();
        f->engine.pollTick();
        f->engine.gateWrite().saveToGate();
        QVERIFY(f->link.sent().isEmpty());
    }
};

QTEST_MAIN(GateWriteChainTest)
#include "tst_gatewritechain.moc"
