// The engine on a fake link, virtual time and a recording window: the bytes
// it sends, their order, the waits between them and what it shows.
#include "gateparams/GateWriteChain.h"
#include "phonebook/PhoneBookTransfer.h"
#include "engine/Operation.h"
#include "sms/SmsTransfer.h"
#include "support/EngineFixture.h"

#include <QTest>

using Colour = EngineWindow::GaugeColour;
// Drives the GateSession engine through an EngineFixture made of a fake serial link, a recording
// clock and a recording window, feeding it raw reply bytes and checking the commands it sends, the
// waits before them, and what the window shows. Tests put the engine into a phase by setting
// EngineState and gate model fields directly, then feed replies such as "OK", "+CSQ:" or "ERROR"
// and read back sentCommands, clock waits, monitor lines and window flags. Each slot gets a fresh
// fixture, so nothing carries over between tests. The GaugeColour metatype declaration is what
// lets QFETCH carry the colour column.
Q_DECLARE_METATYPE(EngineWindow::GaugeColour)

class AtEngineTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EngineFixture> f;
    // These accessors dereference f, so they are only valid between init and cleanup, while a
    // fixture exists.
    GateSession &engine() { return f->engine; }
    EngineState &state() { return f->state(); }
    RecordingEngineWindow &window() { return f->window; }
    QStringList monitor() { return f->window.monitor; }

    // A phone book write on a SIM of 14 positions with 10 PARAM entries (a
    // user area of 4) for a list of three rows.
    void startPhoneBookWrite()
    {
        // With 14 positions and 10 PARAM entries, the three rows fill positions 1 to 3 and
        // position 4 is erased. The read-back then covers 1 to 5, which is 14 − 10 + 1, as
        // phoneBookWriteBytes shows.
        state().simSize = 14;
        engine().gateModel().paramCount = 10;
        f->phoneBook.lines = {QStringLiteral("Anna=111"), QStringLiteral("Bob=222"), QStringLiteral("Cyril=333")};
        // This only starts the operation: the first row goes out on the next "OK" the test feeds,
        // which is why every caller feeds one first.
        engine().phoneBook().beginWriting();
    }

