// The module's event monitor listing read back into the record, and the
// text rules of the event and gate parameter fields.
#include "app/CodePage.h"
#include "events/EventFieldRules.h"
#include "events/EventMonitorListing.h"
#include "events/EventRecordControls.h"
#include "gateparams/ParameterRules.h"
#include "support/FakeControls.h"

#include <QTest>

// Registers EventMonitor with Qt's meta-type system, so its values can be held in a QVariant the
// way QTest data columns hold theirs.
Q_DECLARE_METATYPE(EventMonitor)

class EventMonitorsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a raw listing line with the controls it should set. "on" is the monitor's
    // activation, names starting with "Port" are check boxes, and all others are text boxes.
    void listingLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("expected"); // "name=value" of the controls set

        // The threshold 820 splits into "08" volts and "20" decivolts. The quoted command yields
        // the SMS number and the text between the escaped quotes.
        QTest::newRow("voltage on, as the module lists it")
            << QByteArray("#EVMONI: \"ADCL1\",1,\"AT+CMGF=1;#CMGS=+420603111222,\"Low voltage\"\",1,820,60")
            << QStringList{"on=1", "EVPhone=+420603111222", "EVSMS=Low voltage", "EVoltageV=08", "EVoltageDV=20",
                           "EVTime=60"};
        // With 1175 the last two digits become the decivolts and the rest the volts: "11" and
        // "75".
        QTest::newRow("voltage threshold of four digits")
            << QByteArray("#EVMONI: \"ADCL1\",0,\"\",1,1175,5")
            << QStringList{"on=0", "EVPhone=", "EVSMS=", "EVoltageV=11", "EVoltageDV=75", "EVTime=5"};
        QTest::newRow("log-in has no parameters")
            << QByteArray("#EVMONI: \"REGISTERED\",1,\"AT+CMGF=1;#CMGS=+420603111222,\"Gate on line\"\"")
            << QStringList{"on=1", "ELPhone=+420603111222", "ELSMS=Gate on line"};
        // A ring count of 6 reaches its box as "06", padded to two digits.
        QTest::newRow("rings padded to two digits")
            << QByteArray("#EVMONI: \"RING\",0,\"\",6") << QStringList{"on=0", "ERPhone=", "ERSMS=", "ERings=06"};
        // GPIO4 fills the Port2 controls. A level of 0 checks Lo and clears the Hi box that
        // listingLine checks beforehand.
        QTest::newRow("input at Lo")
            << QByteArray("#EVMONI: \"GPIO4\",1,\"AT+CMGF=1;#CMGS=222,\"Window\"\",4,0,12")
            << QStringList{"on=1", "EP2Phone=222", "EP2SMS=Window", "Port2Hi=0", "Port2Lo=1", "P2Time=12"};
        QTest::newRow("input at Hi, no command")
            << QByteArray("#EVMONI: \"GPIO5\",0,\"\",5,1,2")
            << QStringList{"on=0", "EP3Phone=", "EP3SMS=", "Port3Hi=1", "Port3Lo=0", "P3Time=2"};
        // A line cut short sets what it reaches and never fails.
        QTest::newRow("cut short") << QByteArray("#EVMONI: \"GPIO3\"")
                                   << QStringList{"on=0", "EP1Phone=", "EP1SMS=", "Port1Lo=1", "P1Time="};
    }
    // Each line is parsed with the default code page and shown on fresh fake controls, then every
    // expected entry is compared by its kind.
    void listingLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, expected);
        const auto parsed = EventMonitorListing::parse(line, CodePage());
        QVERIFY(parsed);
        FakeControls controls;
        // Port2Hi starts checked, so the Lo row proves that show() clears a stale Hi rather than
        // leaving it.
        controls.setChecked(QStringLiteral("Port2Hi"), true);
        EventRecordControls::show(controls, *parsed);
        // Activation has no single control: the monitor's names give an activate and a deactivate
        // control, and exactly one of them should be shown.
        const EventRecordControls::Names &names = EventRecordControls::names(parsed->monitor);
        for (const QString &entry : expected) {
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            const QString value = entry.section(QLatin1Char('='), 1);
            if (name == QLatin1String("on")) {
                QCOMPARE(controls.shown(QString::fromLatin1(names.activate)), value == QLatin1String("1"));
                QCOMPARE(controls.shown(QString::fromLatin1(names.deactivate)), value != QLatin1String("1"));
            } else if (name.startsWith(QLatin1String("Port"))) {
                QCOMPARE(controls.checked(name), value == QLatin1String("1"));
            } else {
                QCOMPARE(controls.text(name), value);
            }
        }
    }

    // Monitors the record has no controls for, such as these, parse to nothing instead of to a
    // partly filled record.
    void otherLinesAreNotMonitorsOfTheRecord()
    {
        QVERIFY(!EventMonitorListing::parse("#EVMONI: \"CONSUME5\",0,\"\"", CodePage()));
        QVERIFY(!EventMonitorListing::parse("#EVMONI: \"VBATT\",0,\"\",0", CodePage()));
    }

    // In these rows, twoDigits trims the blanks, cuts at the first non-digit, keeps the last two
    // digits and pads to two on the left. An empty box stays empty.
    void fieldRules_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("two digits: one digit") << "twoDigits" << "5" << "05";
        QTest::newRow("two digits: three digits") << "twoDigits" << "123" << "23";
        QTest::newRow("two digits: letter first") << "twoDigits" << "x7" << "00";
        QTest::newRow("two digits: cut at a letter") << "twoDigits" << "4a5" << "04";
        QTest::newRow("two digits: blanks trimmed") << "twoDigits" << " 8 " << "08";
        QTest::newRow("two digits: empty stays empty") << "twoDigits" << "" << "";
        // rings applies the two-digit rule first and then caps the count at 50: "123" becomes
        // "23", and "75" becomes "50".
        QTest::newRow("rings above 50") << "rings" << "75" << "50";
        QTest::newRow("rings: two-digit rule first") << "rings" << "123" << "23";
        QTest::newRow("rings: 50 itself") << "rings" << "50" << "50";
        QTest::newRow("rings: emptied") << "rings" << "" << "";
        // password keeps the leading digits, at most four, and pads them with zeros on the right:
        // "12a4" gives "1200", and an empty box gives "0000".
        QTest::newRow("password: digit typed in front") << "password" << "51234" << "5123";
        QTest::newRow("password: letter after two digits") << "password" << "12a4" << "1200";
        QTest::newRow("password: pasted with blanks") << "password" << "  9876 " << "9876";
        QTest::newRow("password: emptied") << "password" << "" << "0000";
        QTest::newRow("padding: one digit") << "padding" << "5" << "05";
        QTest::newRow("padding: empty") << "padding" << "" << "00";
        QTest::newRow("padding: trailing blank of a list item") << "padding" << "99 " << "99";
        // padding trims only at the end, so a leading blank cuts the value to nothing, which is
        // then padded to "00".
        QTest::newRow("padding: no trimming in front") << "padding" << " 5" << "00";
    }
    // Any rule name not matched falls through to twoDigitPadding.
    void fieldRules()
    {
        QFETCH(QString, rule);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        if (rule == QLatin1String("twoDigits"))
            QCOMPARE(EventFieldRules::twoDigits(typed), result);
        else if (rule == QLatin1String("rings"))
            QCOMPARE(EventFieldRules::rings(typed), result);
        else if (rule == QLatin1String("password"))
            QCOMPARE(ParameterRules::password(typed), result);
        else
            QCOMPARE(ParameterRules::twoDigitPadding(typed), result);
    }

    // The caret lands after the digits kept in front of it: in "12a34", caret 3 moves back to 2
    // because the letter cuts the text. In "ab" it moves to 0.
    void passwordCaret()
    {
        QCOMPARE(ParameterRules::passwordCaret(QStringLiteral("51234"), 1), 1);
        QCOMPARE(ParameterRules::passwordCaret(QStringLiteral("12a34"), 3), 2);
        QCOMPARE(ParameterRules::passwordCaret(QStringLiteral("ab"), 2), 0);
    }
};

// Runs every private slot as a test, each _data slot feeding the slot of the same name.
QTEST_MAIN(EventMonitorsTest)
#include "tst_eventmonitors.moc"
