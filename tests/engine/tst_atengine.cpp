// The engine on a fake link and virtual time: the bytes it sends, their
// order, the waits between them and what the window shows.
#include "engine/AtEngine.h"
#include "support/WindowFixture.h"
#include "window/MemoLog.h"
#include "window/RadioGroup.h"
#include "window/SignalGauge.h"
#include "window/widgets/LedShape.h"
#include "window/widgets/SearchAnimation.h"

#include "ui_EventsPage.h"
#include "ui_MainWindow.h"
#include "ui_MonitorPage.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

using MemoLog::lines;

class AtEngineTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;
    AtEngine &engine() { return f->window->engine(); }
    EngineState &state() { return engine().state(); }
    QStringList monitor() { return lines(f->window->monitorUi().Monitor); }
    void openLink()
    {
        f->link.setComNumber(1);
        f->link.send(""); // opens
        f->link.clearSent();
    }

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        openLink();
    }
    void cleanup() { f.reset(); }

    void lineAssembly()
    {
        state().pendingCommand = "AT+COPS?";
        f->link.feed("\r\nOK\r\n");
        QCOMPARE(monitor(), (QStringList{QString(), QStringLiteral("OK")}));
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT+COPS?\r\n"});
        QCOMPARE(f->clock.waits(), QList<int>{500});
        QVERIFY(state().pendingCommand.isEmpty());
    }

    void controlBytesNeverReachTheLine()
    {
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
        f->link.discardAfterReads = 3;
        f->link.feed("+CSQ: 20,99\r");
        QCOMPARE(state().rxLine, QByteArray("+CS"));
        QVERIFY(f->prompts.errors.isEmpty());
        f->link.feed("Q: 20,99\r");
        QCOMPARE(state().signalLevel, 20);
    }

    void promptLineIsLoggedAtTheNextCr()
    {
        f->link.feed("> ");
        QCOMPARE(state().rxLine, QByteArray("> "));
        f->link.feed("\r");
        QCOMPARE(monitor(), QStringList{QStringLiteral("> ")});
    }

    void overlongLineIsDroppedAndLogged()
    {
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
        RadioGroup::setItemIndex(f->window->monitorUi().SignalStrengthScan, 0);
        f->link.feed("+CSQ: 20,99\r\n");
        QVERIFY(monitor().isEmpty());
        QCOMPARE(lines(f->window->monitorUi().GSMmonitor), QStringList{QStringLiteral("+CSQ: 20,99")});
    }

    void signalGauge_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("bar");
        QTest::newRow("14 red") << 14 << QColor(255, 0, 0) << 14;
        QTest::newRow("15 aqua") << 15 << QColor(0, 255, 255) << 15;
        QTest::newRow("21 aqua") << 21 << QColor(0, 255, 255) << 21;
        QTest::newRow("22 lime") << 22 << QColor(0, 255, 0) << 22;
        QTest::newRow("31 lime") << 31 << QColor(0, 255, 0) << 31;
        QTest::newRow("99 red, full") << 99 << QColor(255, 0, 0) << 31;
    }
    void signalGauge()
    {
        QFETCH(int, level);
        QFETCH(QColor, colour);
        QFETCH(int, bar);
        f->window->lockButtons();
        f->link.feed("+CSQ: " + QByteArray::number(level) + ",99\r");
        QProgressBar *gauge = f->window->frameUi().Smeter;
        QCOMPARE(SignalGauge::color(gauge), colour);
        QCOMPARE(gauge->value(), bar);
        QCOMPARE(state().signalLevel, level);
        QVERIFY(!f->window->buttonsLocked());
        QVERIFY(!f->window->frameUi().Cekani->isRunning());
        // No operator known yet: it is asked for next.
        QCOMPARE(state().pendingCommand, QByteArray("AT+COPS?"));
        QVERIFY(!state().idle);
    }

    void signalReplyQueuesTheNextQuery_data()
    {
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
        state().signalScan = scan;
        f->window->gateModel().isModel8 = model8;
        f->link.feed("+CSQ: 20,99\r");
        QCOMPARE(state().pendingCommand, pending);
        QCOMPARE(state().idle, idle);
        QCOMPARE(f->clock.waits(), wait ? QList<int>{wait} : QList<int>{});
    }

    void operatorPanel_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("panel");
        QTest::newRow("named") << QByteArray("+COPS: 0,0,\"Vodafone CZ\"") << QStringLiteral("Operator: \"Vodafone CZ\"");
        QTest::newRow("AMENA") << QByteArray("+COPS: 0,0,\"AMENA\"") << QStringLiteral("Operator: ORANGE");
        QTest::newRow("21403") << QByteArray("+COPS: 0,2,\"21403\"") << QStringLiteral("Operator: ORANGE");
    }
    void operatorPanel()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, panel);
        f->link.feed(line + "\r");
        QCOMPARE(f->window->statusPanel(1)->text(), panel);
        QCOMPARE(state().pendingCommand, QByteArray("AT+CPBR=?"));
        QVERIFY(!state().idle);
    }

    void simSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("pending");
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
        QCOMPARE(f->window->statusPanel(3)->text(), QStringLiteral("SIM: %1").arg(size));
        QCOMPARE(state().pendingCommand, pending);
    }

    void simSizeIsTakenOnlyOnce()
    {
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
        QCOMPARE(f->window->statusPanel(2)->text(), QStringLiteral("SMS centrum: +420603052000"));
    }

    void boardVoltage_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("tabEnabled");
        QTest::addColumn<QString>("shown");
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
        QCOMPARE(f->window->eventsUi().EventVoltage->isEnabled(), tabEnabled);
        QCOMPARE(f->window->eventsUi().VoltageBoard->text(), shown);
    }

    void numbersThatAreNotNumbersAreDropped_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("+CSQ without comma") << QByteArray("+CSQ: 17");
        QTest::newRow("range without bracket") << QByteArray("+CPBR: (1-250");
        QTest::newRow("#ADC letters") << QByteArray("#ADC: high");
    }
    void numbersThatAreNotNumbersAreDropped()
    {
        QFETCH(QByteArray, line);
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

    void passiveModeOnlyListens()
    {
        RadioGroup::setItemIndex(f->window->monitorUi().Rezim, 1);
        engine().modeChanged();
        QVERIFY(!f->window->timer1()->isActive());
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
        f->window->show();
        f->link.setBaudRate(SerialLink::FastBaudRate);
        f->window->gateModel().isModel8 = model8;
        RadioGroup::setItemIndex(f->window->monitorUi().Rezim, mode);
        engine().modeChanged();
        QCOMPARE(f->window->timer1()->isActive(), polling);
        if (polling)
            QCOMPARE(f->window->timer1()->interval(), AtEngine::PollInterval);
        QCOMPARE(f->link.baudRate(), SerialLink::DefaultBaudRate);
        QVERIFY(f->window->monitorUi().Bd19200->isChecked());
        QCOMPARE(!f->window->monitorUi().BdSet->isHidden(), baudBoxShown);
    }

    void ringIsHungUpUnlessItIsAnEventMonitorLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("pending");
        QTest::newRow("RING") << QByteArray("RING") << 0 << QByteArray("ATH");
        QTest::newRow("event monitor") << QByteArray("#EVMONI: \"RING\",1,6") << 0 << QByteArray();
        QTest::newRow("passive") << QByteArray("RING") << 1 << QByteArray();
    }
    void ringIsHungUpUnlessItIsAnEventMonitorLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, mode);
        QFETCH(QByteArray, pending);
        RadioGroup::setItemIndex(f->window->monitorUi().Rezim, mode);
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
        QTest::newRow("complete") << 12 << 13 << false;
        QTest::newRow("one missing") << 11 << 13 << true;
        QTest::newRow("eight is exempt") << 3 << 8 << false;
        QTest::newRow("nothing loaded yet") << 1 << 13 << false;
    }
    void okWithNoOperationUnlocksAndChecksTheLoad()
    {
        QFETCH(int, loaded);
        QFETCH(int, paramCount);
        QFETCH(bool, loadError);
        f->window->show();
        f->window->lockButtons();
        f->window->frameUi().Prubeh->show();
        f->window->frameUi().OK->show();
        f->window->frameUi().LoadError->hide();
        f->window->gateModel().loadedCount = loaded;
        f->window->gateModel().paramCount = paramCount;
        f->link.feed("OK\r");
        QVERIFY(!f->window->buttonsLocked());
        QVERIFY(!f->window->frameUi().Prubeh->isVisible());
        QVERIFY(!f->window->frameUi().OK->isVisible());
        QCOMPARE(f->window->frameUi().LoadError->isVisible(), loadError);
        QCOMPARE(f->window->gateModel().loadedCount, loaded > 1 ? 0 : loaded);
    }

    void errorLightsTheLedRedAndAnswersWithAt()
    {
        f->window->show();
        f->link.feed("+CME ERROR: 21\r");
        LedShape *led = f->window->frameUi().LED;
        QVERIFY(led->isVisible());
        QCOMPARE(led->color(), QColor(Qt::red));
        QCOMPARE(f->clock.waits(), QList<int>{200});
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT\r\n"});
        engine().ledTick();
        QVERIFY(!led->isVisible());
    }

    // A phone book position the SIM refuses is written again, a few times.
    void refusedPhoneBookPositionIsRetriedThenGivenUp()
    {
        state().simSize = 250;
        f->window->gateModel().paramCount = 13;
        state().phoneBookWrite = true;
        for (int attempt = 1; attempt <= AtEngine::MaxErrorRetries; ++attempt) {
            state().stepCounter = 5; // the chain has just sent position 5
            f->link.feed("ERROR\r");
            QCOMPARE(state().stepCounter, 4);
            QVERIFY(state().phoneBookWrite);
        }
        state().stepCounter = 5;
        f->link.feed("ERROR\r");
        QVERIFY(!state().phoneBookWrite);
        QCOMPARE(f->prompts.errors.size(), 1);
        QVERIFY(f->prompts.errors.first().contains(QLatin1String("position 5")));
        QCOMPARE(f->link.sentCommands().last(), QByteArray("AT\r\n"));
    }

    void errorEndsTheSmsDeleteRun()
    {
        state().smsDelete = true;
        state().smsWrite = true;
        state().idle = true;
        f->link.feed("ERROR\r");
        QVERIFY(!state().smsDelete);
        QVERIFY(!state().smsWrite);
        QVERIFY(!state().idle);
        QCOMPARE(f->link.sentCommands(), (QList<QByteArray>{"AT\r\n", "AT+CMGL=ALL\r\n"}));
    }

    void silentTickPollsOrRetries_data()
    {
        QTest::addColumn<bool>("idle");
        QTest::addColumn<int>("step");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("stepAfter");
        QTest::newRow("idle polls") << true << 0 << QByteArray("AT+CSQ\r\n") << 0;
        QTest::newRow("busy at step 0 polls") << false << 0 << QByteArray("AT+CSQ\r\n") << 0;
        QTest::newRow("busy retries the step") << false << 7 << QByteArray("AT\r\n") << 6;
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
        f->window->gateModel().isModel3 = true;
        RadioGroup::setItemIndex(f->window->monitorUi().GSMScan, 0);
        state().silentTicks = 20;
        engine().pollTick();
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT#MONI\r\n"});
        QVERIFY(f->prompts.questions.isEmpty());
        QCOMPARE(state().silentTicks, 21);
    }

    // A chain step that keeps going unanswered is re-sent a few times, then
    // the operation is stopped and reported, with nothing claimed as done.
    void stalledStepIsGivenUp()
    {
        f->window->show();
        state().paramWrite = true;
        state().idle = false;
        f->window->lockButtons();
        f->window->frameUi().Prubeh->show();
        for (int attempt = 1; attempt <= AtEngine::MaxStepRetries; ++attempt) {
            state().stepCounter = 9; // the chain has re-sent step 9
            engine().pollTick();
            QCOMPARE(f->link.sentCommands().last(), QByteArray("AT\r\n"));
            QCOMPARE(state().stepCounter, 8);
        }
        state().stepCounter = 9;
        engine().pollTick();
        QCOMPARE(f->link.sentCommands().last(), QByteArray("AT+CSQ\r\n"));
        QVERIFY(!state().paramWrite);
        QCOMPARE(state().stepCounter, 0);
        QVERIFY(!f->window->buttonsLocked());
        QVERIFY(!f->window->frameUi().Prubeh->isVisible());
        QVERIFY(!f->window->frameUi().OK->isVisible());
        QCOMPARE(f->prompts.errors.size(), 1);
        QVERIFY(f->prompts.errors.first().contains(QLatin1String("gate settings")));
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
        f->window->setRememberedPort(1);
        state().operatorName = "\"X\"";
        state().idle = true;
        f->prompts.answerYes = yes;
        f->prompts.portToChoose = chosen;
        for (int tick = 1; tick <= 10; ++tick)
            engine().pollTick();
        QVERIFY(f->prompts.questions.isEmpty());
        engine().pollTick();
        QCOMPARE(f->link.sentCommands().size(), 11);
        QCOMPARE(f->prompts.questions,
                 QStringList{QStringLiteral("COM1|No communication, change com?")});
        QCOMPARE(state().silentTicks, 0);
        QVERIFY(state().operatorName.isEmpty());
        QCOMPARE(f->link.comNumber(), portAfter);
        QCOMPARE(f->window->rememberedPort(), portAfter);
    }

    void signalReplyResetsTheSilence()
    {
        state().silentTicks = 7;
        f->link.feed("+CSQ: 20,99\r");
        QCOMPARE(state().silentTicks, 0);
    }

    void parameterRowsGoToTheirSlot()
    {
        state().simSize = 250;
        state().idle = false;
        f->link.feed("+CPBR: 250,\"8306#1#0#00\",129,\"PARAM1\"\r");
        f->link.feed("+CPBR: 249,\"1234\",129,\"PARAM2\"\r");
        QCOMPARE(f->window->gateParams().slot(1), QStringLiteral("8306#1#0#00"));
        QCOMPARE(f->window->gateParams().slot(2), QStringLiteral("1234"));
    }

    void receivedBlockShowsYellowLedAndRestartsPolling()
    {
        f->window->show();
        f->link.feed("x");
        QCOMPARE(f->window->frameUi().LED->color(), QColor(Qt::yellow));
        QVERIFY(f->window->frameUi().LED->isVisible());
        QVERIFY(f->window->timer1()->isActive());
    }
};

QTEST_MAIN(AtEngineTest)
#include "tst_atengine.moc"
