// The assembled main window: its frame, the busy-state latch and the
// tooltip rule.
#include "app/IniFile.h"
#include "app/LanguageTable.h"
#include "support/WindowFixture.h"
#include "window/MemoLog.h"
#include "window/RadioGroup.h"
#include "window/ToolTipRule.h"

#include "gate/GateSession.h"
#include "phonebook/PhoneBookEditor.h"
#include "phonebook/PhoneBookModel.h"
#include "window/PhoneBookPage.h"
#include "phonebook/PhoneBookTransfer.h"

#include "ui_CallPage.h"
#include "ui_PhonePage.h"
#include "ui_MainWindow.h"
#include "ui_MonitorPage.h"
#include "ui_StartPage.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Each test gets a new WindowFixture from init() and loses it in cleanup(), so no window, link or
// prompt state carries from one test to the next.
class MainWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;

private slots:
    // Qt Test runs init() before every test function and again before every data row, so each row
    // also starts from a new window.
    void init() { f = std::make_unique<WindowFixture>(); }
    void cleanup() { f.reset(); }

    void frame()
    {
        f->window->show();
        // The size is read only after show(), so it is the size of the window as shown.
        QCOMPARE(f->window->size(), QSize(570, 419));
        QTabWidget *tabs = f->window->frameUi().PageControl1;
        // The two lists run in tab order and are read with the same index: names are the pages'
        // object names, texts are their tab captions, so "TabSheet3" is the tab captioned "START".
        const QStringList names{"TabSheet3", "TabSheet2", "Events", "PHONE", "TabSheet1", "SMS"};
        const QStringList texts{"START", "CALL", "Events", "PHONE book", "MONITOR of system", "SMS"};
        QCOMPARE(tabs->count(), names.size());
        for (int i = 0; i < tabs->count(); ++i) {
            QCOMPARE(tabs->widget(i)->objectName(), names[i]);
            QCOMPARE(tabs->tabText(i), texts[i]);
            // Only the SMS page is hidden and disabled. Every other tab must be visible and
            // enabled.
            QCOMPARE(tabs->isTabVisible(i), names[i] != QLatin1String("SMS"));
            QCOMPARE(tabs->widget(i)->isEnabled(), names[i] != QLatin1String("SMS"));
        }
        // The first tab, "TabSheet3", must be the current page when the window opens.
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabSheet3"));
    }

    void controlsSharingAPlace_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hidden");
        QTest::newRow("CLIP over CLIPBGB") << QStringLiteral("CLIP") << QStringLiteral("CLIPBGB");
        // An empty "shown" value means the partner is TelitEchoSet. That partner only has to share
        // the hidden control's geometry; it is not required to be visible.
        QTest::newRow("echo set and baud rate") << QString() << QStringLiteral("BdSet");
    }
    void controlsSharingAPlace()
    {
        QFETCH(QString, shown);
        QFETCH(QString, hidden);
        auto *hiddenWidget = f->window->findChild<QWidget *>(hidden);
        QVERIFY(hiddenWidget);
        QVERIFY(hiddenWidget->isHidden());
        // For the "echo set and baud rate" row, this resolves the partner of BdSet to
        // TelitEchoSet.
        const QString partner = shown.isEmpty() ? QStringLiteral("TelitEchoSet") : shown;
        auto *partnerWidget = f->window->findChild<QWidget *>(partner);
        // Equal geometry means the two controls occupy the same place on the form.
        QCOMPARE(partnerWidget->geometry(), hiddenWidget->geometry());
        // Only a named partner is checked for visibility, because it is the control shown in place
        // of the hidden one.
        if (!shown.isEmpty())
            QVERIFY(!partnerWidget->isHidden());
    }

    void busySensitiveControlsInOrder()
    {
        QStringList names;
        for (QWidget *w : f->window->busySensitiveControls())
            names << w->objectName();
        // The whole list is compared, order included, so reordering or adding a control in
        // busySensitiveControls() fails this test.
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
        // Unlock without a prior lock leaves SetToGate disabled, because it starts disabled.
        // Unlocking does not enable what was never locked.
        QTest::newRow("unlock alone changes nothing") << QStringLiteral("U") << false << false;
        QTest::newRow("lock") << QStringLiteral("L") << false << true;
        QTest::newRow("lock, unlock") << QStringLiteral("LU") << true << false;
        // Two locks followed by one unlock end unlocked. This makes lockButtons() a latch, not a
        // counter.
        QTest::newRow("lock twice, unlock once") << QStringLiteral("LLU") << true << false;
        // A second unlock after the first changes nothing more.
        QTest::newRow("unlock twice") << QStringLiteral("LUU") << true << false;
    }
    void lockLatch()
    {
        QFETCH(QString, calls);
        QFETCH(bool, enabledAfter);
        QFETCH(bool, locked);
        QPushButton *save = f->window->callUi().SetToGate;
        QVERIFY(!save->isEnabled()); // disabled until a gate has been read
        // Each 'L' in the calls string calls lockButtons(). Any other character calls
        // unlockButtons(), applied in string order.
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
            // In the "U" row the controls keep their own starting states, so their per-control
            // state is not compared.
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
        // An empty expected hint means effectiveHint() returns no text for that control.
        QTest::newRow("but the group frame shows none") << QStringLiteral("Heslo") << QString();
        QTest::newRow("ringing list shows its group's hint")
            << QStringLiteral("StartRinging")
            << QStringLiteral("Ringing time duration after Gateway start (registration to PBX)");
        QTest::newRow("ringing frame shows none") << QStringLiteral("Ringing") << QString();
        QTest::newRow("DTMF outband never") << QStringLiteral("DTMFOUT") << QString();
        // Smer1 keeps its own hint even though its page does not show tooltips.
        QTest::newRow("own hint on a page with tooltips off")
            << QStringLiteral("Smer1") << QStringLiteral("Setting of permitted direction for outgoing call");
        // Label20 has no hint of its own, yet effectiveHint() still yields this text for it.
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
        // The result comes from ToolTipRule::effectiveHint(), not from the widget's toolTip(), so
        // the rule is tested apart from what was set on the widget.
        QCOMPARE(ToolTipRule::effectiveHint(widget), hint);
    }

    // The language table and the forms name the same controls.
    void everyLanguageTargetIsInTheWindow()
    {
        QStringList missing;
        for (const LanguageEntry &entry : languageTable()) {
            // A key's copies are checked exactly like its primary targets, so each one must also
            // name a control in the window.
            QList<LanguageTarget> targets = entry.targets;
            targets += entry.copies;
            for (const LanguageTarget &target : targets) {
                // Messages, the language name and the voltage label prefix are not widget names,
                // so they are not looked up.
                if (target.kind == LanguageTarget::Message || target.kind == LanguageTarget::LanguageName
                    || target.kind == LanguageTarget::VoltageLabelPrefix)
                    continue;
                // findChild searches the whole object tree by object name, so a target may sit on
                // any page.
                auto *widget = f->window->findChild<QWidget *>(target.name);
                if (!widget)
                    missing << entry.key + QStringLiteral(" -> ") + target.name;
                else if (target.kind == LanguageTarget::RadioItem
                         && !RadioGroup::item(qobject_cast<QGroupBox *>(widget), target.item))
                    missing << entry.key + QStringLiteral(" -> item of ") + target.name;
            }
        }
        // All misses are collected first and reported in one failure message, so a single run
        // lists every broken mapping.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    void translatedTextsReachTheWindow()
    {
        // The settings file lives in a temporary directory, so the test never touches real
        // settings.
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("KordelSet.ini"));
        IniFile ini(settings);
        // Three entries go into the Language section: "Days" becomes "Dny", "Load" becomes
        // "Nacist", and the language itself is named "Cz".
        ini.writeString(QStringLiteral("Language"), QStringLiteral("Days"), QStringLiteral("Dny"));
        ini.writeString(QStringLiteral("Language"), QStringLiteral("Load"), QStringLiteral("Nacist"));
        ini.writeString(QStringLiteral("Language"), QStringLiteral("Language"), QStringLiteral("Cz"));
        QVERIFY(ini.save());
        // This sets the port the fixture's prompts answer with if formCreate asks for one.
        f->prompts.portToChoose = 1;
        const QString previous = QDir::currentPath();
        // The current directory is switched to the temporary one only for formCreate, then
        // restored at once.
        QDir::setCurrent(dir.path());
        QVERIFY(f->window->formCreate({dir.filePath(QStringLiteral("KordelSet")), settings}));
        QDir::setCurrent(previous);
        // The helper reads a label's text and otherwise assumes the control is a button.
        auto text = [this](const char *name) {
            QWidget *w = f->window->findChild<QWidget *>(QLatin1String(name));
            if (auto *label = qobject_cast<QLabel *>(w))
                return label->text();
            return qobject_cast<QAbstractButton *>(w)->text();
        };
        // Two separate labels, Label2 and Label68, both take the "Days" translation.
        QCOMPARE(text("Label2"), QStringLiteral("Dny"));
        QCOMPARE(text("Label68"), QStringLiteral("Dny"));
        // The CALLTEST tooltip embeds the translated word in double quotes.
        QVERIFY(f->window->findChild<QWidget *>(QStringLiteral("CALLTEST"))->toolTip().contains(QLatin1String("\"Dny\"")));
        // These five buttons are targets of the "Load" key, so each must show "Nacist".
        for (const char *name : {"LoadPHONE", "LoadSIMPC", "LoadParamPC", "LoadFromGate", "LoadFromGate1"})
            QCOMPARE(text(name), QStringLiteral("Nacist"));
        // BitBtn1 and LoadSMSPC keep "Load", so the "Load" key must not reach them.
        QCOMPARE(text("BitBtn1"), QStringLiteral("Load"));
        QCOMPARE(text("LoadSMSPC"), QStringLiteral("Load"));
        // Status panel 4 ends with the language name read from the file: "Ver: 31.0" followed by
        // "Cz".
        QCOMPARE(f->window->statusPanel(4)->text(), QStringLiteral("Ver: 31.0Cz"));
    }

    void lostDeviceIsReportedOnce()
    {
        f->link.setComNumber(1);
        // Sending on COM1 opens the port before the device is lost.
        f->link.send("AT\r\n");
        emit f->link.deviceLost(QStringLiteral("Input/output error"));
        f->link.close();
        // Losing the device produces exactly one error message.
        QCOMPARE(f->prompts.errors.size(), 1);
        // While opens keep failing with notFound, three more polling ticks must show no further
        // error.
        f->link.failOpens(PortError::notFound());
        for (int tick = 0; tick < 3; ++tick)
            f->window->guarded([this] { f->window->engine().pollTick(); });
        QCOMPARE(f->prompts.errors.size(), 1);
        // Once opens succeed again, one tick reopens the port and the monitor's last line reports
        // it.
        f->link.failOpens(std::nullopt);
        f->window->guarded([this] { f->window->engine().pollTick(); });
        QVERIFY(f->link.isOpen());
        QVERIFY(MemoLog::lines(f->window->monitorUi().Monitor).last().contains(QLatin1String("open again")));
        // A send dropped while the port dialog was open is not an error to show.
        f->window->reportPortError(PortError::deferred());
        QCOMPARE(f->prompts.errors.size(), 1);
        // Once back, a new failure is reported again.
        emit f->link.deviceLost(QStringLiteral("gone"));
        // The second device loss after recovery is shown again, which brings the count to 2.
        QCOMPARE(f->prompts.errors.size(), 2);
    }

    void eventButtonsLookDifferent()
    {
        auto *on = f->window->findChild<QToolButton *>(QStringLiteral("EvVActivate"));
        auto *off = f->window->findChild<QToolButton *>(QStringLiteral("EvVDeactivate"));
        QVERIFY(on && off);
        QVERIFY(!on->icon().isNull());
        // Both icons are rendered at the same 28x40 size, so the images differ only if the icons
        // themselves differ.
        QVERIFY(on->icon().pixmap(28, 40).toImage() != off->icon().pixmap(28, 40).toImage());
    }

    // A message raised inside the receive handler opens once the handler has
    // returned: the rest of the bytes are handled first, and bytes that come
    // while the box is open are handled too.
    void messageBoxesNeverHoldBackReceivedBytes()
    {
        f->link.setComNumber(1);
        f->link.send("");
        GateSession &engine = f->window->engine();
        // A SIM size of 20 and 10 parameters give the phone book write a state to work against.
        engine.state().simSize = 20;
        engine.gateModel().paramCount = 10;
        f->window->phoneBookPage().editor().model().setLines({QStringLiteral("Anna=111")});
        // A write of the single line "Anna=111" starts here, and the first OK answers it.
        engine.phoneBook().beginWriting();
        f->link.feed("OK\r");
        // Each "ERROR\rOK\r" is one refusal, fed MaxRefusals times, so the next ERROR is the one
        // that raises a message.
        for (int refusal = 1; refusal <= PhoneBookTransfer::MaxRefusals; ++refusal)
            f->link.feed("ERROR\rOK\r");

        bool openedInsideTheHandler = false;
        // This callback runs while the prompt is on screen. It records whether the link was still
        // inside its notification and feeds a new +CSQ line.
        f->prompts.whileShowing = [&] {
            openedInsideTheHandler = f->link.inNotification;
            f->link.feed("+CSQ: 25,99\r");
        };
        f->link.feed("ERROR\r+CSQ: 21,99\r");
        // No message is shown during the feed itself.
        QVERIFY(f->prompts.errors.isEmpty());
        // A level of 21 proves the +CSQ after the ERROR in the same chunk was handled before any
        // message box opened.
        QCOMPARE(engine.state().signalLevel, 21);
        // Processing events lets the queued message open after the receive handler has returned.
        QCoreApplication::processEvents();
        QCOMPARE(f->prompts.errors.size(), 1);
        QVERIFY(f->prompts.errors.first().contains(QLatin1String("position 1")));
        QVERIFY(!openedInsideTheHandler);
        // A level of 25 proves the bytes fed while the box was open were handled too.
        QCOMPARE(engine.state().signalLevel, 25);
    }

    // Texts from the module or the settings file are never read as markup.
    void labelsShowPlainText()
    {
        // Every QLabel in the window is checked, and a failure names the offending label.
        for (QLabel *label : f->window->findChildren<QLabel *>())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
    }

    void serialWriteErrorIsReported()
    {
        f->link.setComNumber(3);
        emit f->link.writeFailed(QStringLiteral("Input/output error"));
        // The memo gets the failure at once, tagged with the port number: COM3.
        QCOMPARE(MemoLog::lines(f->window->monitorUi().Monitor),
                 QStringList{QStringLiteral("[COM3 write failed: Input/output error]")});
        // The error box appears only after events are processed. It shows the reason with a full
        // stop added.
        QCoreApplication::processEvents();
        QCOMPARE(f->prompts.errors, QStringList{QStringLiteral("Input/output error.")});
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
