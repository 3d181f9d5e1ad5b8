// The tool against the gate simulator on a pseudo-terminal, through the real
// serial link: from "ATE0" at start to the read of PARAM1.
#include "engine/AtEngine.h"
#include "engine/Clock.h"
#include "link/QtSerialLink.h"
#include "support/FakePrompts.h"
#include "window/MainWindow.h"
#include "window/MemoLog.h"

#include "ui_MonitorPage.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class RunUpTest : public QObject
{
    Q_OBJECT

    QString simulatorPath() const
    {
        return QDir(qEnvironmentVariable("KORDEL_BUILD_DIR")).filePath(QStringLiteral("tools/kordel-gatesim"));
    }

private slots:
    void runUpFromAte0ToParam1()
    {
        if (!QFileInfo::exists(simulatorPath()))
            QSKIP("the gate simulator is not built");
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QString gate = dir.filePath(QStringLiteral("gate"));

        QProcess simulator;
        simulator.setProcessChannelMode(QProcess::SeparateChannels);
        simulator.start(simulatorPath(), {QStringLiteral("--model"), QStringLiteral("8"), QStringLiteral("--link"),
                                          gate, QStringLiteral("--verbose")});
        QVERIFY(simulator.waitForStarted());
        QVERIFY(simulator.waitForReadyRead(5000)); // the device path comes first
        QTRY_VERIFY(QFileInfo::exists(gate));

        SleepingClock clock; // the module's real pacing, a second or so in all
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
            QCOMPARE(prompts.portDialogs, 0);
            QVERIFY(link.isOpen());
            QTest::qWait(300); // the reply to ATE0
            window.timer1()->stop();

            // The first silent tick starts the status chain.
            window.engine().pollTick();
            // Slot 1 holds the start-up file's default until the gate's arrives.
            QTRY_COMPARE_WITH_TIMEOUT(window.gateParams().slot(1), QStringLiteral("8*04#0674#3100010001"), 10000);
            QCOMPARE(window.statusPanel(1)->text(), QStringLiteral("Operator: \"T-Mobile CZ\""));
            QCOMPARE(window.statusPanel(3)->text(), QStringLiteral("SIM: 250"));
            QCOMPARE(window.engine().state().simSize, 250);
            QVERIFY(prompts.errors.isEmpty());

            const QStringList monitor = MemoLog::lines(window.monitorUi().Monitor);
            QVERIFY(monitor.contains(QStringLiteral("+CSQ: 22,99")));
            QVERIFY(monitor.contains(QStringLiteral("+CPBR: (1-250),40,16")));
            window.formClose();
        }
        simulator.terminate();
        QVERIFY(simulator.waitForFinished(5000));
        const QString dialogue = QString::fromLocal8Bit(simulator.readAllStandardError());
        QStringList received;
        for (const QString &line : dialogue.split(QLatin1Char('\n'))) {
            const qsizetype at = line.indexOf(QLatin1String("<- "));
            if (at >= 0)
                received << line.mid(at + 3).remove(QStringLiteral("\\r")).remove(QStringLiteral("\\n")).trimmed();
        }
        QStringList expected{QStringLiteral("ATE0"), QStringLiteral("AT+CSQ"), QStringLiteral("AT+COPS?"),
                             QStringLiteral("AT+CPBR=?"), QStringLiteral("AT+CPBR=250")};
        QVERIFY2(received.mid(0, expected.size()) == expected, qPrintable(dialogue));
        QDir::setCurrent(previous);
    }
};

QTEST_MAIN(RunUpTest)
#include "tst_runup.moc"
