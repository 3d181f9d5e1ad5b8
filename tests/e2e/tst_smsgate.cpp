// The SMS slots saved to and loaded from the gate simulator's message
// storage, through the real serial link and the module's real pacing.
#include "gate/GateSession.h"
#include "sms/SmsTransfer.h"
#include "support/ToolOnGate.h"
#include "window/MainWindow.h"
#include "window/MemoLog.h"

#include "ui_SmsPage.h"

#include <QTest>

class SmsGateTest : public QObject
{
    Q_OBJECT

    static QList<QLineEdit *> slotBoxes(MainWindow &window)
    {
        const Ui::SmsPage &page = window.smsUi();
        return {page.SMSPhone1, page.SMSText1, page.SMSPhone2, page.SMSText2, page.SMSPhone3, page.SMStext3,
                page.SMSPhone4, page.SMStext4, page.SMSPhone5, page.SMStext5, page.SMSPhone6, page.SMSText6};
    }
    static QStringList slotTexts(MainWindow &window)
    {
        QStringList texts;
        for (const QLineEdit *box : slotBoxes(window))
            texts << box->text();
        return texts;
    }

private slots:
    void saveAndLoadSixSlots()
    {
        SimulatedGate gate;
        if (!gate.exists())
            QSKIP("the gate simulator is not built");
        QVERIFY(gate.start({QStringLiteral("--model"), QStringLiteral("8")}));
        ToolOnGate tool;
        QVERIFY(tool.start(gate.linkPath()));
        QVERIFY(tool.runUp(60000));
        MainWindow &window = *tool.window;
        GateSession &engine = window.engine();

        const QStringList typed{"+420603111221", "Gate started", "+420603111222", "Input 1 on",
                                "+420603111223", "Input 2 on",   "+420603111224", "Input 3 on",
                                "+420603111225", "Input 4 on",   "+420603111226", "Input 5 (last)"};
        const QList<QLineEdit *> boxes = slotBoxes(window);
        for (int i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(typed[i]);

        window.guarded([&engine] { engine.sms().save(); });
        QVERIFY(engine.operationRunning());
        // The save ends with a listing that refills the slots from the SIM.
        QTRY_VERIFY_WITH_TIMEOUT(!engine.operationRunning(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(slotTexts(window), typed, 10000);
        QVERIFY2(tool.prompts.errors.isEmpty(), qPrintable(tool.prompts.errors.join(QLatin1Char('\n'))));

        // Read back on their own, the slots are what the SIM now holds.
        QVERIFY(tool.runUp(60000));
        for (QLineEdit *box : boxes)
            box->clear();
        window.guarded([&engine] { engine.sms().load(); });
        QTRY_COMPARE_WITH_TIMEOUT(slotTexts(window), typed, 10000);
        QVERIFY(MemoLog::lines(window.smsUi().SMSs).contains(QStringLiteral("\"Input 5 (last)\"")));
        tool.close();

        // The simulated storage holds the six texts at indexes 1 to 6.
        const QByteArray listing = gate.ask("AT+CMGL=\"ALL\"");
        for (int slot = 1; slot <= 6; ++slot) {
            const QByteArray header = "+CMGL: " + QByteArray::number(slot) + ",";
            QVERIFY2(listing.contains(header + "\"STO UNSENT\",\"" + typed[2 * slot - 2].toLatin1() + "\""),
                     listing.constData());
            QVERIFY2(listing.contains(typed[2 * slot - 1].toLatin1()), listing.constData());
        }
    }
};

QTEST_MAIN(SmsGateTest)
#include "tst_smsgate.moc"
