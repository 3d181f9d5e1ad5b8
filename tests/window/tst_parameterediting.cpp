// The settings controls cleaning themselves as they are edited, and the
// options that keep each other consistent.
#include "gate/GateSession.h"
#include "support/WindowFixture.h"

#include "ui_CallPage.h"
#include "ui_EventsPage.h"
#include "ui_PhonePage.h"
#include "ui_StartPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

// Each test gets its own window from init, which shows it and waits until it is exposed, and loses
// it in cleanup, so edits made in one test never reach the next. Focus checks such as
// StatusPhone's in statusSms rely on that shown window.
class ParameterEditingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;

    // Looks a line edit up by object name anywhere below the window. It returns null when no child
    // has that name, which typing catches with QVERIFY before using it.
    QLineEdit *edit(const QString &name) { return f->window->findChild<QLineEdit *>(name); }

    // The user picks an item of a list.
    static void choose(QComboBox *list, int index)
    {
        // setCurrentIndex on its own emits only the change signals. Emitting activated as well
        // imitates a pick by the user, so handlers connected to activated run as they would after
        // a real click.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

private slots:
    void init()
    {
        // A new fixture for every test function, so each one starts from the window's state at
        // start.
        f = std::make_unique<WindowFixture>();
        f->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
    }
    // Destroying the fixture here closes the window before the next init builds another one.
    void cleanup() { f.reset(); }

    // Typing into an edit: what it holds afterwards and where the caret is.
    void typing_data()
    {
        // Each row names the edit, its text and caret before typing, the keys typed, and the text
        // and caret the test expects afterwards.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");
        // A full four-digit password stays four digits long: "5" typed in front of "1234" gives
        // "5123", and the last digit falls off.
        QTest::newRow("password: a digit in front") << "Pass" << "1234" << 0 << "5" << "5123" << 1;
        // A letter in the password is refused and everything from the caret on reads as zeros:
        // "1234" with the caret at 2 becomes "1200".
        QTest::newRow("password: a letter") << "Pass" << "1234" << 2 << "x" << "1200" << 2;
        // The typed digit overwrites the star at the caret: "0***" with the caret at 1 becomes
        // "05**", and the caret moves on to 2.
        QTest::newRow("direction: a digit after the first") << "Smer3" << "0***" << 1 << "5" << "05**" << 2;
        QTest::newRow("direction: a letter") << "Smer1" << "12**" << 2 << "a" << "12**" << 3;
        QTest::newRow("number: a blank at the end") << "memGSM" << "0601" << 4 << " " << "0601" << 4;
        // A number already 13 characters long takes no more: both typed digits are dropped.
        QTest::newRow("number: cut to 13") << "mem1" << "0601234567890" << 13 << "12" << "0601234567890" << 13;
        // A letter typed in a number cuts the text there: "0601" with the caret at 2 becomes "06".
        QTest::newRow("number: a letter in the middle") << "StatusPhone" << "0601" << 2 << "x" << "06" << 2;
        // Event times are padded to two digits, so "5" reads "05" and the caret ends after both
        // digits.
        QTest::newRow("event time: one digit") << "EVTime" << "" << 0 << "5" << "05" << 2;
        // Typing "7" and then "5" would give 75; the ring count is expected to stop at "50".
        QTest::newRow("rings above 50") << "ERings" << "" << 0 << "75" << "50" << 2;
        QTest::newRow("event phone: a letter") << "EP1Phone" << "12" << 2 << "a3" << "123" << 3;
    }
    void typing()
    {
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);
        QLineEdit *e = edit(box);
        QVERIFY(e);
        // Some of these edits start disabled (StatusPhone does until Status is checked), and key
        // clicks into a disabled edit change nothing.
        e->setEnabled(true);
        // setText moves the caret to the end, so the caret position has to be set after it.
        e->setText(before);
        e->setFocus();
        e->setCursorPosition(caret);
        QTest::keyClicks(e, typed);
        QCOMPARE(e->text(), after);
        QCOMPARE(e->cursorPosition(), caretAfter);
    }

    // Text set in one go, as a paste would set it, goes through the same cleaning: "  12a4 " loses
    // its blanks and the letter, and is padded back to four characters as "1200".
    void pastedPasswordIsTrimmedAndPadded()
    {
        edit(QStringLiteral("Pass"))->setText(QStringLiteral("  12a4 "));
        QCOMPARE(edit(QStringLiteral("Pass"))->text(), QStringLiteral("1200"));
    }

    void wildcardOfTheSimReadsAsStar()
    {
        // With the model's SIM wildcard set to '@', the test expects a typed '@' to be shown as
        // '*'.
        f->window->gateModel().simWildcard = QLatin1Char('@');
        QLineEdit *box = edit(QStringLiteral("mem2"));
        QTest::keyClicks(box, QStringLiteral("12@3"));
        QCOMPARE(box->text(), QStringLiteral("12*3"));
    }

    void twoDigitLists()
    {
        QComboBox *puls = f->window->callUi().Puls;
        // Pulses are switched on first; otherwise the period would be held at "00" whatever is
        // chosen, as the lines below show.
        f->window->callUi().Pulse_1->setChecked(true);
        // The last item carries a trailing blank; the test expects the chosen text without it.
        choose(puls, puls->count() - 1); // "99 "
        QCOMPARE(puls->currentText(), QStringLiteral("99"));
        // Without pulses the period is "00" whatever is chosen.
        f->window->callUi().Pulse_0->setChecked(true);
        QCOMPARE(puls->currentText(), QStringLiteral("00"));
        choose(puls, 5);
        QCOMPARE(puls->currentText(), QStringLiteral("00"));

        QComboBox *ringing = f->window->startUi().StartRinging;
        // StartRinging starts disabled in the window, and typing into its line edit needs it
        // enabled.
        ringing->setEnabled(true);
        ringing->lineEdit()->clear();
        QTest::keyClicks(ringing->lineEdit(), QStringLiteral("5"));
        // One typed digit is padded to two, so "5" reads "05".
        QCOMPARE(ringing->currentText(), QStringLiteral("05"));
    }

    // Pulses switched on keep a period already chosen, or start at "00".
    void pulsesKeepTheirPeriod()
    {
        QComboBox *puls = f->window->callUi().Puls;
        // Index -1 leaves nothing selected, so switching pulses on has to supply the "00" itself.
        puls->setCurrentIndex(-1);
        f->window->callUi().Pulse_1->setChecked(true);
        QCOMPARE(puls->currentText(), QStringLiteral("00"));
        choose(puls, 3);
        // Going from one pulse option to another keeps the period chosen under the first.
        f->window->callUi().Pulse_2->setChecked(true);
        QCOMPARE(puls->currentText(), QStringLiteral("03"));
    }

    void statusSms()
    {
        auto &start = f->window->startUi();
        QComboBox *daysTC = f->window->phoneUi().DaysTC;
        // Status starts unchecked and disabled, and a disabled check box ignores click(), so it is
        // enabled first.
        start.Status->setEnabled(true);
        start.Status->click();
        // Checking Status is expected to set the days to "03" in both this list and the connection
        // test's list.
        QCOMPARE(start.Days->currentText(), QStringLiteral("03"));
        QCOMPARE(daysTC->currentText(), QStringLiteral("03"));
        QVERIFY(start.StatusPhone->isEnabled());
        QVERIFY(start.StatusPhone->hasFocus());

        // While Status is checked, the chosen day index is copied to DaysTC.
        choose(start.Days, 7);
        QCOMPARE(daysTC->currentIndex(), 7);
        start.StatusPhone->setText(QStringLiteral("0601"));
        // The second click unchecks Status, which is expected to clear and disable the status
        // phone and disable the day list.
        start.Status->click();
        QVERIFY(start.StatusPhone->text().isEmpty());
        QVERIFY(!start.StatusPhone->isEnabled());
        QVERIFY(!start.Days->isEnabled());

        // Unchecked: the days leave the connection test alone; the other way
        // round they always follow.
        choose(start.Days, 9);
        QCOMPARE(daysTC->currentIndex(), 7);
        // Days holds the items 00 to 50, so index 12 in DaysTC shows up in Days as "12".
        choose(daysTC, 12);
        QCOMPARE(start.Days->currentText(), QStringLiteral("12"));
    }

    void rejectionNeedsAForwardingNumber_data()
    {
        QTest::addColumn<QString>("forwarding");
        QTest::addColumn<bool>("stays");
        // An empty number and one starting with a star both make the rejection check box uncheck
        // itself.
        QTest::newRow("none") << QString() << false;
        QTest::newRow("one digit") << "5" << true;
        QTest::newRow("a number") << "0601234" << true;
        QTest::newRow("starting with a star") << "*12" << false;
    }
    void rejectionNeedsAForwardingNumber()
    {
        QFETCH(QString, forwarding);
        QFETCH(bool, stays);
        // The forwarding number is set before the click, because the check box is judged against
        // memGSM at the moment it is clicked.
        f->window->callUi().memGSM->setText(forwarding);
        f->window->callUi().rejectSMS->click();
        QCOMPARE(f->window->callUi().rejectSMS->isChecked(), stays);
    }

    void monitorSwitchesShowTheOtherButton()
    {
        auto &events = f->window->eventsUi();
        // isHidden is used rather than isVisible because the EVENTS page need not be the tab in
        // front; isVisible would then be false for both buttons.
        QVERIFY(!events.EvRActivate->isHidden());
        // Each of the two buttons hides itself when clicked and shows the other, so exactly one of
        // them is visible at a time.
        events.EvRActivate->click();
        QVERIFY(events.EvRActivate->isHidden());
        QVERIFY(!events.EvRDeactivate->isHidden());
        events.EvRDeactivate->click();
        QVERIFY(!events.EvRActivate->isHidden());
        QVERIFY(events.EvRDeactivate->isHidden());
    }
};

QTEST_MAIN(ParameterEditingTest)
#include "tst_parameterediting.moc"
