// The SIM's message storage behind the six SMS slots, on a fake link and
// virtual time: the exact bytes of a save and a delete run, the listing
// read into the slots, and how the runs end.
#include "engine/ServiceCommands.h"
#include "gateparams/ParameterRead.h"
#include "sms/SmsTransfer.h"
#include "support/EngineFixture.h"

#include <QTest>

namespace {

const char kCtrlZ = 26;

} // namespace

class SmsTransferTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EngineFixture> f;
    SmsTransfer &sms() { return f->engine.sms(); }

    // The module's answer to "AT+CMGW=": a prompt without a line end.
    void prompt() { f->feed("\r\n> "); }

private slots:
    void init()
    {
        f = std::make_unique<EngineFixture>();
        f->state().idle = true;
        for (int k = 1; k <= 6; ++k) {
            f->sms.setSlotNumber(k, QStringLiteral("+42060311122%1").arg(k));
            f->sms.setSlotText(k, QStringLiteral("Text %1").arg(k));
        }
    }
    void cleanup() { f.reset(); }

    void saveOfSixSlots()
    {
        sms().save();
        QVERIFY(f->window.locked);
        QCOMPARE(f->window.progressMaximum, 6);
        for (int index = 1; index <= 6; ++index)
            f->feed("\r\nOK\r\n"); // the deletes of indexes 1 to 6
        QVERIFY(!sms().deleting());
        f->feed("\r\nOK\r\n"); // index 7
        for (int slot = 1; slot <= 6; ++slot) {
            prompt();
            f->feed("\r\n+CMGW: " + QByteArray::number(slot) + "\r\n\r\nOK\r\n");
        }
        QVERIFY(!sms().writing());
        QVERIFY(f->sms.texts.join(QString()).isEmpty()); // the listing refills them

        QList<QByteArray> expected{"AT+CMGF?\r\n"};
        for (int index = 1; index <= 7; ++index)
            expected << "AT+CMGD=" + QByteArray::number(index) + "\r\n";
        for (int slot = 1; slot <= 6; ++slot)
            expected << "AT+CMGW=+42060311122" + QByteArray::number(slot) + "\r\n"
                     << "Text " + QByteArray::number(slot) + kCtrlZ;
        expected << "AT+CMGL=ALL\r\n";
        QCOMPARE(f->link.sentCommands(), expected);

        // Two seconds around the discard, 200 ms before each delete, the
        // first write straight after the last delete, then each further
        // write and the listing 200 (100) + 500 ms after the confirmation.
        QList<qint64> times;
        for (const FakeLink::Sent &sent : f->link.sent())
            times << sent.at;
        QList<qint64> expectedTimes{0, 2000, 2200, 2400, 2600, 2800, 3000, 3200, 3400, 3400};
        qint64 t = 3400;
        for (int slot = 2; slot <= 6; ++slot) {
            t += 700;
            expectedTimes << t << t;
        }
        expectedTimes << t + 600;
        QCOMPARE(times, expectedTimes);
    }

    void deleteRunEndsOnTheFirstError()
    {
        sms().deleteAll();
        QVERIFY(!f->state().idle);
        for (int index = 1; index <= 30; ++index)
            f->feed("OK\r\n");
        f->feed("ERROR\r\n");
        QList<QByteArray> expected{"AT+CMGF?\r\n"};
        for (int index = 1; index <= 31; ++index)
            expected << "AT+CMGD=" + QByteArray::number(index) + "\r\n";
        expected << "AT\r\n" << "AT+CMGL=ALL\r\n";
        QCOMPARE(f->link.sentCommands(), expected);
        QVERIFY(!sms().running());
        QVERIFY(f->sms.numbers.join(QString()).isEmpty());
        QVERIFY(!f->state().idle);
    }

    // A module that never refuses an index does not keep the run going for ever.
    void deleteRunIsBounded()
    {
        sms().deleteAll();
        for (int index = 1; index <= SmsTransfer::MaxDeleteIndex; ++index)
            f->feed("OK\r\n");
        QVERIFY(!sms().running());
        const QList<QByteArray> sent = f->link.sentCommands();
        QCOMPARE(sent.at(sent.size() - 2), "AT+CMGD=" + QByteArray::number(SmsTransfer::MaxDeleteIndex) + "\r\n");
        QCOMPARE(sent.last(), QByteArray("AT+CMGL=ALL\r\n"));
    }

    void initiatorsWaitForIdleAndAPort_data()
    {
        QTest::addColumn<bool>("idle");
        QTest::addColumn<int>("port");
        QTest::newRow("busy") << false << 1;
        QTest::newRow("no port") << true << 0;
    }
    void initiatorsWaitForIdleAndAPort()
    {
        QFETCH(bool, idle);
        QFETCH(int, port);
        f->state().idle = idle;
        f->link.close();
        f->link.setComNumber(port);
        sms().load();
        sms().save();
        sms().deleteAll();
        QVERIFY(f->link.sent().isEmpty());
        QVERIFY(!f->window.locked);
    }

    void listingFillsTheSlots()
    {
        sms().load();
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT+CMGL=ALL\r\n"});
        QVERIFY(f->sms.numbers.join(QString()).isEmpty());
        f->feed("\r\n+CMGL: 1,\"STO UNSENT\",\"+420111\",,\r\nHello\r\n"
                "+CMGL: 3,\"STO SENT\",\"+420333\",,\r\n\r\nWorld: on\r\n"
                "+CMGL: 9,\"REC READ\",\"+420999\",,\"24/05/01,10:20:30+08\"\r\nNine\r\n"
                "\r\nOK\r\n");
        QCOMPARE(f->sms.numbers, (QStringList{"+420111", "", "+420333", "", "", ""}));
        QCOMPARE(f->sms.texts, (QStringList{"Hello", "", "World: on", "", "", ""}));
        QCOMPARE(f->sms.listing,
                 (QStringList{" 1,\"STO UNSENT\",\"+420111\",,", "\"Hello\"", " 3,\"STO SENT\",\"+420333\",,", "",
                              "\"World: on\"", " 9,\"REC READ\",\"+420999\",,\"24/05/01,10:20:30+08\"",
                              "\"Nine\""}));
        QVERIFY(!sms().textExpected());
    }

    // The slot written next follows the index the module reports.
    void confirmationIndexDecidesTheNextSlot()
    {
        sms().beginDeleting(true);
        f->state().stepCounter = 1;
        f->link.clearSent();
        f->feed("+CMGW: 3\r\n");
        QCOMPARE(f->state().pendingCommand, QByteArray("AT+CMGW=+420603111224"));
        f->feed("+CMGW: 6\r\n");
        QVERIFY(!sms().writing());
        QCOMPARE(f->state().pendingCommand, QByteArray("AT+CMGL=ALL"));
    }

    // Up to the first write: the deletes of indexes 1 to 7, with the first
    // write straight after the last delete. The reply to the delete of
    // index 7 is still to come.
    void saveUpToTheFirstWrite()
    {
        sms().save();
        for (int index = 1; index <= 6; ++index)
            f->feed("OK\r\n");
    }

    // A refused slot ends the save; the slots not written stay in their
    // boxes, and the message names the slot. Nothing is listed over them.
    void refusedWriteKeepsTheSlotsNotWritten()
    {
        saveUpToTheFirstWrite();
        f->feed("OK\r\n"); // index 7
        prompt();
        f->feed("\r\n+CMGW: 1\r\n\r\nOK\r\n");
        f->link.clearSent();
        f->feed("ERROR\r\n"); // slot 2
        QVERIFY(!sms().running());
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT\r\n"});
        QCOMPARE(f->window.errors.size(), 1);
        QVERIFY(f->window.errors.first().contains(QLatin1String("slot 2")));
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(f->sms.texts.at(k - 1), QStringLiteral("Text %1").arg(k));
        f->feed("OK\r\n");
        QVERIFY(!f->window.locked);
    }

    // The module refuses the delete of index 7 when it has no index 7; the
    // write of slot 1 is already out and the module waits for its text, so
    // nothing may go out between "AT+CMGW=" and the text.
    void refusedLastDeleteSendsNothingBeforeTheText()
    {
        saveUpToTheFirstWrite();
        f->feed("ERROR\r\n"); // index 7
        prompt();
        QCOMPARE(f->link.sentCommands().mid(7),
                 (QList<QByteArray>{"AT+CMGD=7\r\n", "AT+CMGW=+420603111221\r\n", "Text 1\x1a"}));
        QVERIFY(sms().writing());
        QVERIFY(f->window.errors.isEmpty());
    }

    // A refused index in the delete phase of a save ends the save before
    // anything is written; every box stays as typed.
    void refusedDeleteKeepsEveryBox()
    {
        sms().save();
        f->feed("OK\r\nOK\r\n");
        f->link.clearSent();
        f->feed("ERROR\r\n"); // index 3
        QVERIFY(!sms().running());
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT\r\n"});
        QCOMPARE(f->window.errors.size(), 1);
        QVERIFY(f->window.errors.first().contains(QLatin1String("message 3")));
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(f->sms.numbers.at(k - 1), QStringLiteral("+42060311122%1").arg(k));
            QCOMPARE(f->sms.texts.at(k - 1), QStringLiteral("Text %1").arg(k));
        }
    }

    // A silent tick while slot 2 is written does not step back: a late
    // prompt gets slot 2's text, not slot 1's. While the module may be
    // taking the text, the tick sends nothing that would become part of it.
    void silentTickInTheWritePhaseKeepsTheSlot()
    {
        saveUpToTheFirstWrite();
        f->feed("OK\r\n"); // index 7
        prompt();
        f->feed("\r\n+CMGW: 1\r\n\r\nOK\r\n");
        QCOMPARE(f->state().stepCounter, 2);
        f->link.clearSent();
        f->engine.pollTick();
        QCOMPARE(f->state().stepCounter, 2);
        QVERIFY(f->link.sent().isEmpty());
        prompt();
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"Text 2\x1a"});
    }

    // A stored message whose text begins with "> " is text of a listing,
    // not the module asking for a slot's text.
    void promptOutsideASaveSendsNothing()
    {
        sms().load();
        f->link.clearSent();
        f->feed("+CMGL: 1,\"STO SENT\",\"+420111\",,\r\n> hi there\r\n\r\nOK\r\n");
        QVERIFY(f->link.sent().isEmpty());
        QCOMPARE(f->sms.texts.first(), QStringLiteral("> hi there"));
    }

    // After a listing nothing runs, but the step count holds the last index
    // listed: it winds down with one "AT", not one per index, before polling.
    void windDownAfterAListingIsShort()
    {
        sms().load();
        f->feed("+CMGL: 9,\"REC READ\",\"+420999\",,\r\nNine\r\n\r\nOK\r\n");
        QCOMPARE(f->state().stepCounter, 9);
        f->link.clearSent();
        f->engine.pollTick();
        f->engine.pollTick();
        QCOMPARE(f->link.sentCommands(), (QList<QByteArray>{"AT\r\n", "AT+CSQ\r\n"}));
    }

    // Within a save, a prompt answers only the "AT+CMGW=" that went out, and
    // only once: a text sent ahead of the next write would sit in front of
    // that command at the module.
    void promptWithoutItsWriteSendsNothing()
    {
        // The module may prompt for slot 1 before it answers the delete of
        // index 7; that answer does not ask for the text again.
        saveUpToTheFirstWrite();
        prompt();
        f->feed("\r\nOK\r\n"); // index 7
        f->link.clearSent();
        prompt();
        QVERIFY(f->link.sent().isEmpty());
        f->feed("\r\n+CMGW: 1\r\n\r\nOK\r\n");
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT+CMGW=+420603111222\r\n"});

        init();
        saveUpToTheFirstWrite();
        f->feed("OK\r\n"); // index 7
        prompt();
        f->feed("\r\n+CMGW: 1\r\n"); // slot 2's write waits for the "OK"
        f->link.clearSent();
        prompt();
        prompt();
        QVERIFY(f->link.sent().isEmpty());
        f->feed("\r\nOK\r\n");
        prompt();
        prompt();
        QCOMPARE(f->link.sentCommands(), (QList<QByteArray>{"AT+CMGW=+420603111222\r\n", "Text 2\x1a"}));
    }

    // The answer to the delete of index 7 may be lost on the line; once the
    // module confirms slot 1, the "OK" after it is the write's, and slot 2's
    // write goes out instead of waiting for a prompt that cannot come.
    void lostLastDeleteAnswerDoesNotStallTheSave()
    {
        saveUpToTheFirstWrite();
        prompt();
        f->link.clearSent();
        f->feed("\r\n+CMGW: 1\r\n\r\nOK\r\n");
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT+CMGW=+420603111222\r\n"});
        prompt();
        QCOMPARE(f->link.sentCommands().last(), QByteArray("Text 2\x1a"));
    }

    // A button's command while the module takes a message text would
    // become part of it: it goes out right after the text.
    void commandDuringATextWaitsForIt()
    {
        saveUpToTheFirstWrite();
        f->feed("OK\r\n"); // index 7
        f->link.clearSent();
        f->engine.service().profile();
        f->engine.parameterRead().reload();
        QVERIFY(f->link.sent().isEmpty());
        prompt();
        QCOMPARE(f->link.sentCommands(), (QList<QByteArray>{"Text 1\x1a", "AT&V\r\n", "AT+CSQ\r\n"}));
    }

    void listingHeaderFields_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("number");
        QTest::newRow("text mode") << QByteArray("+CMGL: 1,\"STO SENT\",\"+420111\",,") << "+420111";
        QTest::newRow("empty number") << QByteArray("+CMGL: 1,\"STO SENT\",\"\",,") << "";
        QTest::newRow("PDU mode, no quotes") << QByteArray("+CMGL: 1,0,,23") << "";
        QTest::newRow("number not quoted") << QByteArray("+CMGL: 1,\"REC READ\",123,,\"24/05/01\"") << "";
        QTest::newRow("number never closed") << QByteArray("+CMGL: 1,\"STO UNSENT\",\",,") << "";
    }
    void listingHeaderFields()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, number);
        sms().load();
        f->sms.numbers[0] = QStringLiteral("stale");
        f->feed(header + "\r\nbody\r\n");
        QCOMPARE(f->sms.numbers.first(), number);
        QCOMPARE(f->sms.texts.first(), QStringLiteral("body"));
    }

    // Indexes the module cannot have are logged and ignored; none of them
    // reaches the step count.
    void indexesOutOfRangeAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("stored at int's end") << QByteArray("+CMGW: 2147483647");
        QTest::newRow("stored below zero") << QByteArray("+CMGW: -5");
        QTest::newRow("listed at int's end") << QByteArray("+CMGL: 2147483647,\"REC READ\",\"+1\",,");
    }
    void indexesOutOfRangeAreIgnored()
    {
        QFETCH(QByteArray, line);
        saveUpToTheFirstWrite();
        f->feed("OK\r\n"); // index 7
        f->feed(line + "\r\n");
        QCOMPARE(f->state().stepCounter, 1);
        QVERIFY(f->window.monitor.last().startsWith(QLatin1String("[ignored reply")));
        QVERIFY(sms().writing());
    }

    // A slot whose number or text cannot go out as it stands ends the save
    // there, with the slot named; nothing of it is sent.
    void unsendableSlotEndsTheSave_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("lastSent");
        QTest::newRow("command in slot 1's number") << 1 << "+420;+CFUN=0" << "Text" << QByteArray("AT+CMGD=7\r\n");
        QTest::newRow("Ctrl-Z in slot 1's text") << 1 << "+420111" << "Te\x1a+CFUN=0" << QByteArray("\x1b");
        QTest::newRow("comma in slot 2's number") << 2 << "+420,1" << "Text" << QByteArray("Text 1\x1a");
        // Texts the SMS box would not hold, from whoever filled the slot.
        QTest::newRow("colon in slot 1's text") << 1 << "+420111" << "+CMGW: 1" << QByteArray("\x1b");
        QTest::newRow("letter beyond the box's in slot 1's text")
            << 1 << "+420111" << QString::fromUtf8("Nap\xc4\x9bt\xc3\xad") << QByteArray("\x1b");
        QTest::newRow("slot 1's text longer than a box") << 1 << "+420111" << QString(151, QLatin1Char('a'))
                                                         << QByteArray("\x1b");
    }
    void unsendableSlotEndsTheSave()
    {
        QFETCH(int, slot);
        QFETCH(QString, number);
        QFETCH(QString, text);
        QFETCH(QByteArray, lastSent);
        f->sms.setSlotNumber(slot, number);
        f->sms.setSlotText(slot, text);
        saveUpToTheFirstWrite();
        f->feed("OK\r\n"); // index 7
        if (slot == 1 && sms().writing())
            prompt();
        if (slot == 2) {
            prompt();
            f->feed("\r\n+CMGW: 1\r\n\r\nOK\r\n");
        }
        QVERIFY(!sms().running());
        QCOMPARE(f->link.sentCommands().last(), lastSent);
        QCOMPARE(f->window.errors.size(), 1);
        QVERIFY(f->window.errors.first().contains(QStringLiteral("slot %1").arg(slot)));
        QCOMPARE(f->sms.numbers.at(slot - 1), number);
    }
};

QTEST_MAIN(SmsTransferTest)
#include "tst_smstransfer.moc"
