// Parameter files (".par") through the real window: save, load into a
// fresh start, save again; the older fifteen-line form; bad lines.
#include "support/TestFiles.h"
#include "gate/GateSession.h"
#include "gateparams/ControlAccess.h"
#include "support/WindowFixture.h"

#include "ui_CallPage.h"
#include "ui_EventsPage.h"
#include "ui_MainWindow.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>


// The temporary directory lives as long as the test object, so files written in a test stay
// readable after freshStart replaces the window. init builds a fresh start before every test and
// cleanup drops it.
class ParameterFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<WindowFixture> f;

    // Gives access to the parameter window's controls by object name, as text, index, checked
    // state or shown state.
    ControlAccess &controls() { return f->window->gateParamWindow().controls(); }
    // Every file the tests write or read is placed inside the temporary directory.
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A fresh start: the record holds the defaults, as after "firm.par".
    void freshStart()
    {
        f = std::make_unique<WindowFixture>();
        // Slots 1 to 15 are emptied and decoded one by one, so every control shows what an empty
        // slot turns into, whatever the fixture put there.
        for (int k = 1; k <= 15; ++k) {
            f->window->gateParams().slot(k).clear();
            f->window->decodeGateParam(k);
        }
        // LoadError is hidden here so that later checks can tell whether a load showed it.
        f->window->frameUi().LoadError->hide();
    }

    // True when the parameter window wrote the file; filesThatCannotBeUsed checks a failing save.
    bool save(const char *name) { return f->window->gateParamWindow().saveParameterFile(path(name)); }
    // True when the load went through; booleanLines shows that a file stopping at a bad line
    // returns false.
    bool load(const char *name) { return f->window->gateParamWindow().loadParameterFile(path(name)); }

    // A set-up of a model 8 gate, changed on every page.
    void setUpEverything()
    {
        // Slot 1 is set and decoded first, so the control edits that follow are the last word
        // before saving.
        f->window->gateParams().slot(1) = QStringLiteral("8*04#0674#3100010001");
        f->window->decodeGateParam(1);
        ControlAccess &c = controls();
        c.setText(QStringLiteral("Pass"), QStringLiteral("4321"));
        c.setChecked(QStringLiteral("CallBack"), true);
        c.setIndex(QStringLiteral("waitmem"), 4);
        c.setText(QStringLiteral("memGSM"), QStringLiteral("0601234567"));
        c.setChecked(QStringLiteral("rejectSMS"), true);
        c.setChecked(QStringLiteral("Status"), true);
        c.setText(QStringLiteral("StatusPhone"), QStringLiteral("+420777"));
        c.setIndex(QStringLiteral("Days"), 14);
        c.setIndex(QStringLiteral("Pulse"), 2);
        c.setText(QStringLiteral("Puls"), QStringLiteral("40"));
        c.setIndex(QStringLiteral("CLIPBGB"), 1);
        c.setIndex(QStringLiteral("IncommingVolume"), 3);
        c.setText(QStringLiteral("Smer2"), QStringLiteral("42"));
        c.setText(QStringLiteral("Smer9"), QStringLiteral("9"));
        c.setChecked(QStringLiteral("Polarita"), true);
        c.setIndex(QStringLiteral("PotvrZnak"), 1);
        c.setIndex(QStringLiteral("TypTone"), 2);
        c.setChecked(QStringLiteral("PINenable"), true);
        c.setChecked(QStringLiteral("DTMFOUT"), true);
        c.setIndex(QStringLiteral("OutgoingVolume"), 0);
        c.setIndex(QStringLiteral("echoN"), 2);
        c.setIndex(QStringLiteral("WaitingNum"), 9);
        c.setIndex(QStringLiteral("WaitingDial"), 20);
        c.setIndex(QStringLiteral("Digits"), 19);
        c.setIndex(QStringLiteral("CutDeadDials"), 13);
        c.setIndex(QStringLiteral("Login"), 0);
        c.setText(QStringLiteral("mem3"), QStringLiteral("112"));
        c.setText(QStringLiteral("EVoltageV"), QStringLiteral("11"));
        c.setText(QStringLiteral("EVSMS"), QStringLiteral("Battery low"));
        c.setShown(QStringLiteral("EvLActivate"), false);
        c.setShown(QStringLiteral("EvLDeactivate"), true);
        c.setText(QStringLiteral("ERings"), QStringLiteral("12"));
        c.setChecked(QStringLiteral("Port2Lo"), true);
        c.setText(QStringLiteral("EP3Phone"), QStringLiteral("+420555"));
        c.setText(QStringLiteral("CGDCONT"), QStringLiteral("internet"));
    }

