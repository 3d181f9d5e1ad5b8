// The phone book against the gate simulator through the real serial link:
// Load reads the SIM into the list, Save writes an edited list back, and
// afterwards the simulator's phone book is the list. Waits and line rate are
// real, so every step is given time.
#include "gate/GateSession.h"
#include "phonebook/PhoneBookEditor.h"
#include "phonebook/PhoneBookModel.h"
#include "support/ToolOnGate.h"
#include "window/MainWindow.h"
#include "window/PhoneBookPage.h"
#include "window/widgets/PhoneBookTable.h"

#include "ui_PhonePage.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The ordinary rows of a listing, as "name=number" lines.
QStringList listedRows(const QByteArray &reply)
{
    static const QRegularExpression row(QStringLiteral("\\+CPBR: (\\d+),\"([^\"]*)\",\\d*,\"([^\"]*)\""));
    QStringList rows;
    auto it = row.globalMatch(QString::fromLatin1(reply));
    while (it.hasNext()) {
        const auto match = it.next();
        rows << match.captured(3) + QLatin1Char('=') + match.captured(2);
    }
    return rows;
}

} // namespace

class PhoneBookSimTest : public QObject
{
    Q_OBJECT

private slots:
    void loadEditSave()
    {
        SimulatedGate gate;
        if (!gate.exists())
            QSKIP("the gate simulator is not built");
        // A model 8 gate on a SIM of 30 positions: 13 PARAM entries on top,
        // a user area of 17 holding the profile's 4 rows.
        QFile profile(QDir(gate.folder()).filePath(QStringLiteral("small.json")));
        QVERIFY(profile.open(QIODevice::WriteOnly));
        profile.write(R"({"model": 8, "simPhoneBook": {"size": 30}})");
        profile.close();
        QVERIFY(gate.start({QStringLiteral("--profile"), profile.fileName()}));

        ToolOnGate tool;
        QVERIFY(tool.start(gate.linkPath()));
        QVERIFY(tool.runUp(30000));
        MainWindow &window = *tool.window;
        QCOMPARE(window.engine().state().simSize, 30);
        // PARAM1 told the number of PARAM entries, and its password let the
        // SIM buttons work.
        QCOMPARE(window.gateModel().paramCount, 13);

        Ui::PhonePage &ui = window.phoneUi();
        PhoneBookModel &list = *ui.PhoneBook1->phoneBookModel();
        QVERIFY(ui.LoadPHONE->isEnabled());
        QVERIFY(ui.SavePhone->isEnabled());

        ui.LoadPHONE->click();
        QVERIFY(!tool.phoneBookIdle());
        QTRY_VERIFY_WITH_TIMEOUT(tool.phoneBookIdle(), 30000);
        QCOMPARE(list.lines(), (QStringList{"Office=+420222333444", "Service=0800123456", "CALLTEST=+420603111222",
                                            "Jan Novak=+420777123456"}));
        QCOMPARE(ui.Numbers->text(), QStringLiteral("4"));
        QCOMPARE(ui.CALLTEST->text(), QStringLiteral("+420603111222"));
        QVERIFY(tool.prompts.messages.isEmpty());
        // The read is followed by the one-time question for the SMS centre;
        // its answer comes before the technician's next click.
        QTRY_VERIFY_WITH_TIMEOUT(window.statusPanel(2)->text().contains(QLatin1String("+420")), 10000);
        QTest::qWait(500);

        // The technician edits: a row renamed, one deleted, one added in
        // the grid, a special number typed into its box.
        list.setName(1, QStringLiteral("Reception"));
        window.phoneBookPage().editor().setSelectedRow(2);
        ui.DelLine->click();
        window.phoneBookPage().editor().setSelectedRow(3);
        ui.InsLine->click();
        list.setName(3, QStringLiteral("Night"));
        list.setNumber(3, QStringLiteral("+420600700800"));
        QTest::keyClicks(ui.CALLACD, QStringLiteral("+420999"));
        const QStringList edited{"Reception=+420222333444", "CALLTEST=+420603111222", "Night=+420600700800",
                                 "Jan Novak=+420777123456", "CALLACD=+420999"};
        QCOMPARE(list.lines(), edited);

        ui.SavePhone->click();
        QVERIFY(!tool.phoneBookIdle());
        QTRY_VERIFY_WITH_TIMEOUT(tool.phoneBookIdle(), 120000);
        // The read-back shows what the SIM holds now.
        QCOMPARE(list.lines(), edited);
        QCOMPARE(ui.Numbers->text(), QStringLiteral("5"));
        QVERIFY(tool.prompts.errors.isEmpty());
        QVERIFY(tool.prompts.messages.isEmpty());
        const QString param2 = window.gateParams().slot(2);
        tool.close();

        // The simulator's own listing of the user area, and the PARAM
        // entries still in their places.
        QCOMPARE(listedRows(gate.ask("AT+CPBR=1,17")), edited);
        const QStringList params = listedRows(gate.ask("AT+CPBR=18,30"));
        QVERIFY(params.contains(QStringLiteral("PARAM2=") + param2));
        QCOMPARE(params.last(), QStringLiteral("PARAM1=8*04#0674#3100010001"));
    }
};

QTEST_MAIN(PhoneBookSimTest)
#include "tst_phonebooksim.moc"
