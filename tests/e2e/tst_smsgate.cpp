// The SMS slots saved to and loaded from the gate simulator's message
// storage, through the real serial link and the module's real pacing.
#include "engine/AtEngine.h"
#include "engine/Clock.h"
#include "link/QtSerialLink.h"
#include "sms/SmsTransfer.h"
#include "support/FakePrompts.h"
#include "window/MainWindow.h"
#include "window/MemoLog.h"

#include "ui_SmsPage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class SmsGateTest : public QObject
{
    Q_OBJECT

    QString simulatorPath() const
    {
        return QDir(qEnvironmentVariable("KORDEL_BUILD_DIR")).filePath(QStringLiteral("tools/kordel-gatesim"));
    }

    // Lets the engine settle: polls as the silent timer would, until it is idle.
    static bool waitUntilIdle(MainWindow &window, int timeoutMs = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        qint64 lastPoll = 0;
        while (clock.elapsed() < timeoutMs) {
            QTest::qWait(50);
            AtEngine &engine = window.engine();
            if (engine.state().idle && engine.state().pendingCommand.isEmpty() && !engine.operationRunning())
                return true;
            if (clock.elapsed() - lastPoll > 3000) {
                window.guarded([&engine] { engine.pollTick(); });
                lastPoll = clock.elapsed();
            }
        }
        return false;
    }

    static QStringList slotTexts(MainWindow &window)
    {
        const Ui::SmsPage &page = window.smsUi();
        QStringList texts;
        for (const QLineEdit *box : {page.SMSPhone1, page.SMSText1, page.SMSPhone2, page.SMSText2, page.SMSPhone3,
                                     page.SMStext3, page.SMSPhone4, page.SMStext4, page.SMSPhone5, page.SMStext5,
                                     page.SMSPhone6, page.SMSText6})
            texts << box->text();
        return texts;
    }

private slots:
    void saveAndLoadSixSlots()
    {
        if (!QFileInfo::exists(simulatorPath()))
            QSKIP("the gate simulator is not built");
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QString gate = dir.filePath(QStringLiteral("gate"));

        QProcess simulator;
        simulator.start(simulatorPath(), {QStringLiteral("--model"), QStringLiteral("8"), QStringLiteral("--link"),
                                          gate, QStringLiteral("--verbose")});
        QVERIFY(simulator.waitForStarted());
        QTRY_VERIFY(QFileInfo::exists(gate));

        SleepingClock clock;
        QtSerialLink link;
        FakePrompts prompts;
        {
            MainWindow window(link, clock, prompts);
            window.setPortMapSink([&](const PortMap &map) { link.setPortMap(map); });
            StartContext context;
            context.executablePath = dir.filePath(QStringLiteral("KordelSet"));
            context.settingsPath = dir.filePath(QStringLiteral("KordelSet.ini"));
            context.portOverride = 50;
            context.extraPorts.insert(50, gate);
            QVERIFY(window.formCreate(context));
            window.timer1()->stop();
            window.timer2()->stop();
            QVERIFY(waitUntilIdle(window));

            Ui::SmsPage &page = window.smsUi();
            const QStringList typed{"+420603111221", "Gate started",  "+420603111222", "Input 1 on",
                                    "+420603111223", "Input 2 on",    "+420603111224", "Input 3 on",
                                    "+420603111225", "Input 4 on",    "+420603111226", "Input 5 (last)"};
            QList<QLineEdit *> boxes{page.SMSPhone1, page.SMSText1, page.SMSPhone2, page.SMSText2,
                                     page.SMSPhone3, page.SMStext3, page.SMSPhone4, page.SMStext4,
                                     page.SMSPhone5, page.SMStext5, page.SMSPhone6, page.SMSText6};
            for (int i = 0; i < boxes.size(); ++i)
                boxes[i]->setText(typed[i]);

            window.guarded([&window] { window.engine().sms().save(); });
            QVERIFY(window.engine().operationRunning());
            // The save ends with a listing that refills the slots from the SIM.
            QTRY_VERIFY_WITH_TIMEOUT(!window.engine().operationRunning(), 30000);
            QTRY_COMPARE_WITH_TIMEOUT(slotTexts(window), typed, 10000);
            QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join(QLatin1Char('\n'))));

            // Read back on their own, the slots are what the SIM now holds.
            QVERIFY(waitUntilIdle(window));
            for (QLineEdit *box : boxes)
                box->clear();
            window.guarded([&window] { window.engine().sms().load(); });
            QTRY_COMPARE_WITH_TIMEOUT(slotTexts(window), typed, 10000);
            QVERIFY(MemoLog::lines(page.SMSs).contains(QStringLiteral("\"Input 5 (last)\"")));
            window.formClose();
        }
        simulator.terminate();
        QVERIFY(simulator.waitForFinished(5000));
        QDir::setCurrent(previous);
    }
};

QTEST_MAIN(SmsGateTest)
#include "tst_smsgate.moc"
