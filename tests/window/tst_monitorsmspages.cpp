// The MONITOR and SMS pages in the assembled window: the scans and baud
// buttons acting on their selection, the echo level, monitor files, the SMS
// boxes' filters and SMS files.
#include "support/TestFiles.h"
#include "gate/GateSession.h"
#include "support/WindowFixture.h"
#include "window/MemoLog.h"
#include "window/RadioGroup.h"

#include "ui_CallPage.h"
#include "ui_MonitorPage.h"
#include "ui_SmsPage.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>


// Each test gets a new fixture with COM1 open. The temporary directory is a member, so it lives
// for the whole test object and each test uses its own file names in it.
class MonitorSmsPagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;
    QTemporaryDir dir;
    Ui::MonitorPage &monitor() { return f->window->monitorUi(); }
    Ui::SmsPage &sms() { return f->window->smsUi(); }

private slots:
    void init()
    {
        // The fixture is created per test, so radio selections and sent bytes never leak between
        // tests.
        f = std::make_unique<WindowFixture>();
        f->link.setComNumber(1);
        f->link.send(""); // opens
        // Clearing after the opening send leaves only the bytes each test causes.
        f->link.clearSent();
    }
    void cleanup() { f.reset(); }

    // Setting one scan to "Start" stops the other, running its "Stop".
    void scansStopEachOther()
    {
        RadioGroup::item(monitor().GSMScan, 0)->click();
        // Item 0 of GSMScan starts the GSM scan, which sends AT^MONI=5.
        QCOMPARE(f->link.allSent(), QByteArray("AT^MONI=5\r\n"));
        f->link.clearSent();
        RadioGroup::item(monitor().SignalStrengthScan, 0)->click();
        // Starting the signal scan sends AT, then AT+CSQ, and moves GSMScan to item 1.
        QCOMPARE(f->link.allSent(), QByteArray("AT\r\nAT+CSQ\r\n"));
        QCOMPARE(RadioGroup::itemIndex(monitor().GSMScan), 1);
        QVERIFY(f->window->engine().state().signalScan);
        f->link.clearSent();
        RadioGroup::item(monitor().GSMScan, 0)->click();
        // Starting the GSM scan again turns off the signal scan's state flag and moves its group
        // to item 1.
        QVERIFY(!f->window->engine().state().signalScan);
        QCOMPARE(RadioGroup::itemIndex(monitor().SignalStrengthScan), 1);
        // Clicking the selection already made changes nothing.
        f->link.clearSent();
        RadioGroup::item(monitor().GSMScan, 0)->click();
        QVERIFY(f->link.sent().isEmpty());
    }

    void baudButtonsInPassiveMode()
    {
        f->window->show();
        f->window->gateModel().isModel8 = true;
        // Passive mode checks 19200, which runs that button's own action.
        RadioGroup::item(monitor().Rezim, 1)->click();
        QVERIFY(!monitor().BdSet->isHidden());
        // Each baud change counts one discard on the link: 1 after the mode switch, 2 after
        // 115200, 3 after returning.
        QCOMPARE(f->link.discards, 1);
        monitor().Bd115200->click();
        QCOMPARE(f->link.baudRate(), 115200);
        QCOMPARE(f->link.discards, 2);
        // Back at Rezim item 0, BdSet hides and the link returns to 19200 with Bd19200 checked.
        RadioGroup::item(monitor().Rezim, 0)->click();
        QVERIFY(monitor().BdSet->isHidden());
        QVERIFY(monitor().Bd19200->isChecked());
        QCOMPARE(f->link.baudRate(), 19200);
        QCOMPARE(f->link.discards, 3);
    }

    // Only the user's choice of an echo level talks to the module.
    void echoLevelChosenByTheUser()
    {
        f->window->show();
        QComboBox *echo = f->window->callUi().echoN;
        // setCurrentIndex does not emit activated, so a change made in code sends nothing.
        echo->setCurrentIndex(2);
        QVERIFY(f->link.sent().isEmpty());
        // Emitting activated(3) stands for the user's choice. It sends AT#PSEL=3 and shows
        // TelitEchoSet.
        emit echo->activated(3);
        QVERIFY(!monitor().TelitEchoSet->isHidden());
        QCOMPARE(f->link.allSent(), QByteArray("AT#PSEL=3\r\n"));
    }

    void monitorFiles()
    {
        const QString path = dir.filePath(QStringLiteral("log.mon"));
        // The chosen file path is the answer the fixture's prompts give to the save dialog.
        f->prompts.fileToChoose = path;
        monitor().SaveMonitor->click();
        QCOMPARE(readFile(path), QByteArray()); // an empty memo, an empty file
        QCOMPARE(f->prompts.fileFilters, QStringList{QStringLiteral("Monitor files (*.mon)")});

        f->window->appendMonitor(QString());
        f->window->appendMonitor(QStringLiteral("OK"));
        f->window->appendGsmMonitor(QStringLiteral("+CSQ: 20,99"));
        monitor().SaveMonitor->click();
        // Each line is written with CRLF, so an empty line and "OK" give "\r\nOK\r\n".
        QCOMPARE(readFile(path), QByteArray("\r\nOK\r\n"));
        monitor().SaveGSMMonitor->click();
        // Saving the GSM monitor to the same path replaces the earlier contents.
        QCOMPARE(readFile(path), QByteArray("+CSQ: 20,99\r\n"));

        f->prompts.fileToChoose = dir.filePath(QStringLiteral("missing/folder/log.mon"));
        // Saving into a folder that does not exist fails with one error and leaves the memo as it
        // was.
        monitor().SaveMonitor->click();
        QCOMPARE(f->prompts.errors.size(), 1);
        QCOMPARE(MemoLog::lines(monitor().Monitor), (QStringList{QString(), QStringLiteral("OK")}));
    }

    void smsBoxesCleanThemselves_data()
    {
        QTest::addColumn<bool>("numberBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // In the number box a leading digit is replaced by "+", so typing "7" keeps only "+".
        QTest::newRow("first digit becomes plus") << true << "7" << "+";
        QTest::newRow("number cut at the letter") << true << "+4207x" << "+4207";
        QTest::newRow("text cut at the colon") << false << "Alarm: on" << "Alarm";
        // Texts longer than 150 characters are cut to 150.
        QTest::newRow("160 characters keep 150") << false << QString(160, QLatin1Char('a'))
                                                  << QString(150, QLatin1Char('a'));
    }
    void smsBoxesCleanThemselves()
    {
        QFETCH(bool, numberBox);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QLineEdit *box = numberBox ? sms().SMSPhone4 : sms().SMStext4;
        // setText alone triggers the cleaning, so it reacts to any change of the text, not only to
        // typing.
        box->setText(typed);
        QCOMPARE(box->text(), kept);
        // After cleaning, the cursor sits at the end of the kept text.
        QCOMPARE(box->cursorPosition(), kept.size());
    }

    void smsFiles()
    {
        // The page as the settings option SmsPage=1 offers it.
        MainWindow::setPageEnabled(f->window->findChild<QWidget *>(QStringLiteral("SMS")), true);
        const QString path = dir.filePath(QStringLiteral("gate.sms"));
        f->prompts.fileToChoose = path;
        sms().SMSPhone1->setText(QStringLiteral("+420603111222"));
        sms().SMSText1->setText(QStringLiteral("Gate started"));
        sms().SaveSMSPC->click();
        // The file holds a phone line and a text line per slot, with empty slots as empty lines:
        // two filled lines and ten empty ones, twelve in all.
        QCOMPARE(readFile(path), QByteArray("+420603111222\r\nGate started\r\n") + QByteArray("\r\n").repeated(10));
        QCOMPARE(f->prompts.fileFilters, QStringList{QStringLiteral("SMS files (*.sms)")});

        // Four lines fill two slots and empty the rest; filters apply.
        sms().SMStext5->setText(QStringLiteral("old"));
        // The four lines fill slots 1 and 2. "Two; three" is cut at the semicolon to "Two", and
        // SMStext5's "old" is emptied.
        writeFile(path, "+1111\r\nOne\r\n+2222\r\nTwo; three\r\n");
        sms().LoadSMSPC->click();
        QCOMPARE(sms().SMSPhone2->text(), QStringLiteral("+2222"));
        QCOMPARE(sms().SMSText2->text(), QStringLiteral("Two"));
        QVERIFY(sms().SMStext5->text().isEmpty());

        // An empty file changes nothing.
        writeFile(path, "");
        // An empty file keeps the loaded "One" in slot 1.
        sms().LoadSMSPC->click();
        QCOMPARE(sms().SMSText1->text(), QStringLiteral("One"));

        f->prompts.fileToChoose = dir.filePath(QStringLiteral("missing.sms"));
        // A file that does not exist gives one error and leaves the fields unchanged.
        sms().LoadSMSPC->click();
        QCOMPARE(f->prompts.errors.size(), 1);
        QCOMPARE(sms().SMSText1->text(), QStringLiteral("One"));
    }
};

QTEST_MAIN(MonitorSmsPagesTest)
#include "tst_monitorsmspages.moc"
