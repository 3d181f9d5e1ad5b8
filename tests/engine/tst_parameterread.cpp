// The reading side of the gate parameters on a fake link: the store step
// with its password check, the Load button, the reads queued from the event
// monitor listing, the load check and the tester-mode write.
#include "app/StartOptions.h"
#include "gateparams/GateParamCodec.h"
#include "gateparams/GateWriteChain.h"
#include "gateparams/ParameterRead.h"
#include "phonebook/PhoneBookTransfer.h"
#include "support/GateEngineFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char *const kTransferButtons[] = {"SetToGate", "SetToGate1", "LoadFromGate", "LoadFromGate1", "LoadPHONE",
                                        "SavePhone"};

QByteArray row(int index, const QByteArray &number, int n)
{
    return "+CPBR: " + QByteArray::number(index) + ",\"" + number + "\",129,\"PARAM" + QByteArray::number(n) + "\"\r";
}

// A gate as the tool writes it: all thirteen entries, empty numbers as "*".
const QByteArray kFullGate[] = {
    "3*10#0674#3100010001", "0003#0000#0674#1#0#2", "****#****#****", "****#****#****", "****#****#****",
    "0#0#0#0#0#0#0#0#2#0", "00#06#00#00#00#00#1", "********************", "********************", "0602123456",
    "********************", "********************", "********************",
};

} // namespace

class ParameterReadTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<GateEngineFixture> f;
    StartOptions options;

    FakeControls &controls() { return f->controls(); }
    GateModel &model() { return f->engine.gateModel(); }

    // Connected to a gate with a SIM of 250 positions, its slot 1 being read.
    void connectTo(const QByteArray &slot1)
    {
        f->state().simSize = 250;
        f->state().idle = false;
        f->feed(row(250, slot1, 1));
    }

