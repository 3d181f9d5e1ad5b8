// The tool against the gate simulator through the real serial link: read a
// model 8 gate, change settings and an event monitor, save them to the
// gate, find them in the simulated SIM and event monitors, and read the
// gate back without a load error.
#include "engine/AtEngine.h"
#include "engine/Clock.h"
#include "gateparams/ControlAccess.h"
#include "gateparams/GateWriteChain.h"
#include "link/QtSerialLink.h"
#include "support/FakePrompts.h"
#include "window/MainWindow.h"
#include "window/MemoLog.h"

#include "ui_CallPage.h"
#include "ui_EventsPage.h"
#include "ui_MainWindow.h"
#include "ui_MonitorPage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The simulator answers at its own pace; these bound the waits generously.
constexpr int kReadTimeout = 60000;
constexpr int kWriteTimeout = 120000;

// One command to the simulated module, its reply up to the final result.
QByteArray ask(QSerialPort &port, const QByteArray &command)
{
    // What the module still had to say to the tool is not the answer.
    while (port.waitForReadyRead(300))
        port.readAll();
    port.write(command + "\r");
    QByteArray reply;
    QElapsedTimer timer;
    timer.start();
    while (!reply.endsWith("OK\r\n") && !reply.contains("ERROR") && timer.elapsed() < 10000) {
        if (port.waitForReadyRead(200))
            reply += port.readAll();
    }
    return reply;
}

} // namespace

class GateTransferTest : public QObject
{
    Q_OBJECT

    QString simulatorPath() const
    {
        return QDir(qEnvironmentVariable("KORDEL_BUILD_DIR")).filePath(QStringLiteral("tools/kordel-gatesim"));
    }

private slots:
    void readChangeSaveAndReadAgain()
    {
        if (!QFileInfo::exists(simulatorPath()))
            QSKIP("the gate simulator is not built");
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QString gate = dir.filePath(QStringLiteral("gate"));

        QByteArray dialogue;
        QProcess simulator;
        QObject::connect(&simulator, &QProcess::readyReadStandardError, &simulator,
                         [&] { dialogue += simulator.readAllStandardError(); });
        simulator.start(simulatorPath(), {QStringLiteral("--model"), QStringLiteral("8"), QStringLiteral("--link"),
                                          gate, QStringLiteral("--verbose")});
        QVERIFY(simulator.waitForStarted());
        QVERIFY(simulator.waitForReadyRead(5000));
        QTRY_VERIFY(QFileInfo::exists(gate));

        SleepingClock clock;
        QtSerialLink link;
        FakePrompts prompts;
        {
            MainWindow window(link, clock, prompts);
            window.timer1()->stop();
            window.timer2()->stop();
            window.setPortMapSink([&](const PortMap &map) { link.setPortMap(map); });
            StartContext context;
            context.executablePath = dir.filePath(QStringLiteral("KordelSet"));
            context.settingsPath = dir.filePath(QStringLiteral("KordelSet.ini"));
            context.portOverride = 50;
            context.extraPorts.insert(50, gate);
            QVERIFY(window.formCreate(context));
            window.timer1()->stop();
            QTest::qWait(300);
            AtEngine &engine = window.engine();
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
            window.formClose();
        }

        // The simulated module keeps what it was sent.
        QSerialPort port;
        port.setPortName(QFileInfo(gate).canonicalFilePath());
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
        const QByteArray sim = ask(port, "AT+CPBR=238,250");
        QVERIFY2(sim.contains("+CPBR: 248,\"12**#****#****\",129,\"PARAM3\""), sim.constData());
        QVERIFY2(sim.contains("+CPBR: 240,\"0777123456\",129,\"PARAM11\""), sim.constData());
        QVERIFY2(sim.contains("+CPBR: 238,\"********************\",129,\"PARAM13\""), sim.constData());
        QVERIFY2(sim.contains("\"0003#0000#0674#1#1#2\",129,\"PARAM2\""), sim.constData());
        const QByteArray monitors = ask(port, "AT#EVMONI?");
        QVERIFY2(monitors.contains("#EVMONI: \"RING\",1,\"AT+CMGF=1;#CMGS=+420111,\"Ring alarm\"\",08"),
                 monitors.constData());
        port.close();

        simulator.terminate();
        QVERIFY(simulator.waitForFinished(5000));
        simulator.disconnect();
        dialogue += simulator.readAllStandardError();
        QVERIFY2(dialogue.contains("AT#EVMONI=\"RING\",1"), "the ring monitor was not switched on");
        QDir::setCurrent(previous);
    }
};

QTEST_MAIN(GateTransferTest)
#include "tst_gatetransfer.moc"
