// The assembled main window: its frame, the busy-state latch and the
// tooltip rule.
#include "support/WindowFixture.h"
#include "window/ToolTipRule.h"

#include "ui_CallPage.h"
#include "ui_MainWindow.h"
#include "ui_MonitorPage.h"
#include "ui_StartPage.h"

#include <QTest>
#include <QToolButton>

class MainWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;

private slots:
    void init() { f = std::make_unique<WindowFixture>(); }
    void cleanup() { f.reset(); }

    void frame()
    {
        f->window->show();
        QCOMPARE(f->window->size(), QSize(570, 419));
        QTabWidget *tabs = f->window->frameUi().PageControl1;
        const QStringList names{"TabSheet3", "TabSheet2", "Events", "PHONE", "TabSheet1", "SMS"};
        const QStringList texts{"START", "CALL", "Events", "PHONE book", "MONITOR of system", "SMS"};
        QCOMPARE(tabs->count(), names.size());
        for (int i = 0; i < tabs->count(); ++i) {
            QCOMPARE(tabs->widget(i)->objectName(), names[i]);
            QCOMPARE(tabs->tabText(i), texts[i]);
            QCOMPARE(tabs->isTabVisible(i), names[i] != QLatin1String("SMS"));
            QCOMPARE(tabs->widget(i)->isEnabled(), names[i] != QLatin1String("SMS"));
        }
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabSheet3"));
    }

    void controlsSharingAPlace_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hidden");
        QTest::newRow("CLIP over CLIPBGB") << QStringLiteral("CLIP") << QStringLiteral("CLIPBGB");
        QTest::newRow("echo set and baud rate") << QString() << QStringLiteral("BdSet");
    }
    void controlsSharingAPlace()
    {
        QFETCH(QString, shown);
        QFETCH(QString, hidden);
        auto *hiddenWidget = f->window->findChild<QWidget *>(hidden);
        QVERIFY(hiddenWidget);
        QVERIFY(hiddenWidget->isHidden());
        const QString partner = shown.isEmpty() ? QStringLiteral("TelitEchoSet") : shown;
        auto *partnerWidget = f->window->findChild<QWidget *>(partner);
        QCOMPARE(partnerWidget->geometry(), hiddenWidget->geometry());
        if (!shown.isEmpty())
            QVERIFY(!partnerWidget->isHidden());
    }

    void busySensitiveControlsInOrder()
    {
        QStringList names;
        for (QWidget *w : f->window->busySensitiveControls())
            names << w->objectName();
        QCOMPARE(names, (QStringList{"LoadSIMPC", "SaveSIMPC", "LoadSMSPC", "SaveSMSPC", "Sort", "Find", "FindNext",
                                     "LoadPHONE", "SavePhone", "Test", "ButtonLoadSMS", "ButtonSaveSMS",
                                     "ButtonDeleteSMS", "PhoneBook1", "LoadFromGate", "LoadFromGate1", "SetToGate",
                                     "SetToGate1", "InsLine", "DelLine"}));
    }

    void lockLatch_data()
    {
        QTest::addColumn<QString>("calls");
        QTest::addColumn<bool>("enabledAfter");
        QTest::addColumn<bool>("locked");
        QTest::newRow("unlock alone changes nothing") << QStringLiteral("U") << false << false;
        QTest::newRow("lock") << QStringLiteral("L") << false << true;
        QTest::newRow("lock, unlock") << QStringLiteral("LU") << true << false;
        QTest::newRow("lock twice, unlock once") << QStringLiteral("LLU") << true << false;
        QTest::newRow("unlock twice") << QStringLiteral("LUU") << true << false;
    }
    void lockLatch()
    {
        QFETCH(QString, calls);
        QFETCH(bool, enabledAfter);
        QFETCH(bool, locked);
        QPushButton *save = f->window->callUi().SetToGate;
        QVERIFY(!save->isEnabled()); // disabled until a gate has been read
        for (QChar call : calls) {
            if (call == QLatin1Char('L'))
                f->window->lockButtons();
            else
                f->window->unlockButtons();
        }
        QCOMPARE(f->window->buttonsLocked(), locked);
        QCOMPARE(save->isEnabled(), enabledAfter);
        // Each control's own state; some sit on the SMS page, which is disabled as a whole.
        for (QWidget *w : f->window->busySensitiveControls()) {
            if (calls != QLatin1String("U"))
                QCOMPARE(!w->testAttribute(Qt::WA_ForceDisabled), enabledAfter);
        }
    }

    void tooltipRule_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        QTest::newRow("password box shows its group's hint")
            << QStringLiteral("Pass")
            << QStringLiteral("Password to enter Gate programming mode (programming, phone book etc..)");
        QTest::newRow("but the group frame shows none") << QStringLiteral("Heslo") << QString();
        QTest::newRow("ringing list shows its group's hint")
            << QStringLiteral("StartRinging")
            << QStringLiteral("Ringing time duration after Gateway start (registration to PBX)");
        QTest::newRow("ringing frame shows none") << QStringLiteral("Ringing") << QString();
        QTest::newRow("DTMF outband never") << QStringLiteral("DTMFOUT") << QString();
        QTest::newRow("own hint on a page with tooltips off")
            << QStringLiteral("Smer1") << QStringLiteral("Setting of permitted direction for outgoing call");
        QTest::newRow("label without hint on an events page")
            << QStringLiteral("Label20")
            << QStringLiteral("Monitor the voltage on the board (SMS is sent when the voltage is lower than the set)");
        QTest::newRow("gauge") << QStringLiteral("Smeter")
                               << QStringLiteral("Signal is good, when colour is green or blue.");
    }
    void tooltipRule()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        auto *widget = f->window->findChild<QWidget *>(control);
        QVERIFY(widget);
        QCOMPARE(ToolTipRule::effectiveHint(widget), hint);
    }

    void eventButtonsLookDifferent()
    {
        auto *on = f->window->findChild<QToolButton *>(QStringLiteral("EvVActivate"));
        auto *off = f->window->findChild<QToolButton *>(QStringLiteral("EvVDeactivate"));
        QVERIFY(on && off);
        QVERIFY(!on->icon().isNull());
        QVERIFY(on->icon().pixmap(28, 40).toImage() != off->icon().pixmap(28, 40).toImage());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
