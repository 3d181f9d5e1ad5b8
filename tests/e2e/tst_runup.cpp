// The tool against the gate simulator on a pseudo-terminal, through the real
// serial link: from "ATE0" at start to the read of PARAM1.
#include "gate/GateSession.h"
#include "support/ToolOnGate.h"
#include "window/MainWindow.h"
#include "window/MemoLog.h"

#include "ui_MonitorPage.h"

#include <QLabel>
#include <QTest>

class RunUpTest : public QObject
{
    Q_OBJECT

private slots:
    void runUpFromAte0ToParam1()
    {
        SimulatedGate gate;
        if (!gate.exists())
            QSKIP("the gate simulator is not built");
        QVERIFY(gate.start({QStringLiteral("--model"), QStringLiteral("8"), QStringLiteral("--verbose")}));
        {
            ToolOnGate tool;
            QVERIFY(tool.start(gate.linkPath()));
            MainWindow &window = *tool.window;
            QCOMPARE(tool.prompts.portDialogs, 0);
            QTest::qWait(300); // the reply to ATE0

            // The first silent tick starts the status chain.
            window.engine().pollTick();
            // Start-up put the default of "firm.par" there; the gate's own comes now.
            QTRY_COMPARE_WITH_TIMEOUT(window.gateParams().slot(1), QStringLiteral("8*04#0674#3100010001"), 10000);
            QCOMPARE(window.statusPanel(1)->text(), QStringLiteral("Operator: \"T-Mobile CZ\""));
            QCOMPARE(window.statusPanel(3)->text(), QStringLiteral("SIM: 250"));
            QCOMPARE(window.engine().state().simSize, 250);
            QVERIFY(tool.prompts.errors.isEmpty());

            const QStringList monitor = MemoLog::lines(window.monitorUi().Monitor);
            QVERIFY(monitor.contains(QStringLiteral("+CSQ: 22,99")));
            QVERIFY(monitor.contains(QStringLiteral("+CPBR: (1-250),40,16")));
            tool.close();
        }
        gate.stop();
        const QString dialogue = QString::fromLocal8Bit(gate.log());
        QStringList received;
        for (const QString &line : dialogue.split(QLatin1Char('\n'))) {
            const qsizetype at = line.indexOf(QLatin1String("<- "));
            if (at >= 0)
                received << line.mid(at + 3).remove(QStringLiteral("\\r")).remove(QStringLiteral("\\n")).trimmed();
        }
        const QStringList expected{QStringLiteral("ATE0"), QStringLiteral("AT+CSQ"), QStringLiteral("AT+COPS?"),
                                   QStringLiteral("AT+CPBR=?"), QStringLiteral("AT+CPBR=250")};
        QVERIFY2(received.mid(0, expected.size()) == expected, qPrintable(dialogue));
    }
};

QTEST_MAIN(RunUpTest)
#include "tst_runup.moc"
