// The tool against the gate simulator through the real serial link: read a
// model 8 gate, change settings and an event monitor, save them to the
// gate, find them in the simulated SIM and event monitors, and read the
// gate back without a load error.
#include "gate/GateSession.h"
#include "gateparams/ControlAccess.h"
#include "gateparams/GateWriteChain.h"
#include "support/ToolOnGate.h"
#include "window/MainWindow.h"
#include "window/MemoLog.h"

#include "ui_CallPage.h"
#include "ui_EventsPage.h"
#include "ui_MainWindow.h"
#include "ui_MonitorPage.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The simulator answers at its own pace; these bound the waits generously.
constexpr int kReadTimeout = 60000;
constexpr int kWriteTimeout = 120000;

} // namespace

class GateTransferTest : public QObject
{
    Q_OBJECT

private slots:
    void readChangeSaveAndReadAgain()
    {
        SimulatedGate gate;
        if (!gate.exists())
            QSKIP("the gate simulator is not built");
        QVERIFY(gate.start({QStringLiteral("--model"), QStringLiteral("8"), QStringLiteral("--verbose")}));
        {
            ToolOnGate tool;
            QVERIFY(tool.start(gate.linkPath()));
            MainWindow &window = *tool.window;
            FakePrompts &prompts = tool.prompts;
            QTest::qWait(300);
            GateSession &engine = window.engine();
            ControlAccess &controls = window.gateParamWindow().controls();
            auto &call = window.callUi();
            auto &events = window.eventsUi();

            // Connect: the status chain reads PARAM1, the password matches,
            // the monitors and the rest of the entries follow.
            engine.pollTick();
            QTRY_VERIFY_WITH_TIMEOUT(call.SetToGate->isEnabled(), kReadTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(!window.gateParams().slot(2).isEmpty() && engine.state().idle, kReadTimeout);
            QTest::qWait(300); // the last "OK"
            QCOMPARE(engine.gateModel().paramCount, 13);
            QCOMPARE(controls.text(QStringLiteral("mem1")), QStringLiteral("0602123456"));
            QCOMPARE(controls.text(QStringLiteral("ELPhone")), QStringLiteral("+420603111222"));
            QCOMPARE(controls.text(QStringLiteral("ELSMS")), QStringLiteral("Gate on line"));
            QCOMPARE(controls.text(QStringLiteral("EVoltageDV")), QStringLiteral("20"));
            QVERIFY(!events.EvRDeactivate->isHidden());
            QVERIFY(window.frameUi().LoadError->isHidden());
            QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join(QLatin1Char('\n'))));
            QVERIFY(prompts.messages.isEmpty());

            // Three settings and the ring monitor.
            call.Smer1->setText(QStringLiteral("12"));
            call.mem2->setText(QStringLiteral("0777123456"));
            call.CLIR->setChecked(true);
            events.ERings->setText(QStringLiteral("8"));
            events.ERPhone->setText(QStringLiteral("+420111"));
            events.ERSMS->setText(QStringLiteral("Ring alarm"));
            events.EvRDeactivate->click();
            QVERIFY(!events.EvRActivate->isHidden());

            call.SetToGate->click();
            QVERIFY(engine.gateWrite().paramWrite());
            QTRY_VERIFY_WITH_TIMEOUT(!engine.gateWrite().running(), kWriteTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(engine.state().pendingCommand.isEmpty() && !window.buttonsLocked(), kReadTimeout);
            QTest::qWait(1500);
            QVERIFY(engine.state().idle);
            QVERIFY(!events.EvRActivate->isHidden()); // read back on
            QCOMPARE(events.ERings->text(), QStringLiteral("08"));
            const QStringList monitor = MemoLog::lines(window.monitorUi().Monitor);
            QVERIFY(monitor.contains(QStringLiteral("write command no:13")));
            QVERIFY(monitor.contains(QStringLiteral("write command no:47")));

            // Read everything back: every entry is there now, which is a
            // complete read.
            call.LoadFromGate->click();
            QTRY_VERIFY_WITH_TIMEOUT(engine.state().idle && engine.gateModel().loadedCount == 0, kReadTimeout);
            QVERIFY(window.frameUi().LoadError->isHidden());
            QCOMPARE(controls.text(QStringLiteral("mem2")), QStringLiteral("0777123456"));
            QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join(QLatin1Char('\n'))));
            tool.close();
        }

        // The simulated module keeps what it was sent.
        const QByteArray sim = gate.ask("AT+CPBR=238,250");
        QVERIFY2(sim.contains("+CPBR: 248,\"12**#****#****\",129,\"PARAM3\""), sim.constData());
        QVERIFY2(sim.contains("+CPBR: 240,\"0777123456\",129,\"PARAM11\""), sim.constData());
        QVERIFY2(sim.contains("+CPBR: 238,\"********************\",129,\"PARAM13\""), sim.constData());
        QVERIFY2(sim.contains("\"0003#0000#0674#1#1#2\",129,\"PARAM2\""), sim.constData());
        const QByteArray monitors = gate.ask("AT#EVMONI?");
        QVERIFY2(monitors.contains("#EVMONI: \"RING\",1,\"AT+CMGF=1;#CMGS=+420111,\"Ring alarm\"\",08"),
                 monitors.constData());
        gate.stop();
        QVERIFY2(gate.log().contains("AT#EVMONI=\"RING\",1"), "the ring monitor was not switched on");
    }
};

QTEST_MAIN(GateTransferTest)
#include "tst_gatetransfer.moc"