private slots:
    void init()
    {
        f = std::make_unique<GateEngineFixture>();
        options = StartOptions();
        f->engine.setOptions(&options);
        controls().setText(QStringLiteral("Pass"), QStringLiteral("0674"));
        for (const char *button : kTransferButtons)
            controls().setEnabled(QString::fromLatin1(button), false);
    }
    void cleanup() { f.reset(); }

    // The first slot sets the window up, checks the password and orders
    // the rest: the event monitors first on the models that have them.
    void firstSlotOrdersTheRest_data()
    {
        QTest::addColumn<QByteArray>("slot1");
        QTest::addColumn<int>("paramCount");
        QTest::addColumn<QByteArray>("pending");
        QTest::newRow("model 3, thirteen entries") << QByteArray("3*10#0674#3100010001") << 13
                                                   << QByteArray("AT+CPBR=238,249");
        QTest::newRow("model 3, eight entries") << QByteArray("3*10#0674#8100010001") << 8
                                                << QByteArray("AT+CPBR=243,249");
        QTest::newRow("model 9, nine entries") << QByteArray("9*02#0674#9100010001") << 9 << QByteArray("AT#EVMONI?");
        QTest::newRow("model 8, fourteen entries") << QByteArray("8*04#0674#4100010001") << 14
                                                   << QByteArray("AT#EVMONI?");
    }
    void firstSlotOrdersTheRest()
    {
        QFETCH(QByteArray, slot1);
        QFETCH(int, paramCount);
        QFETCH(QByteArray, pending);
        connectTo(slot1);
        QCOMPARE(model().paramCount, paramCount);
        QCOMPARE(f->state().pendingCommand, pending);
        QVERIFY(!f->state().idle);
        for (const char *button : kTransferButtons)
            QVERIFY2(controls().enabled(QString::fromLatin1(button)), button);
        QVERIFY(f->window.messages.isEmpty());
        QCOMPARE(f->clock.waits(), QList<int>{100});
    }

    void wrongPasswordStopsTheRead()
    {
        controls().setText(QStringLiteral("Pass"), QStringLiteral("1111"));
        connectTo("8*04#0674#3100010001");
        QCOMPARE(f->window.messages, QStringList{QStringLiteral("Incorrect password")});
        for (const char *button : kTransferButtons)
            QVERIFY2(!controls().enabled(QString::fromLatin1(button)), button);
        QVERIFY(f->state().pendingCommand.isEmpty());
        // The message waits for the handler: the bytes behind the row are read.
        f->feed("OK\r");
        QVERIFY(!f->window.locked);
    }

    void modelTableOnArrival()
    {
        connectTo("7*04#0674#8100010001");
        QCOMPARE(model().numberQuote, QStringLiteral("\""));
        QVERIFY(controls().checked(QStringLiteral("DisableAMR")));
        QVERIFY(!controls().enabled(QStringLiteral("DisableAMR")));
        QVERIFY(!controls().shown(QStringLiteral("CLIP")));
        QCOMPARE(controls().index(QStringLiteral("Dial")), 2);
        QVERIFY(controls().shown(QStringLiteral("TelitEchoSet")));
        QVERIFY(!controls().enabled(QStringLiteral("GroupBox10")));
        // Eight entries: no external line page.
        QVERIFY(controls().hiddenTabs.contains(QStringLiteral("TabSheet9")));
        QVERIFY(!controls().shown(QStringLiteral("CallBack")));
        QVERIFY(!controls().enabled(QStringLiteral("Dial")));
    }

    void slotsFromAFileDoNotSetTheWindowUp()
    {
        f->engine.gateParams().slot(1) = QStringLiteral("7*04#0674#8100010001");
        QVERIFY(f->engine.gateCodec().decode(1));
        QVERIFY(model().isModel7);
        QVERIFY(model().numberQuote.isEmpty());
        QVERIFY(controls().shown(QStringLiteral("CLIP")));
        QCOMPARE(model().paramCount, 0);
    }

    void rowsAreStoredOnlyWithAKnownSimSize()
    {
        f->state().idle = false;
        f->feed(row(0, "8*04#0674#3100010001", 1)); // a SIM of size 0 puts PARAM1 at 0
        QVERIFY(f->engine.gateParams().slot(1).isEmpty());
    }

    // A complete read counts every entry the gate announced; one whose last
    // entry was never written counts one less; both are complete.
    void loadCheck_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("loadError");
        QTest::newRow("all thirteen") << 13 << false;
        QTest::newRow("PARAM13 never written") << 12 << false;
        QTest::newRow("two missing") << 11 << true;
    }
    void loadCheck()
    {
        QFETCH(int, entries);
        QFETCH(bool, loadError);
        connectTo(kFullGate[0]);
        f->feed("OK\r");
        QCOMPARE(f->link.sentCommands().last(), QByteArray("AT+CPBR=238,249\r\n"));
        for (int n = entries; n >= 2; --n)
            f->feed(row(250 - n + 1, kFullGate[n - 1], n));
        QVERIFY(f->state().idle);
        QCOMPARE(f->window.loadErrorVisible, loadError);
        f->feed("OK\r");
        QCOMPARE(f->window.loadErrorVisible, loadError);
        QCOMPARE(model().loadedCount, 0);
        QCOMPARE(controls().text(QStringLiteral("mem1")), QStringLiteral("0602123456"));
    }

    void loadButton_data()
    {
        QTest::addColumn<QByteArray>("slot1");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("thirteen entries") << QByteArray("3*10#0674#3100010001") << QByteArray("AT+CPBR=237,250\r\n");
        QTest::newRow("eight entries") << QByteArray("3*10#0674#8100010001") << QByteArray("AT+CPBR=242,250\r\n");
        QTest::newRow("event monitors first") << QByteArray("8*04#0674#3100010001") << QByteArray("AT#EVMONI?\r\n");
    }
    void loadButton()
    {
        QFETCH(QByteArray, slot1);
        QFETCH(QByteArray, command);
        connectTo(slot1);
        f->state().idle = true;
        f->state().pendingCommand.clear();
        f->link.clearSent();
        f->clock.clear();
        f->window.loadErrorVisible = true;
        f->engine.parameterRead().loadFromGate();
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{command});
        QCOMPARE(f->clock.waits(), QList<int>{1000});
        QCOMPARE(model().loadedCount, 1);
        QVERIFY(!f->window.loadErrorVisible);
        QVERIFY(!f->state().idle);
        QVERIFY(!f->state().centreQueried);
        QCOMPARE(f->window.progressMaximum, 250);
    }

    // A Load while a write runs only stops it; that includes the phone book
    // write queued behind a gate write, which would otherwise start at the
    // next "OK" with the write it belonged to gone.
    void loadWhileBusyOnlyResets()
    {
        connectTo("3*10#0674#3100010001");
        f->engine.gateWrite().begin(true);
        f->link.clearSent();
        f->engine.parameterRead().loadFromGate();
        QVERIFY(f->link.sent().isEmpty());
        QCOMPARE(model().loadedCount, 1);
        QVERIFY(!f->engine.gateWrite().phoneBookAfterParams());
        QVERIFY(!f->engine.operationRunning());
        f->feed("OK\r\n");
        QVERIFY(!f->engine.phoneBook().writing());
    }

    // The listing of the event monitors orders the rest of the read: the
    // last line that orders anything decides.
    void listingOrdersTheRest_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QByteArray>("pending");
        QTest::addColumn<QString>("accessPoint");
        QTest::newRow("CONSUME5") << QList<QByteArray>{"#EVMONI: \"CONSUME5\",0,\"\""}
                                  << QByteArray("AT+CPBR=238,249") << QString();
        QTest::newRow("SMSIN after it") << QList<QByteArray>{"#EVMONI: \"CONSUME5\",0,\"\"", "#EVMONI: \"SMSIN\",0,\"\",0"}
                                        << QByteArray("AT+CGDCONT?") << QString();
        QTest::newRow("access point") << QList<QByteArray>{"+CGDCONT: 1,\"IPV4V6\",\"internet.t-mobile.cz\",\"\",0,0"}
                                      << QByteArray("AT+CPBR=238,249") << QStringLiteral("internet.t-mobile.cz");
    }
    void listingOrdersTheRest()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QByteArray, pending);
        QFETCH(QString, accessPoint);
        connectTo("9*02#0674#3100010001");
        for (const QByteArray &line : lines)
            f->feed(line + '\r');
        QCOMPARE(f->state().pendingCommand, pending);
        QCOMPARE(controls().text(QStringLiteral("CGDCONT")), accessPoint);
    }

    // A gate that announces more entries than its SIM has positions for
    // gets no read of a range that does not exist.
    void entriesBeyondTheSimOrderNothing()
    {
        f->state().simSize = 12;
        f->state().idle = false;
        f->feed(row(12, "3*10#0674#3100010001", 1)); // 13 entries on 12 positions
        QVERIFY(f->state().pendingCommand.isEmpty());
        f->state().idle = true;
        f->link.clearSent();
        f->engine.parameterRead().loadFromGate();
        QVERIFY(f->link.sent().isEmpty());
        // A write of its entries writes those the SIM has positions for.
        f->engine.gateWrite().begin(false);
        for (int ok = 0; ok < 60 && f->engine.gateWrite().running(); ++ok)
            f->feed("OK\r\n");
        QVERIFY(f->link.sentCommands().contains("AT+CPBW=1,********************,,\"PARAM12\"\r\n"));
        QVERIFY(!f->link.allSent().contains("AT+CPBW=0,") && !f->link.allSent().contains("AT+CPBW=-"));
        QCOMPARE(f->window.monitor.filter(QLatin1String("no position for PARAM13")).size(), 1);
    }

    void listingWhileIdleOrdersNothing()
    {
        f->state().simSize = 250;
        f->state().idle = true;
        f->feed("#EVMONI: \"CONSUME5\",0,\"\"\r");
        QVERIFY(f->state().pendingCommand.isEmpty());
    }

    void reloadReadsSlotOneAgain()
    {
        connectTo("3*10#0674#3100010001");
        f->state().operatorName = "\"T-Mobile\"";
        f->link.clearSent();
        f->engine.parameterRead().reload();
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT+CSQ\r\n"});
        QCOMPARE(f->state().simSize, 0);
        QVERIFY(f->state().operatorName.isEmpty());
    }

    // In tester mode the second slot replaces the record by "test.par" and
    // writes it to the gate half a second later.
    void testerModeWritesTheTesterFile()
    {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QFile file(QStringLiteral("test.par"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("3*10#4321#8100010001\r\n0003#0000#0674#1#0#1\r\n****#****#****\r\n****#****#****\r\n"
                   "****#****#****\r\n0#0#0#0#0#0#0#0#1#0\r\n00#06#00#00#00#00#1\r\n");
        file.close();
        options.testerMode = true;

        connectTo("3*10#0674#8100010001");
        f->clock.clear();
        f->link.clearSent();
        f->feed(row(249, "0003#0000#0674#1#0#2", 2));
        QDir::setCurrent(previous);

        QCOMPARE(f->engine.gateParams().slot(1), QStringLiteral("3*10#4321#8100010001"));
        QCOMPARE(f->engine.gateParams().slot(3), QStringLiteral("****#****#****"));
        QCOMPARE(f->clock.waits(), QList<int>{500});
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT\r\n"});
        QVERIFY(f->engine.gateWrite().paramWrite());
        f->feed("OK\r");
        QCOMPARE(f->link.sentCommands().last(), QByteArray("AT+CPBW=250,3*10#4321#8100010001,,\"PARAM1\"\r\n"));
    }

    // A tester's file that is missing, empty or damaged would write the
    // built-in defaults to every gate: the write does not start, the user is
    // told why, and the record keeps what was read from the gate.
    void unusableTesterFileWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("file"); // "-": no file at all
        QTest::addColumn<QString>("reason");
        const QByteArray tail = "****#****#****\r\n****#****#****\r\n****#****#****\r\n0#0#0#0#0#0#0#0#1#0\r\n"
                                "00#06#00#00#00#00#1\r\n";
        QTest::newRow("missing") << QByteArray("-") << "";
        QTest::newRow("empty") << QByteArray() << "empty";
        QTest::newRow("two lines only") << QByteArray("3*10#4321#8100010001\r\n0003#0000#0674#1#0#1\r\n") << "line 3";
        QTest::newRow("slot 2 too short") << "3*10#4321#8100010001\r\n0003#0000#0674#1#0\r\n" + tail << "line 2";
        QTest::newRow("letter in a number")
            << "3*10#4321#8100010001\r\n0003#0000#0674#x#0#1\r\n" + tail << "not a number";
    }
    void unusableTesterFileWritesNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        if (file != "-") {
            QFile tester(QStringLiteral("test.par"));
            QVERIFY(tester.open(QIODevice::WriteOnly));
            tester.write(file);
        }
        options.testerMode = true;
        connectTo("3*10#0674#8100010001");
        f->link.clearSent();
        f->feed(row(249, "0003#0000#0674#1#0#2", 2));
        QDir::setCurrent(previous);
        QVERIFY(f->link.sent().isEmpty());
        QVERIFY(!f->engine.gateWrite().running());
        QVERIFY(!f->window.errors.isEmpty());
        QVERIFY2(f->window.errors.last().contains(QLatin1String("test.par"))
                     && f->window.errors.last().contains(reason),
                 qPrintable(f->window.errors.last()));
        if (reason != QLatin1String("not a number"))
            QCOMPARE(f->engine.gateParams().slot(2), QStringLiteral("0003#0000#0674#1#0#2"));
    }
};

QTEST_MAIN(ParameterReadTest)
#include "tst_parameterread.moc"