private slots:
    // Every slot gets a new fixture, so link, clock, state and window start empty each time.
    void init() { f = std::make_unique<EngineFixture>(); }
    void cleanup() { f.reset(); }

    void lineAssembly()
    {
        // A pending command waits for the next "OK". Here it goes out after a 500 ms wait and the
        // slot is cleared. The leading CRLF logs as an empty monitor line before "OK".
        state().pendingCommand = "AT+COPS?";
        f->link.feed("\r\nOK\r\n");
        QCOMPARE(monitor(), (QStringList{QString(), QStringLiteral("OK")}));
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT+COPS?\r\n"});
        QCOMPARE(f->clock.waits(), QList<int>{500});
        QVERIFY(state().pendingCommand.isEmpty());
    }

    void controlBytesNeverReachTheLine()
    {
        // Every control byte from 1 to 31 except 13 goes in, because CR would end the line. Only
        // "A" and byte 200 remain in rxLine, so bytes above 127 pass while control bytes are
        // dropped.
        QByteArray bytes;
        for (int c = 1; c <= 31; ++c) {
            if (c != 13)
                bytes.append(char(c));
        }
        bytes.append("A");
        bytes.append(char(200));
        f->link.feed(bytes);
        QCOMPARE(state().rxLine, QByteArray("A") + char(200));
    }

    // A step that discards received bytes inside the handler leaves the rest
    // of the announced count unread; reading on must not break the line.
    void discardInsideTheHandlerIsHarmless()
    {
        // The fake link discards the rest of the input after three reads, so only "+CS" is
        // assembled and no error is raised. The second feed continues the same line, and the
        // joined "+CSQ: 20,99" sets the level to 20.
        f->link.discardAfterReads = 3;
        f->link.feed("+CSQ: 20,99\r");
        QCOMPARE(state().rxLine, QByteArray("+CS"));
        QVERIFY(window().errors.isEmpty());
        f->link.feed("Q: 20,99\r");
        QCOMPARE(state().signalLevel, 20);
    }

    void promptLineIsLoggedAtTheNextCr()
    {
        // The "> " prompt has no CR of its own, so it stays in rxLine unlogged until a CR arrives.
        f->link.feed("> ");
        QCOMPARE(state().rxLine, QByteArray("> "));
        f->link.feed("\r");
        QCOMPARE(monitor(), QStringList{QStringLiteral("> ")});
    }

    void overlongLineIsDroppedAndLogged()
    {
        // Ten more bytes than the limit arrive with no CR. The buffer stays capped, and the later
        // CR produces a single "longer than" notice instead of a second, empty line.
        f->link.feed(QByteArray(AtEngine::MaxLineLength + 10, 'x'));
        QVERIFY(state().rxLine.size() <= AtEngine::MaxLineLength);
        f->link.feed("\r\nOK\r\n");
        const QStringList lines = monitor();
        // The CR that ends the dropped line ends nothing else.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.first().contains(QLatin1String("longer than")));
        QCOMPARE(lines.last(), QStringLiteral("OK"));
    }

    void linesGoToTheGsmMonitorWhileAScanRuns()
    {
        // While the window reports a signal scan, lines go to the GSM monitor instead of the main
        // monitor.
        window().signalScan = true;
        f->link.feed("+CSQ: 20,99\r\n");
        QVERIFY(monitor().isEmpty());
        QCOMPARE(window().gsmMonitor, QStringList{QStringLiteral("+CSQ: 20,99")});
    }

    void signalGauge_data()
    {
        // Bands checked: 14 is red, 15 to 21 aqua, 22 to 31 lime, and 99 is red. 99 is the value
        // +CSQ uses for an unknown level.
        QTest::addColumn<int>("level");
        QTest::addColumn<Colour>("colour");
        QTest::newRow("14 red") << 14 << Colour::Red;
        QTest::newRow("15 aqua") << 15 << Colour::Aqua;
        QTest::newRow("21 aqua") << 21 << Colour::Aqua;
        QTest::newRow("22 lime") << 22 << Colour::Lime;
        QTest::newRow("31 lime") << 31 << Colour::Lime;
        QTest::newRow("99 red") << 99 << Colour::Red;
    }
    void signalGauge()
    {
        QFETCH(int, level);
        QFETCH(Colour, colour);
        // The window starts locked so the test can show that a signal reply unlocks it and clears
        // the waiting flag.
        window().locked = true;
        f->link.feed("+CSQ: " + QByteArray::number(level) + ",99\r");
        QCOMPARE(window().gaugeColour, colour);
        QCOMPARE(window().gaugeLevel, level);
        QCOMPARE(state().signalLevel, level);
        QVERIFY(!window().locked);
        QVERIFY(!window().waiting);
        // No operator known yet: it is asked for next.
        QCOMPARE(state().pendingCommand, QByteArray("AT+COPS?"));
        QVERIFY(!state().idle);
    }

    void signalReplyQueuesTheNextQuery_data()
    {
        // The rows show what follows a signal reply. An unknown operator asks AT+COPS? after 100
        // ms. A scan repeats AT+CSQ after 1000 ms. A model 8 gate without a scan asks for the
        // voltage but stays idle. Otherwise nothing is queued and nothing waited.
        QTest::addColumn<QByteArray>("operatorName");
        QTest::addColumn<bool>("scan");
        QTest::addColumn<bool>("model8");
        QTest::addColumn<QByteArray>("pending");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<int>("wait");
        QTest::newRow("operator unknown") << QByteArray() << true << true << QByteArray("AT+COPS?") << false << 100;
        QTest::newRow("signal scan") << QByteArray("\"X\"") << true << true << QByteArray("AT+CSQ") << false << 1000;
        QTest::newRow("voltage model") << QByteArray("\"X\"") << false << true << QByteArray("AT#ADC=1,2") << true << 100;
        QTest::newRow("nothing to ask") << QByteArray("\"X\"") << false << false << QByteArray() << true << 0;
    }
    void signalReplyQueuesTheNextQuery()
    {
        QFETCH(QByteArray, operatorName);
        QFETCH(bool, scan);
        QFETCH(bool, model8);
        QFETCH(QByteArray, pending);
        QFETCH(bool, idle);
        QFETCH(int, wait);
        state().operatorName = operatorName;
        // The run-up has read the SIM size and the first parameter entry.
        state().simSize = 250;
        engine().gateModel().paramCount = 13;
        state().signalScan = scan;
        engine().gateModel().isModel8 = model8;
        f->link.feed("+CSQ: 20,99\r");
        QCOMPARE(state().pendingCommand, pending);
        QCOMPARE(state().idle, idle);
        QCOMPARE(f->clock.waits(), wait ? QList<int>{wait} : QList<int>{});
    }

    // A run-up step whose reply was lost (an "ERROR", a RING taking its
    // place, a hang-up) is asked for again at the next signal replies, a
    // few times, before the status chain goes on as usual.
    void signalReplyContinuesAnUnfinishedRunUp()
    {
        // With the operator known but the SIM size still 0, the reply asks for the size range.
        // Once the size is 250, each later reply asks for PARAM1 at position 250 again, until the
        // repeat limit is used up.
        state().operatorName = "\"X\"";
        f->link.feed("+CSQ: 20,99\r");
        QCOMPARE(state().pendingCommand, QByteArray("AT+CPBR=?"));
        QVERIFY(!state().idle);
        state().simSize = 250;
        for (int repeat = 2; repeat <= AtEngine::MaxRunUpRepeats; ++repeat) {
            f->link.feed("+CSQ: 20,99\r");
            QCOMPARE(state().pendingCommand, QByteArray("AT+CPBR=250"));
        }
        // Past the limit, the next signal reply queues nothing and the engine turns idle, so a
        // gate that never answers the step cannot hold the status chain forever.
        state().pendingCommand.clear();
        f->link.feed("+CSQ: 20,99\r");
        QVERIFY(state().pendingCommand.isEmpty());
        QVERIFY(state().idle);
        // A new run-up (the operator forgotten) may ask again.
        state().operatorName.clear();
        f->link.feed("+CSQ: 20,99\r");
        state().operatorName = "\"X\"";
        f->link.feed("+CSQ: 20,99\r");
        QCOMPARE(state().pendingCommand, QByteArray("AT+CPBR=250"));
    }

    void operatorPanel_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("panel");
        // A plain name is shown in quotes. "AMENA" and the numeric code "21403" are both shown as
        // ORANGE. After any operator reply the SIM size range is asked next.
        QTest::newRow("named") << QByteArray("+COPS: 0,0,\"Vodafone CZ\"") << QStringLiteral("Operator: \"Vodafone CZ\"");
        QTest::newRow("AMENA") << QByteArray("+COPS: 0,0,\"AMENA\"") << QStringLiteral("Operator: ORANGE");
        QTest::newRow("21403") << QByteArray("+COPS: 0,2,\"21403\"") << QStringLiteral("Operator: ORANGE");
    }
    void operatorPanel()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, panel);
        f->link.feed(line + "\r");
        QCOMPARE(window().panels.value(1), panel);
        QCOMPARE(state().pendingCommand, QByteArray("AT+CPBR=?"));
        QVERIFY(!state().idle);
    }

    void simSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("pending");
        // The PARAM1 read goes to the last position, so size 11 asks AT+CPBR=11 and 250 asks
        // AT+CPBR=250, while 10 queues nothing.
        QTest::newRow("10 queues nothing") << 10 << QByteArray();
        QTest::newRow("11 reads PARAM1") << 11 << QByteArray("AT+CPBR=11");
        QTest::newRow("250 reads PARAM1") << 250 << QByteArray("AT+CPBR=250");
    }
    void simSize()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, pending);
        f->link.feed("+CPBR: (1-" + QByteArray::number(size) + "),40,18\r");
        QCOMPARE(state().simSize, size);
        QCOMPARE(window().panels.value(3), QStringLiteral("SIM: %1").arg(size));
        QCOMPARE(state().pendingCommand, pending);
    }

    void simSizeIsTakenOnlyOnce()
    {
        // The size is only taken while it is 0. A second range reply neither changes it nor queues
        // a read.
        f->link.feed("+CPBR: (1-250),40,18\r");
        state().pendingCommand.clear();
        f->link.feed("+CPBR: (1-100),40,18\r");
        QCOMPARE(state().simSize, 250);
        QVERIFY(state().pendingCommand.isEmpty());
        // Cleared (as the Reload button does), the next reply is taken again.
        state().simSize = 0;
        f->link.feed("+CPBR: (1-100),40,18\r");
        QCOMPARE(state().simSize, 100);
        QCOMPARE(state().pendingCommand, QByteArray("AT+CPBR=100"));
    }

    void smsCentrePanel()
    {
        f->link.feed("+CSCA: \"+420603052000\",145\r");
        QCOMPARE(window().panels.value(2), QStringLiteral("SMS centrum: +420603052000"));
    }

    void boardVoltage_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("tabEnabled");
        QTest::addColumn<QString>("shown");
        // The value is in hundredths of a volt and shown with two integer digits: 500 becomes
        // 05.00V. The voltage tab is enabled for 1234 but not for 500 or 2000.
        QTest::newRow("1234") << QByteArray("1234") << true << QStringLiteral("Voltage on board: 12.34V");
        QTest::newRow("500") << QByteArray("500") << false << QStringLiteral("Voltage on board: 05.00V");
        QTest::newRow("2000") << QByteArray("2000") << false << QStringLiteral("Voltage on board: 20.00V");
    }
    void boardVoltage()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, tabEnabled);
        QFETCH(QString, shown);
        f->link.feed("#ADC: " + value + "\r");
        QCOMPARE(window().voltagePageEnabled, tabEnabled);
        QCOMPARE(window().voltageCaption, shown);
    }

    void numbersThatAreNotNumbersAreDropped_data()
    {
        QTest::addColumn<QByteArray>("line");
        // Each row breaks a number differently: a missing delimiter, letters, a value past int, a
        // negative value, or a size of 2147483647 that no SIM has.
        QTest::newRow("+CSQ without comma") << QByteArray("+CSQ: 17");
        QTest::newRow("range without bracket") << QByteArray("+CPBR: (1-250");
        QTest::newRow("#ADC letters") << QByteArray("#ADC: high");
        QTest::newRow("+CSQ beyond int") << QByteArray("+CSQ: 2147483648,99");
        QTest::newRow("+CSQ negative") << QByteArray("+CSQ: -3,99");
        QTest::newRow("size negative") << QByteArray("+CPBR: (1--2147483648)");
        QTest::newRow("size no SIM has") << QByteArray("+CPBR: (1-2147483647)");
        QTest::newRow("#ADC negative") << QByteArray("#ADC: -12");
    }
    void numbersThatAreNotNumbersAreDropped()
    {
        QFETCH(QByteArray, line);
        // After a rejected line, size and level stay 0, rxLine is emptied, "[ignored reply" is
        // logged, and the pending command still goes out on the next "OK".
        state().pendingCommand = "AT+COPS?";
        f->link.feed(line + "\r");
        QCOMPARE(state().simSize, 0);
        QCOMPARE(state().signalLevel, 0);
        QVERIFY(state().rxLine.isEmpty());
        QVERIFY(monitor().last().startsWith(QLatin1String("[ignored reply")));
        // The engine carries on.
        f->link.feed("OK\r");
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT+COPS?\r\n"});
    }

    // A module that restarted echoes every command again. The echo is not
    // data: the echo of a read is no phone book row. "ATE0" goes out again
    // at the first "OK" that finds nothing running; its own echo asks for
    // no other.
    void echoIsNoDataAndEndsWithAnotherAte0()
    {
        // Known size, PARAM count and idle state let loadClick start a read of the user area, 1 to
        // 237, which is 250 − 13.
        state().simSize = 250;
        engine().gateModel().paramCount = 13;
        state().idle = true;
        engine().phoneBook().loadClick();
        f->link.clearSent();
        // The echo of the read command arrives before its row. Only the "Ann" row reaches the
        // list. The closing "OK" sends ATE0 and then the not-yet-asked centre query.
        f->link.feed("AT+CPBR=1,237\r\r\n+CPBR: 1,\"123\",129,\"Ann\"\r\n\r\nOK\r\n");
        QCOMPARE(f->phoneBook.lines, QStringList{QStringLiteral("Ann=123")});
        QCOMPARE(f->link.sentCommands(), (QList<QByteArray>{"ATE0\r\n", "AT+CSCA?\r\n"}));
        f->link.clearSent();
        // The echo of ATE0 plus its "OK" sends nothing, so echo handling cannot loop.
        f->link.feed("ATE0\r\r\nOK\r\n");
        QVERIFY(f->link.sent().isEmpty());
    }

    // The lines of a module's start-up mean its echo is on again.
    void startupLinesEndWithAnotherAte0_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("+CFUN: 1") << QByteArray("+CFUN: 1");
        QTest::newRow("+CPIN: READY") << QByteArray("+CPIN: READY");
        QTest::newRow("RDY") << QByteArray("RDY");
        QTest::newRow("^SYSSTART") << QByteArray("^SYSSTART");
    }
    void startupLinesEndWithAnotherAte0()
    {
        QFETCH(QByteArray, line);
        // A start-up line sends nothing by itself. It arms ATE0, which goes out at the next "OK".
        f->link.feed("\r\n" + line + "\r\n");
        QVERIFY(f->link.sent().isEmpty());
        f->link.feed("\r\nOK\r\n");
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"ATE0\r\n"});
    }

    // While an operation runs the echo is passed over, and the operation
    // goes on exactly as without it; "ATE0" waits for the operation's end.
    void echoDuringAnOperationWaitsForItsEnd()
    {
        startPhoneBookWrite();
        f->link.feed("OK\r\n");
        // The first "OK" of the write sends position 1. Its echo and the following "OK" move on to
        // position 2, with no ATE0 slipped in between.
        QCOMPARE(f->link.sentCommands().last(), QByteArray("AT+CPBW=1,111,,\"Anna\"\r\n"));
        f->link.feed("AT+CPBW=1,111,,\"Anna\"\r\r\nOK\r\n");
        QCOMPARE(f->link.sentCommands().last(), QByteArray("AT+CPBW=2,222,,\"Bob\"\r\n"));
        QVERIFY(!f->link.sentCommands().contains("ATE0\r\n"));
        // The remaining "OK"s cover row 3, the erase of position 4 and the read-back. The single
        // ATE0 goes out once the write is over.
        for (int i = 0; i < 4; ++i)
            f->link.feed("OK\r\n");
        QVERIFY(!engine().operationRunning());
        QCOMPARE(f->link.sentCommands().count("ATE0\r\n"), 1);
    }

    void passiveModeOnlyListens()
    {
        // Passive mode stops the poll timer. An "OK" is logged but the pending command is kept and
        // nothing is sent.
        window().active = false;
        engine().modeChanged();
        QVERIFY(!engine().timer1()->isActive());
        state().pendingCommand = "AT+COPS?";
        f->link.feed("OK\r");
        QCOMPARE(monitor(), (QStringList{QStringLiteral("OK"), QString()}));
        QVERIFY(f->link.sent().isEmpty());
        QCOMPARE(state().pendingCommand, QByteArray("AT+COPS?"));
    }

    void modeSwitch_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("model8");
        QTest::addColumn<bool>("polling");
        QTest::addColumn<bool>("baudBoxShown");
        QTest::newRow("active") << 0 << true << true << false;
        QTest::newRow("passive, model 8") << 1 << true << false << true;
        QTest::newRow("passive, other model") << 1 << false << false << false;
    }
    void modeSwitch()
    {
        QFETCH(int, mode);
        QFETCH(bool, model8);
        QFETCH(bool, polling);
        QFETCH(bool, baudBoxShown);
        // The link starts fast so the test shows that every mode switch returns it to the default
        // rate and ticks the 19200 box. The rate box is shown only for passive mode on a model 8.
        f->link.setBaudRate(SerialLink::FastBaudRate);
        engine().gateModel().isModel8 = model8;
        window().active = mode == 0;
        engine().modeChanged();
        QCOMPARE(engine().timer1()->isActive(), polling);
        if (polling)
            QCOMPARE(engine().timer1()->interval(), AtEngine::PollInterval);
        QCOMPARE(f->link.baudRate(), SerialLink::DefaultBaudRate);
        QVERIFY(window().baud19200Checked);
        QCOMPARE(window().baudGroupVisible, baudBoxShown);
    }

    void ringIsHungUpUnlessItIsAnEventMonitorLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("pending");
        // A plain RING in active mode queues ATH. An event monitor line that mentions RING queues
        // nothing. In passive mode even a RING is only heard.
        QTest::newRow("RING") << QByteArray("RING") << 0 << QByteArray("ATH");
        QTest::newRow("event monitor") << QByteArray("#EVMONI: \"RING\",1,6") << 0 << QByteArray();
        QTest::newRow("passive") << QByteArray("RING") << 1 << QByteArray();
    }
    void ringIsHungUpUnlessItIsAnEventMonitorLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, mode);
        QFETCH(QByteArray, pending);
        window().active = mode == 0;
        f->link.feed(line + "\r");
        QCOMPARE(state().pendingCommand, pending);
    }

    void okSendsPendingThenCentreQuery()
    {
        state().pendingCommand = "AT+CPBR=?";
        state().centreQueried = false;
        f->link.feed("OK\r");
        const auto &sent = f->link.sent();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].bytes, QByteArray("AT+CPBR=?\r\n"));
        // The "at" fields are fake-clock times. The pending command goes at 500 ms and the centre
        // query 100 ms later. After that centreQueried is set, so a second "OK" sends nothing
        // more.
        QCOMPARE(sent[0].at, 500);
        QCOMPARE(sent[1].bytes, QByteArray("AT+CSCA?\r\n"));
        QCOMPARE(sent[1].at, 600);
        QVERIFY(state().centreQueried);
        f->link.feed("OK\r");
        QCOMPARE(f->link.sent().size(), 2);
    }

    void okWithNoOperationUnlocksAndChecksTheLoad_data()
    {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("paramCount");
        QTest::addColumn<bool>("loadError");
        // Rows for the load check: 12 or 13 of 13 entries pass, 11 of 13 shows the load error, a
        // gate with 8 entries is exempt even at 3, and a count of 1 counts as nothing loaded.
        // Counts above 1 are reset to 0 by the "OK".
        QTest::newRow("last entry never written") << 12 << 13 << false;
        QTest::newRow("every entry") << 13 << 13 << false;
        QTest::newRow("one missing") << 11 << 13 << true;
        QTest::newRow("eight is exempt") << 3 << 8 << false;
        QTest::newRow("nothing loaded yet") << 1 << 13 << false;
    }
    void okWithNoOperationUnlocksAndChecksTheLoad()
    {
        QFETCH(int, loaded);
        QFETCH(int, paramCount);
        QFETCH(bool, loadError);
        window().locked = true;
        window().progressVisible = true;
        window().okVisible = true;
        engine().gateModel().loadedCount = loaded;
        engine().gateModel().paramCount = paramCount;
        f->link.feed("OK\r");
        QVERIFY(!window().locked);
        QVERIFY(!window().progressVisible);
        QVERIFY(!window().okVisible);
        QCOMPARE(window().loadErrorVisible, loadError);
        QCOMPARE(engine().gateModel().loadedCount, loaded > 1 ? 0 : loaded);
    }

    void errorLightsTheLedRedAndAnswersWithAt()
    {
        // An error reply lights the LED red and sends a bare "AT" after 200 ms. The next LED tick
        // hides the LED again.
        f->link.feed("+CME ERROR: 21\r");
        QVERIFY(window().ledVisible);
        QCOMPARE(window().ledColour, EngineWindow::LedColour::Red);
        QCOMPARE(f->clock.waits(), QList<int>{200});
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT\r\n"});
        engine().ledTick();
        QVERIFY(!window().ledVisible);
    }

    void errorEndsTheSmsDeleteRun()
    {
        // A delete run that has reached index 2.
        f->engine.sms().beginDeleting(false);
        f->link.feed("OK\r");
        state().idle = true;
        f->link.feed("ERROR\r");
        QVERIFY(!f->engine.sms().running());
        QVERIFY(!state().idle);
        QVERIFY(f->sms.numbers.join(QString()).isEmpty());
        QCOMPARE(f->link.sentCommands(),
                 (QList<QByteArray>{"AT+CMGD=2\r\n", "AT\r\n", "AT+CMGL=ALL\r\n"}));
    }

    void silentTickPollsOrRetries_data()
    {
        QTest::addColumn<bool>("idle");
        QTest::addColumn<int>("step");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("stepAfter");
        // When idle, or busy at step 0, a silent tick polls with AT+CSQ. A busy tick at step 7
        // sends one "AT" and sets the step back to 0. Every tick counts one more silent tick.
        QTest::newRow("idle polls") << true << 0 << QByteArray("AT+CSQ\r\n") << 0;
        QTest::newRow("busy at step 0 polls") << false << 0 << QByteArray("AT+CSQ\r\n") << 0;
        QTest::newRow("what is left of a read winds down") << false << 7 << QByteArray("AT\r\n") << 0;
    }
    void silentTickPollsOrRetries()
    {
        QFETCH(bool, idle);
        QFETCH(int, step);
        QFETCH(QByteArray, sent);
        QFETCH(int, stepAfter);
        state().idle = idle;
        state().stepCounter = step;
        engine().pollTick();
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{sent});
        QCOMPARE(state().stepCounter, stepAfter);
        QCOMPARE(state().silentTicks, 1);
    }

    void modelThreeCellScanTakesTheTick()
    {
        // On a model 3 with the GSM scan on, the tick sends AT#MONI instead of the poll, and no
        // question is asked even at 21 silent ticks.
        engine().gateModel().isModel3 = true;
        window().gsmScan = true;
        state().silentTicks = 20;
        engine().pollTick();
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT#MONI\r\n"});
        QVERIFY(window().questions.isEmpty());
        QCOMPARE(state().silentTicks, 21);
    }

    // The module stops answering in the middle of a write: the step is
    // tried again on a few silent ticks, then the write is given up and
    // reported, with nothing claimed as done.
    void silentModuleIsGivenUpMidOperation()
    {
        // Two "OK"s send positions 1 and 2. The silent ticks that follow each send one of the
        // expected commands, and the write is still running with no error.
        startPhoneBookWrite();
        window().locked = true;
        window().progressVisible = true;
        f->link.feed("OK\r");
        f->link.feed("OK\r");
        QCOMPARE(f->link.sentCommands().last(), QByteArray("AT+CPBW=2,222,,\"Bob\"\r\n"));
        f->link.clearSent();
        for (int tick = 1; tick <= Operation::MaxSilentTicks; ++tick)
            engine().pollTick();
        // StepCounter is stepped back on each retry; at 0 the tick polls.
        QCOMPARE(f->link.sentCommands(), (QList<QByteArray>{"AT\r\n", "AT\r\n", "AT+CSQ\r\n"}));
        QVERIFY(engine().phoneBook().writing());
        QVERIFY(window().errors.isEmpty());

        // One tick past the limit gives the write up. The window is unlocked, the progress is
        // hidden, the step is 0, and exactly one error names the phone book write.
        engine().pollTick();
        QCOMPARE(f->link.sentCommands().last(), QByteArray("AT+CSQ\r\n"));
        QVERIFY(!engine().operationRunning());
        QCOMPARE(state().stepCounter, 0);
        QVERIFY(!window().locked);
        QVERIFY(!window().progressVisible);
        QCOMPARE(window().errors.size(), 1);
        QVERIFY(window().errors.first().contains(QLatin1String("writing the phone book")));
    }

    // Answering again resumes the step, and the silence count starts anew
    // with the next step.
    void moduleThatAnswersAgainResumesTheStep()
    {
        startPhoneBookWrite();
        f->link.feed("OK\r");
        f->link.feed("OK\r");
        // Two silent ticks have stepped the counter back, so the "OK" answering the second retry
        // resends position 1, not position 2.
        engine().pollTick();
        engine().pollTick();
        f->link.clearSent();
        f->link.feed("OK\r"); // the "AT" of the second retry
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT+CPBW=1,111,,\"Anna\"\r\n"});
        f->link.feed("OK\r");
        f->link.feed("OK\r");
        // Two more "OK"s and a full run of silent ticks still leave the write running, which shows
        // the count started again after the answer.
        for (int tick = 1; tick <= Operation::MaxSilentTicks; ++tick)
            engine().pollTick();
        QVERIFY(engine().phoneBook().writing());
        QVERIFY(window().errors.isEmpty());
    }

    // A position the SIM refuses is written again; a fourth refusal stops
    // the write and names the position.
    void refusedPositionIsWrittenAgainThenGivenUp()
    {
        startPhoneBookWrite();
        f->link.feed("OK\r");
        f->link.feed("OK\r");
        const QByteArray position2 = "AT+CPBW=2,222,,\"Bob\"\r\n";
        // Each refusal sends "AT" and the next "OK" repeats position 2, for MaxRefusals rounds.
        // One more refusal ends the write, and the only error names position 2.
        for (int refusal = 1; refusal <= PhoneBookTransfer::MaxRefusals; ++refusal) {
            f->link.clearSent();
            f->link.feed("ERROR\r");
            f->link.feed("OK\r");
            QCOMPARE(f->link.sentCommands(), (QList<QByteArray>{"AT\r\n", position2}));
        }
        f->link.clearSent();
        f->link.feed("ERROR\r");
        QVERIFY(!engine().phoneBook().writing());
        QCOMPARE(window().errors.size(), 1);
        QVERIFY(window().errors.first().contains(QLatin1String("position 2")));
        // After the failure the "OK" sends nothing more, and the window is unlocked.
        f->link.feed("OK\r");
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT\r\n"});
        QVERIFY(!window().locked);
    }

    // Refusals are counted afresh by every write: a position that needed
    // three attempts does not make the next write give up at once.
    void refusalsAreCountedPerOperation()
    {
        startPhoneBookWrite();
        f->link.feed("OK\r");
        // The first write reaches its read-back AT+CPBR=1,5 even after a position was refused
        // MaxRefusals times.
        for (int refusal = 1; refusal <= PhoneBookTransfer::MaxRefusals; ++refusal) {
            f->link.feed("ERROR\r");
            f->link.feed("OK\r");
        }
        for (int rest = 0; rest < 5; ++rest)
            f->link.feed("OK\r");
        QVERIFY(!engine().phoneBook().writing());
        QCOMPARE(f->link.sentCommands().last(), QByteArray("AT+CPBR=1,5\r\n"));

        // A second write refused once just retries, without an error, because the refusal count
        // belongs to each operation.
        f->phoneBook.lines = {QStringLiteral("Anna=111")};
        engine().phoneBook().beginWriting();
        f->link.feed("OK\r");
        f->link.clearSent();
        f->link.feed("ERROR\r");
        f->link.feed("OK\r");
        QCOMPARE(f->link.sentCommands(), (QList<QByteArray>{"AT\r\n", "AT+CPBW=1,111,,\"Anna\"\r\n"}));
        QVERIFY(engine().phoneBook().writing());
        QVERIFY(window().errors.isEmpty());
    }

    // The write of the phone book: rows written, the rest of the user area
    // erased, then read back, with the waits between the commands.
    void phoneBookWriteBytes()
    {
        startPhoneBookWrite();
        // numberQuote wraps each number in quotes. The waits are 50 ms per row and 100 ms for the
        // erase and the read-back. The list is emptied and replaceList set, so the read-back
        // refills it.
        engine().gateModel().numberQuote = QStringLiteral("\"");
        for (int step = 0; step < 5; ++step)
            f->link.feed("OK\r");
        QCOMPARE(f->link.sentCommands(),
                 (QList<QByteArray>{"AT+CPBW=1,\"111\",,\"Anna\"\r\n", "AT+CPBW=2,\"222\",,\"Bob\"\r\n",
                                    "AT+CPBW=3,\"333\",,\"Cyril\"\r\n", "AT+CPBW=4\r\n", "AT+CPBR=1,5\r\n"}));
        QCOMPARE(f->clock.waits(), (QList<int>{50, 50, 50, 100, 100}));
        QVERIFY(f->phoneBook.lines.isEmpty());
        QVERIFY(engine().phoneBook().replaceList());
        QCOMPARE(window().monitor.filter(QStringLiteral("write Phone Book pos:")).size(), 5);
    }

    // After the read-back nothing runs, but StepCounter still holds the
    // position: it is wound down with one "AT" before polling resumes,
    // not with one per position.
    void windDownAfterAReadIsShort()
    {
        startPhoneBookWrite();
        state().simSize = 250;
        engine().gateModel().paramCount = 13;
        // With 250 positions and 13 PARAM entries, step 237 is the last user position. The next
        // "OK" sends the read-back AT+CPBR=1,238, which is 250 − 13 + 1.
        state().stepCounter = 237;
        f->link.feed("OK\r");
        QCOMPARE(f->link.sentCommands().last(), QByteArray("AT+CPBR=1,238\r\n"));
        f->link.feed("OK\r");
        f->link.clearSent();
        // The first tick after the read sends a single "AT" to wind the counter down, and the
        // second already polls.
        engine().pollTick();
        engine().pollTick();
        QCOMPARE(f->link.sentCommands(), (QList<QByteArray>{"AT\r\n", "AT+CSQ\r\n"}));
    }

    // The monitor listing queues the rest of a parameter read, but not when
    // it is the read-back at the end of a gate write: there the re-read
    // would answer in the middle of the phone book write that follows.
    void monitorListingQueuesOnlyForAParameterRead_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QByteArray>("pending");
        // In a parameter read, the monitor listing queues the rest of the entries below PARAM1,
        // positions 238 to 249, and the SMSIN line then queues AT+CGDCONT?. During either write,
        // neither line queues anything.
        QTest::newRow("parameter read") << "read" << QByteArray("AT+CPBR=238,249");
        QTest::newRow("gate write") << "gate write" << QByteArray();
        QTest::newRow("phone book write") << "phone book write" << QByteArray();
    }
    void monitorListingQueuesOnlyForAParameterRead()
    {
        QFETCH(QString, running);
        QFETCH(QByteArray, pending);
        state().simSize = 250;
        engine().gateModel().paramCount = 13;
        if (running == QLatin1String("gate write"))
            engine().gateWrite().begin(true);
        else if (running == QLatin1String("phone book write"))
            engine().phoneBook().beginWriting();
        state().idle = false;
        f->link.feed("#EVMONI: \"CONSUME5\",0,\"\"\r");
        QCOMPARE(state().pendingCommand, pending);
        f->link.feed("#EVMONI: \"SMSIN\",0,\"\"\r");
        QCOMPARE(state().pendingCommand, pending.isEmpty() ? QByteArray() : QByteArray("AT+CGDCONT?"));
    }

    // The no-communication question stays the only one while it is open.
    void ticksWhileTheQuestionIsOpenDoNotStack()
    {
        // Silent ticks start at the prompt threshold. whileAsking re-enters pollTick while the
        // question is open, yet there is still one question and one command.
        state().idle = true;
        state().silentTicks = AtEngine::SilentTicksBeforePrompt;
        window().whileAsking = [this] { engine().pollTick(); };
        engine().pollTick();
        QCOMPARE(window().questions.size(), 1);
        QCOMPARE(f->link.sentCommands().size(), 1);
    }

    // Once the port is released nothing more is read or sent, even from
    // the rest of the bytes the handler was given.
    void releasedPortStaysReleased()
    {
        // Releasing the port from inside the monitor callback stops handling of the rest of the
        // same feed, so "OK" is never logged. Later ticks and feeds send nothing, and the open
        // count of 1 shows the port is never reopened.
        window().onMonitorLine = [this](const QString &line) {
            if (line == QLatin1String("B"))
                engine().engine().releasePort();
        };
        state().pendingCommand = "AT+COPS?";
        f->link.feed("A\rB\rOK\r");
        QCOMPARE(window().monitor, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QVERIFY(!f->link.isOpen());
        engine().pollTick();
        f->link.feed("OK\r");
        QVERIFY(f->link.sent().isEmpty());
        QVERIFY(!f->link.isOpen());
        QCOMPARE(f->link.opens, 1);
    }

    void eleventhSilentTickOffersAnotherPort_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("portAfter");
        QTest::newRow("no") << false << 0 << 1;
        QTest::newRow("yes, COM4 chosen") << true << 4 << 4;
    }
    void eleventhSilentTickOffersAnotherPort()
    {
        QFETCH(bool, yes);
        QFETCH(int, chosen);
        QFETCH(int, portAfter);
        // remembered starts at 1 to match COM1, so the "no" row expects it unchanged.
        int remembered = 1;
        connect(&engine(), &GateSession::portNumberChanged, this, [&remembered](int number) { remembered = number; });
        f->link.chooser = [chosen] { return chosen; };
        state().operatorName = "\"X\"";
        state().idle = true;
        window().answerYes = yes;
        // Ten silent ticks raise no question. The eleventh sends its poll, asks with the port
        // name, resets the silence, and forgets the operator so a new run-up follows. A "yes"
        // switches to the chooser's port and reports it through portNumberChanged.
        for (int tick = 1; tick <= 10; ++tick)
            engine().pollTick();
        QVERIFY(window().questions.isEmpty());
        engine().pollTick();
        QCOMPARE(f->link.sentCommands().size(), 11);
        QCOMPARE(window().questions, QStringList{QStringLiteral("COM1|No communication, change com?")});
        QCOMPARE(state().silentTicks, 0);
        QVERIFY(state().operatorName.isEmpty());
        QCOMPARE(f->link.comNumber(), portAfter);
        QCOMPARE(remembered, portAfter);
    }

    void signalReplyResetsTheSilence()
    {
        // Any signal reply shows the module is alive, so the silence count restarts from 0.
        state().silentTicks = 7;
        f->link.feed("+CSQ: 20,99\r");
        QCOMPARE(state().silentTicks, 0);
    }

    void parameterRowsGoToTheirSlot()
    {
        state().simSize = 250;
        state().idle = false;
        // Each PARAM row lands in the slot counted down from the top: position 250 goes to slot 1
        // and 249 to slot 2 on a SIM of 250.
        f->link.feed("+CPBR: 250,\"8*04#0674#3100010001\",129,\"PARAM1\"\r");
        f->link.feed("+CPBR: 249,\"0003#0000#0674#1#0#2\",129,\"PARAM2\"\r");
        QCOMPARE(engine().gateParams().slot(1), QStringLiteral("8*04#0674#3100010001"));
        QCOMPARE(engine().gateParams().slot(2), QStringLiteral("0003#0000#0674#1#0#2"));
    }

    void receivedBlockShowsYellowLedAndRestartsPolling()
    {
        // Even a single byte with no CR lights the LED yellow and restarts the poll timer.
        f->link.feed("x");
        QCOMPARE(window().ledColour, EngineWindow::LedColour::Yellow);
        QVERIFY(window().ledVisible);
        QVERIFY(engine().timer1()->isActive());
    }
};

// QTEST_MAIN builds the application and runs each private slot, with init and cleanup around every
// one and once per data row where a _data slot exists.
QTEST_MAIN(AtEngineTest)
#include "tst_atengine.moc"