private slots:
    void init() { freshStart(); }
    void cleanup() { f.reset(); }

    void roundTrip()
    {
        setUpEverything();
        QVERIFY(save("first.par"));
        const QByteArray first = readFile(path("first.par"));
        // A complete parameter file has 44 lines, each ending in CR LF.
        QCOMPARE(first.count("\r\n"), 44);

        // A new window, so whatever the load shows comes from the file and not from the set-up
        // above.
        freshStart();
        QVERIFY(load("first.par"));
        QVERIFY(f->window->frameUi().LoadError->isHidden());
        // The test expects a load from a file to leave the model's loadedCount at 0.
        QCOMPARE(f->window->gateModel().loadedCount, 0);
        QCOMPARE(controls().text(QStringLiteral("StatusPhone")), QStringLiteral("+420777"));
        QCOMPARE(controls().text(QStringLiteral("Days")), QStringLiteral("14"));
        QVERIFY(!controls().shown(QStringLiteral("EvLActivate")));
        QVERIFY(controls().checked(QStringLiteral("Port2Lo")));
        // The password travels into the gate password only.
        QCOMPARE(f->window->gateModel().gatePassword, QStringLiteral("4321"));
        // After the load the Pass box shows "0674" again, the text it has at start, while the
        // loaded password sits in the model.
        QCOMPARE(controls().text(QStringLiteral("Pass")), QStringLiteral("0674"));
        // Pass is put back to the saved value so the second file can match the first byte for
        // byte.
        controls().setText(QStringLiteral("Pass"), QStringLiteral("4321"));

        QVERIFY(save("second.par"));
        QCOMPARE(readFile(path("second.par")), first);
    }

    void olderFormLeavesTheEventPage()
    {
        controls().setText(QStringLiteral("EVSMS"), QStringLiteral("kept"));
        QVERIFY(save("full.par"));
        // Splitting on '\n' leaves each line's '\r' in place, so joining with '\n' gives CR LF
        // line ends again.
        const QList<QByteArray> lines = readFile(path("full.par")).split('\n');
        // The first 15 lines only: the older form, which is expected to leave the event page
        // untouched.
        writeFile(path("old.par"), lines.mid(0, 15).join('\n'));
        // EVSMS is changed after saving, so the check after loading shows whether the old form
        // wrote it.
        controls().setText(QStringLiteral("EVSMS"), QStringLiteral("as it was"));
        QVERIFY(load("old.par"));
        QCOMPARE(controls().text(QStringLiteral("EVSMS")), QStringLiteral("as it was"));
        QVERIFY(f->window->frameUi().LoadError->isHidden());

        // Without line 44 the access point stays.
        writeFile(path("no-apn.par"), lines.mid(0, 43).join('\n'));
        controls().setText(QStringLiteral("CGDCONT"), QStringLiteral("apn"));
        QVERIFY(load("no-apn.par"));
        QCOMPARE(controls().text(QStringLiteral("CGDCONT")), QStringLiteral("apn"));
        // EVSMS comes from the file this time ("kept" was saved), while the access point keeps the
        // "apn" set just before.
        QCOMPARE(controls().text(QStringLiteral("EVSMS")), QStringLiteral("kept"));
    }

    void emptyFile()
    {
        // A zero-byte file is expected to load without error and to show no LoadError.
        writeFile(path("empty.par"), QByteArray());
        controls().setText(QStringLiteral("EVSMS"), QStringLiteral("as it was"));
        QVERIFY(load("empty.par"));
        QVERIFY(f->window->gateParams().slot(1).isEmpty());
        // Slot 7 is expected to hold this fixed value after loading an empty file, while slots 1
        // and 8 stay empty.
        QCOMPARE(f->window->gateParams().slot(7), QStringLiteral("00#06#00#00#00#00#1"));
        QVERIFY(f->window->gateParams().slot(8).isEmpty());
        QCOMPARE(controls().text(QStringLiteral("EVSMS")), QStringLiteral("as it was"));
        QVERIFY(f->window->frameUi().LoadError->isHidden());
    }

    void shortFileShowsTheLoadError()
    {
        // Two lines only: the load still returns true, but LoadError is expected to show.
        writeFile(path("short.par"), "8*04#0674#3100010001\r\n0003#0000#0674#1#0#2\r\n");
        QVERIFY(load("short.par"));
        QVERIFY(!f->window->frameUi().LoadError->isHidden());
    }

    // Booleans: TRUE/FALSE in any case or a number; anything else stops the
    // load at that line, the lines before it in effect.
    void booleanLines_data()
    {
        QTest::addColumn<QByteArray>("line21");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("voltageOn");
        QTest::newRow("True") << QByteArray("True") << true << true;
        QTest::newRow("false") << QByteArray("false") << true << false;
        QTest::newRow("0") << QByteArray("0") << true << false;
        // Any number other than 0 counts as true, so "2" switches the voltage event on.
        QTest::newRow("2") << QByteArray("2") << true << true;
        QTest::newRow("yes") << QByteArray("yes") << false << true;
    }
    void booleanLines()
    {
        QFETCH(QByteArray, line21);
        QFETCH(bool, loaded);
        QFETCH(bool, voltageOn);
        QVERIFY(save("base.par"));
        QList<QByteArray> lines = readFile(path("base.par")).split('\n');
        lines[19] = "New text\r";
        lines[20] = line21 + '\r';
        lines[21] = "+420111\r";
        writeFile(path("bool.par"), lines.join('\n'));
        QCOMPARE(load("bool.par"), loaded);
        QCOMPARE(controls().text(QStringLiteral("EVSMS")), QStringLiteral("New text"));
        QCOMPARE(controls().shown(QStringLiteral("EvVActivate")), voltageOn);
        QCOMPARE(controls().text(QStringLiteral("ELPhone")), loaded ? QStringLiteral("+420111") : QString());
        // The error prompt comes after the load returns, so QTRY_COMPARE waits for it.
        if (!loaded)
            QTRY_COMPARE(f->prompts.errors, QStringList{QStringLiteral("'yes' is not a valid boolean value")});
    }

    void filesThatCannotBeUsed()
    {
        // Smer1 is changed before the failed load; the test then expects "****" in it, not the
        // "77" set here.
        controls().setText(QStringLiteral("Smer1"), QStringLiteral("77"));
        QVERIFY(!load("missing.par"));
        QCOMPARE(controls().text(QStringLiteral("Smer1")), QStringLiteral("****"));
        // A directory that does not exist makes the save fail and return false.
        QVERIFY(!f->window->gateParamWindow().saveParameterFile(dir.filePath(QStringLiteral("no/such/dir.par"))));
        // One error for the missing file and one for the failed save; both prompts arrive later,
        // so QTRY_COMPARE waits.
        QTRY_COMPARE(f->prompts.errors.size(), 2);
    }

    // The PC buttons of both pages go through the window's dialogs, with
    // the parameter files' filter; a cancelled dialog does nothing.
    void buttonsUseTheDialogs()
    {
        setUpEverything();
        // The fixture answers the file dialog with this path, so SaveParamPC writes there without
        // a user.
        f->prompts.fileToChoose = path("buttons.par");
        f->window->callUi().SaveParamPC->click();
        const QByteArray saved = readFile(path("buttons.par"));
        QCOMPARE(saved.count("\r\n"), 44);

        freshStart();
        // An empty answer stands for a cancelled dialog; the load button then leaves StatusPhone
        // as it is.
        f->prompts.fileToChoose.clear();
        f->window->eventsUi().BitBtn1->click();
        QCOMPARE(controls().text(QStringLiteral("StatusPhone")), QString());
        f->prompts.fileToChoose = path("buttons.par");
        f->window->eventsUi().BitBtn1->click();
        QCOMPARE(controls().text(QStringLiteral("StatusPhone")), QStringLiteral("+420777"));
        // The test expects two recorded filters, each the parameter files' filter.
        QCOMPARE(f->prompts.fileFilters,
                 (QStringList{"GATE parameters (*.par)", "GATE parameters (*.par)"}));
    }
};

// Builds the main function that runs every private slot of the test object.
QTEST_MAIN(ParameterFileTest)
#include "tst_parameterfile.moc"
