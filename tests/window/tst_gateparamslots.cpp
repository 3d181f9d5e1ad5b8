// The gate parameter slots decoded into the real window, with the controls'
// own rules running, and encoded back.
#include "gate/GateSession.h"
#include "gateparams/ControlAccess.h"
#include "gateparams/GateParamCodec.h"
#include "support/WindowFixture.h"

#include "ui_MainWindow.h"

#include <QLabel>
#include <QTest>

// Each data row gets a fresh window from init, so slots, controls and the loaded count start from
// the fixture's defaults every time.
class GateParamSlotsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;

    // Controls are read and set by object name.
    ControlAccess &controls() { return f->window->gateParamWindow().controls(); }
    GateParamRecord &record() { return f->window->gateParams(); }

    // Slots live as strings in the window's record: decode stores one and decodes it into the
    // controls, and encode writes the controls back and returns the slot.
    bool decode(int k, const QString &slot)
    {
        record().slot(k) = slot;
        return f->window->decodeGateParam(k);
    }
    QString encode(int k)
    {
        f->window->encodeGateParam(k);
        return record().slot(k);
    }

    // "Name=text", "#Name=index", "?Name=1" (checked), "^Name=1" (shown),
    // "!Name=1" (enabled).
    void verifyControl(const QString &expectation)
    {
        // The name is split at the first '=' and the value is everything after it, so
        // "StatusPhone=" expects empty text. A leading #, ?, ^ or ! picks index, checked, shown or
        // enabled, and a flag is on only for the value "1". Any other first character is part of
        // the name and compares text, as "Smer1=12**" does.
        const QString name = expectation.section(QLatin1Char('='), 0, 0);
        const QString value = expectation.section(QLatin1Char('='), 1);
        const QChar kind = name.at(0);
        const QString control = name.mid(1);
        const bool on = value == QLatin1String("1");
        if (kind == QLatin1Char('#'))
            QCOMPARE(controls().index(control), value.toInt());
        else if (kind == QLatin1Char('?'))
            QCOMPARE(controls().checked(control), on);
        else if (kind == QLatin1Char('^'))
            QCOMPARE(controls().shown(control), on);
        else if (kind == QLatin1Char('!'))
            QCOMPARE(controls().enabled(control), on);
        else
            QCOMPARE(controls().text(name), value);
    }

private slots:
    void init() { f = std::make_unique<WindowFixture>(); }
    void cleanup() { f.reset(); }

    void slotToControlsAndBack_data()
    {
        QTest::addColumn<QString>("slot1");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("loadError");
        QTest::addColumn<QString>("encoded");

        // Each row decodes slot1 first when it is not empty, then slot k, checks the listed
        // controls and the load error, and expects encode(k) to give the last column. Here a
        // 19-character slot 1 shows the load error and writes back as 0*00#0674#0000000001.
        QTest::newRow("slot 1 of 19 characters")
            << QString() << 1 << "8*04#0674#310001000" << QStringList{"?DisableAMR=0", "#waitmem=0"} << true
            << "0*00#0674#0000000001";
        // In this row and the model 9 one, the encoded slot differs from the input only in the
        // character after the second '#', which comes back as 0; LTESet is disabled here and
        // enabled on model 9.
        QTest::newRow("slot 1 of a model 8 gate")
            << QString() << 1 << "8*04#0674#3010110101"
            << QStringList{"?DisableAMR=0", "?CallBack=1", "#waitmem=1", "?DetLine=1", "?MissCallSMS=1",
                           "!LTESet=0"}
            << false << "8*04#0674#0010110101";
        QTest::newRow("slot 1 of a model 9 gate") << QString() << 1 << "9*02#0674#3100010001"
                                                  << QStringList{"!LTESet=1", "!CGDCONT=1"} << false
                                                  << "9*02#0674#0100010001";
        QTest::newRow("slot 2 with 12 kHz pulses")
            << "3*10#0674#3100010001" << 2 << "0005#1230#0674#2#1#3"
            << QStringList{"#Days=5", "#DaysTC=5", "!Status=1", "#Pulse=1", "Puls=30", "PIN=0674", "#CLIP=2",
                           "?CLIR=1", "#IncommingVolume=2"}
            << false << "0005#1230#0674#2#1#3";
        // Status days of 0000 disable both Status and StatusPhone.
        QTest::newRow("slot 2 without status days")
            << "3*10#0674#3100010001" << 2 << "0000#0000#0674#1#0#1"
            << QStringList{"#Days=0", "!Status=0", "!StatusPhone=0", "#Pulse=0"} << false << "0000#0000#0674#1#0#1";
        // The asterisks stay in the direction boxes and in the encoded slot.
        QTest::newRow("directions keep their digits")
            << "3*10#0674#3100010001" << 3 << "12**#0***#9876"
            << QStringList{"Smer1=12**", "Smer2=0***", "Smer3=9876"} << false << "12**#0***#9876";
        QTest::newRow("slot 6 of a model 3 gate")
            << "3*10#0674#3100010001" << 6 << "1#2#3#1#0#1#0#1#3#1"
            << QStringList{"?Polarita=1", "#PotvrZnak=2", "#TypTone=3", "?CheckBox1=1", "?PINdisable=1", "#Dial=1",
                           "#OutgoingVolume=2", "?CallProgressTons=1"}
            << false << "1#2#3#1#0#1#0#1#3#1";
        QTest::newRow("slot 6 of a model 8 gate: DTMF out of band")
            << "8*04#0674#3100010001" << 6 << "0#0#0#0#0#0#1#1#2#0"
            << QStringList{"?PINenable=1", "?DTMFOUT=1", "#Dial=2"} << false << "0#0#0#0#0#0#1#1#2#0";
        // The same slot 7 shows the echo level and Telit echo controls on model 8 but a
        // StartRinging text on model 3; both write back unchanged.
        QTest::newRow("slot 7 on model 8")
            << "8*04#0674#3100010001" << 7 << "03#05#11#00#07#02#0"
            << QStringList{"#echoN=3", "^TelitEchoSet=1", "#WaitingNum=5", "#WaitingDial=11", "WaitingDial=12",
                           "#Digits=7", "#CutDeadDials=2", "#Login=0"}
            << false << "03#05#11#00#07#02#0";
        QTest::newRow("slot 7 on model 3")
            << "3*10#0674#3100010001" << 7 << "03#05#11#00#07#02#0"
            << QStringList{"StartRinging=03", "#WaitingNum=5", "#WaitingDial=11", "#Digits=7",
                           "#CutDeadDials=2", "#Login=0"}
            << false << "03#05#11#00#07#02#0";
        // -1 leaves WaitingNum without a selection and comes back as -1.
        QTest::newRow("a list without selection") << "3*10#0674#3100010001" << 7 << "00#-1#00#00#00#00#1"
                                                  << QStringList{"#WaitingNum=-1"} << false << "00#-1#00#00#00#00#1";
        QTest::newRow("slot 8 of twenty *") << "3*10#0674#3100010001" << 8 << QString(20, QLatin1Char('*'))
                                            << QStringList{"StatusPhone=", "?Status=0"} << false
                                            << QString(20, QLatin1Char('*'));
        // Unlike the direction slot, a status number of twenty '@' on an '@' gate is written back
        // as twenty '*'.
        QTest::newRow("slot 8 of twenty @ on an @ gate")
            << "8*52#0674#8100010001" << 8 << QString(20, QLatin1Char('@')) << QStringList{"StatusPhone=", "?Status=0"}
            << false << QString(20, QLatin1Char('*'));
        // Letters the box cleans away leave no number, and no status SMS.
        QTest::newRow("slot 8 of letters") << "3*10#0674#3100010001" << 8 << "abc"
                                           << QStringList{"StatusPhone=", "?Status=0"} << false
                                           << QString(20, QLatin1Char('*'));
        QTest::newRow("slot 8 with a number") << "3*10#0674#3100010001" << 8 << "0123456789"
                                              << QStringList{"StatusPhone=0123456789", "?Status=1", "#Days=3"}
                                              << false << "0123456789";
        QTest::newRow("slot 9 with rejection on") << "3*10#0674#3101010001" << 9 << "0601234567"
                                                  << QStringList{"memGSM=0601234567", "?rejectSMS=1"} << false
                                                  << "0601234567";
        QTest::newRow("slot 9 empty") << "3*10#0674#3101010001" << 9 << QString(20, QLatin1Char('*'))
                                      << QStringList{"memGSM=", "?rejectSMS=0"} << false
                                      << QString(20, QLatin1Char('*'));
        // Sixteen digits come back as the first thirteen.
        QTest::newRow("speed dial cut to the number length")
            << "3*10#0674#3100010001" << 10 << "0601234567890123" << QStringList{"mem1=0601234567890"} << false
            << "0601234567890";
    }
    void slotToControlsAndBack()
    {
        QFETCH(QString, slot1);
        QFETCH(int, k);
        QFETCH(QString, slot);
        QFETCH(QStringList, expected);
        QFETCH(bool, loadError);
        QFETCH(QString, encoded);
        // The Pass box holds 0674, the password each row's slot 1 carries, before anything is
        // decoded.
        controls().setText(QStringLiteral("Pass"), QStringLiteral("0674"));
        if (!slot1.isEmpty())
            QVERIFY(decode(1, slot1));
        // LoadError is hidden after slot 1 and the count is read then, so the checks below measure
        // the decode of slot k alone, which must add exactly one to the loaded count.
        f->window->frameUi().LoadError->hide();
        const int loaded = f->window->gateModel().loadedCount;

        QVERIFY(decode(k, slot));
        for (const QString &expectation : expected)
            verifyControl(expectation);
        QCOMPARE(!f->window->frameUi().LoadError->isHidden(), loadError);
        QCOMPARE(f->window->gateModel().loadedCount, loaded + 1);
        QCOMPARE(encode(k), encoded);
        // No decode or encode in the row may raise an error prompt.
        QVERIFY(f->prompts.errors.isEmpty());
    }

    void versionInTheStatusBar()
    {
        // The 19-character slot 1 shows version 0*00, the 20-character one shows 8*04, and the
        // password is taken from it.
        QVERIFY(decode(1, QStringLiteral("8*04#0674#310001000")));
        QCOMPARE(f->window->statusPanel(5)->text(), QStringLiteral("GATE Ver: 0*00"));
        QVERIFY(decode(1, QStringLiteral("8*04#0674#3100010001")));
        QCOMPARE(f->window->statusPanel(5)->text(), QStringLiteral("GATE Ver: 8*04"));
        QCOMPARE(f->window->gateModel().gatePassword, QStringLiteral("0674"));
    }

    // Firmware 8*5 and above writes "@" where the window shows "*".
    void directionWildcard_data()
    {
        QTest::addColumn<QString>("slot1");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("8*5") << "8*52#0674#8100010001" << "12@@#0000#0000";
        QTest::newRow("8*4") << "8*43#0674#8100010001" << "12**#0000#0000";
        QTest::newRow("3*5") << "3*52#0674#8100010001" << "12**#0000#0000";
    }
    void directionWildcard()
    {
        QFETCH(QString, slot1);
        QFETCH(QString, encoded);
        QVERIFY(decode(1, slot1));
        // Setting "12" fills the box to four characters with '*'. Only the 8*5 row writes '@' into
        // slot 3, while the 8*4 and 3*5 rows keep '*'.
        controls().setText(QStringLiteral("Smer1"), QStringLiteral("12"));
        QCOMPARE(controls().text(QStringLiteral("Smer1")), QStringLiteral("12**"));
        QCOMPARE(encode(3), encoded);
    }

    // A value the form cannot show (a list item it does not have, a radio
    // group left without selection) is written back as it came: the slot
    // keeps its width and the gate its setting.
    void valueTheFormCannotShow_data()
    {
        QTest::addColumn<QString>("slot1");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("slot");
        // Each of these rows holds a value the form cannot show, and each must still survive a
        // decode and encode unchanged.
        QTest::newRow("status days 51") << "3*10#0674#3100010001" << 2 << "0051#0000#0674#1#0#1";
        QTest::newRow("status days 99") << "3*10#0674#3100010001" << 2 << "0099#1210#0674#1#0#1";
        QTest::newRow("incoming volume 7") << "3*10#0674#3100010001" << 2 << "0003#0000#0674#1#0#7";
        QTest::newRow("clip 8") << "3*10#0674#3100010001" << 2 << "0003#0000#0674#8#0#1";
        QTest::newRow("echo level 4") << "8*04#0674#3100010001" << 7 << "04#05#11#00#07#02#0";
        QTest::newRow("echo level 9") << "8*04#0674#3100010001" << 7 << "09#05#11#00#07#02#1";
        QTest::newRow("digits 47") << "3*10#0674#3100010001" << 7 << "03#05#11#00#47#02#0";
        QTest::newRow("login 5") << "3*10#0674#3100010001" << 7 << "03#05#11#00#07#02#5";
        QTest::newRow("tone type 7") << "3*10#0674#3100010001" << 6 << "1#2#7#1#0#1#0#1#3#1";
        QTest::newRow("dial 9") << "3*10#0674#3100010001" << 6 << "1#2#3#1#0#1#0#9#3#1";
        QTest::newRow("speed dial wait on a short list") << "3*10#0674#3100010001" << 1 << "3*10#0674#3100010001";
    }
    void valueTheFormCannotShow()
    {
        QFETCH(QString, slot1);
        QFETCH(int, k);
        QFETCH(QString, slot);
        controls().setText(QStringLiteral("Pass"), QStringLiteral("0674"));
        QVERIFY(decode(1, slot1));
        QVERIFY(decode(k, slot));
        // Every slot comes back exactly as it came, except slot 1, whose character after the
        // second '#' is written as 0.
        QCOMPARE(encode(k), k == 1 ? QStringLiteral("3*10#0674#0100010001") : slot);
    }

    // A radio group the program leaves without selection writes back what
    // the slot held.
    void radioGroupWithoutSelection()
    {
        QVERIFY(decode(1, QStringLiteral("3*10#0674#3100010001")));
        QVERIFY(decode(7, QStringLiteral("03#05#11#00#07#02#1")));
        // Clearing Login keeps the 1 from the decoded slot in the encoded one, and decoding that
        // slot again selects index 1 without a load error.
        controls().setIndex(QStringLiteral("Login"), -1);
        QCOMPARE(encode(7), QStringLiteral("03#05#11#00#07#02#1"));
        f->window->frameUi().LoadError->hide();
        QVERIFY(f->window->decodeGateParam(7));
        QVERIFY(f->window->frameUi().LoadError->isHidden());
        QCOMPARE(controls().index(QStringLiteral("Login")), 1);
    }

    void pulsesOffEncodeAsZeros()
    {
        QVERIFY(decode(2, QStringLiteral("0005#1630#0674#2#1#3")));
        controls().setIndex(QStringLiteral("Pulse"), 0);
        controls().setText(QStringLiteral("Puls"), QStringLiteral("40"));
        // Characters 5 to 9 hold the field after the first '#' and its separator: 1630# comes in,
        // and 0000# goes out once Pulse is at index 0, whatever Puls says.
        QCOMPARE(encode(2).mid(5, 5), QStringLiteral("0000#"));
    }

    void restartIsWrittenButNotRead()
    {
        // Restart is checked before the decode and stays checked after it; the encoded slot then
        // starts 1005 where the input started 0005.
        controls().setChecked(QStringLiteral("Restart"), true);
        QVERIFY(decode(2, QStringLiteral("0005#0000#0674#2#1#3")));
        QVERIFY(controls().checked(QStringLiteral("Restart")));
        QVERIFY(encode(2).startsWith(QLatin1String("1005")));
    }

    // A letter where a number belongs stops that slot there: the fields
    // before it keep their new values, the user sees why, and the slot
    // does not count as loaded.
    void letterWhereANumberBelongs()
    {
        QVERIFY(decode(1, QStringLiteral("3*10#0674#3100010001")));
        const int loaded = f->window->gateModel().loadedCount;
        // The second field is 'x': Polarita from the first field is checked, TypTone from the
        // third keeps no selection, and the count does not move.
        QVERIFY(!decode(6, QStringLiteral("1#x#3#1#0#1#0#1#3#1")));
        QVERIFY(controls().checked(QStringLiteral("Polarita")));
        QCOMPARE(controls().index(QStringLiteral("TypTone")), -1);
        QCOMPARE(f->window->gateModel().loadedCount, loaded);
        // QTRY_COMPARE keeps the event loop running while it waits, so an error that arrives
        // through the loop is still seen.
        QTRY_COMPARE(f->prompts.errors, QStringList{QStringLiteral("'x' is not a valid integer value")});
    }
};

QTEST_MAIN(GateParamSlotsTest)
#include "tst_gateparamslots.moc"
