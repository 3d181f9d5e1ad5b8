// The phone book's Load and Save with the SIM on the engine: what the
// buttons send, with which waits, what the rows that come back do to the
// list, and how a save ends when the SIM keeps refusing a position.
#include "gateparams/GateWriteChain.h"
#include "phonebook/PhoneBookTransfer.h"
#include "support/EngineFixture.h"

#include <QTest>

class PhoneBookTransferTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EngineFixture> f;
    QList<int> decoded;
    QList<int> encoded;

    GateSession &engine() { return f->engine; }
    PhoneBookTransfer &transfer() { return f->engine.phoneBook(); }
    EngineState &state() { return f->state(); }
    RecordingEngineWindow &window() { return f->window; }
    FakePhoneBookView &view() { return f->phoneBook; }

    // A gate on a SIM of `size` positions with `params` PARAM entries, idle.
    void gate(int size, int params)
    {
        state().simSize = size;
        engine().gateModel().paramCount = params;
        state().idle = true;
    }
    // "OK" until the gate write has handed over to the phone book write.
    void untilPhoneBookWrite()
    {
        for (int ok = 0; ok < 60 && !transfer().writing(); ++ok)
            f->feed("OK\r");
        QVERIFY(transfer().writing());
    }

private slots:
    void init()
    {
        f = std::make_unique<EngineFixture>();
        decoded.clear();
        encoded.clear();
        transfer().setGateParamCodec([this](int slot) { decoded << slot; },
                                     [this](int slot) {
                                         encoded << slot;
                                         engine().gateParams().slot(slot) = QStringLiteral("0003#0000#0674#1#0#2");
                                     });
        view().lines = {QStringLiteral("Old=1")};
    }
    void cleanup() { f.reset(); }

    // Load asks for the user area after a flush and a second of quiet.
    void loadSendsTheRead()
    {
        gate(250, 13);
        window().okVisible = true;
        transfer().loadClick();
        QVERIFY(!window().okVisible);
        QCOMPARE(decoded, QList<int>{2});
        QCOMPARE(view().firstRowSelections, 1);
        QVERIFY(window().locked);
        QVERIFY(view().lines.isEmpty());
        QCOMPARE(f->link.discards, 1);
        QCOMPARE(f->clock.waits(), QList<int>{1000});
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT+CPBR=1,237\r\n"});
        QVERIFY(!state().centreQueried);
        QVERIFY(!state().idle);
        QVERIFY(window().progressVisible);
        QCOMPARE(window().progressMaximum, 250);
        QVERIFY(transfer().replaceList());
        QVERIFY(transfer().reading());
    }

    // Without a port only the OK label goes; while the engine is busy the
    // second PARAM string is applied again and row 1 selected, nothing more.
    void loadThatDoesNotStart_data()
    {
        QTest::addColumn<bool>("portSet");
        QTest::addColumn<int>("decodes");
        QTest::newRow("no port") << false << 0;
        QTest::newRow("engine busy") << true << 1;
    }
    void loadThatDoesNotStart()
    {
        QFETCH(bool, portSet);
        QFETCH(int, decodes);
        gate(250, 13);
        state().idle = portSet ? false : true;
        if (!portSet) {
            f->link.close();
            f->link.setComNumber(0);
        }
        window().okVisible = true;
        transfer().loadClick();
        QVERIFY(!window().okVisible);
        QCOMPARE(decoded.size(), decodes);
        QCOMPARE(view().firstRowSelections, decodes);
        QVERIFY(f->link.sentCommands().isEmpty());
        QVERIFY(!window().locked);
        QCOMPARE(view().lines, QStringList{QStringLiteral("Old=1")});
        QVERIFY(f->clock.waits().isEmpty());
    }

    // The rows of a read: the first replaces the list, the others follow;
    // PARAM entries at their place go to the record; every row is offered to
    // the mirror boxes; the final "OK" ends the read and its batch.
    void rowsOfARead()
    {
        gate(250, 13);
        transfer().loadClick();
        f->link.clearSent();
        f->clock.clear();
        f->feed("+CPBR: 1,\"+420111\",145,\"Office\"\r\n"
                "+CPBR: 2,\"555\",129,\"CALLTEST\"\r\n"
                "+CPBR: 3,\"1\",129,\"PARAM5\"\r\n"
                "+CPBR: 249,\"0012#0000#0674#1#0#2\",129,\"PARAM2\"\r\n");
        QCOMPARE(view().lines, (QStringList{"Office=+420111", "CALLTEST=555", "PARAM5=1"}));
        QCOMPARE(engine().gateParams().slot(2), QStringLiteral("0012#0000#0674#1#0#2"));
        QCOMPARE(view().shownCount, 3);
        QCOMPARE(window().progress, 3);
        QCOMPARE(view().mirrored, (QStringList{"Office=+420111", "CALLTEST=555", "PARAM5=1"}));
        QCOMPARE(view().batchesEnded, 0);

        f->feed("\r\nOK\r\n");
        QVERIFY(!transfer().reading());
        QCOMPARE(view().batchesBegun, 1);
        QCOMPARE(view().batchesEnded, 1);
        QVERIFY(!window().locked);
        QVERIFY(!window().progressVisible);
        // The one-time question for the SMS centre follows the read.
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT+CSCA?\r\n"});
        QCOMPARE(f->clock.waits(), QList<int>{100});
    }

    // A read that brings no row leaves an empty list, and says so. Its end
    // clears the replacing of the list: a row that comes later (a stray
    // one, or the echo-free rows of another read) is added, never taken for
    // a new list.
    void emptyReadShowsTheEmptyList()
    {
        gate(250, 13);
        view().shownCount = 17;
        transfer().loadClick();
        f->feed("OK\r\n");
        QVERIFY(view().lines.isEmpty());
        QCOMPARE(view().shownCount, 1);
        QVERIFY(!transfer().replaceList());
        view().lines = {QStringLiteral("Kept=1")};
        f->state().idle = false;
        f->feed("+CPBR: 3,\"777\",129,\"Late\"\r\n");
        QCOMPARE(view().lines, (QStringList{"Kept=1", "Late=777"}));
    }

    // Save of 3 rows on a SIM of 20 positions with 10 PARAM entries: PARAM2
    // first, then the gate write, then positions 1 to 3 written, 4 to 10
    // erased one by one, and positions 1 to 11 read back.
    void saveBytes()
    {
        gate(20, 10);
        state().idle = false; // Save does not wait for the engine
        view().lines = {QStringLiteral("Anna=111"), QStringLiteral("Bob=+222"), QStringLiteral("Cyril=3*3#")};
        window().okVisible = true;
        transfer().saveClick();
        QVERIFY(!window().okVisible);
        QVERIFY(window().locked);
        QCOMPARE(window().progressMaximum, 10);
        QCOMPARE(encoded, QList<int>{2});
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"AT+CPBW=19,0003#0000#0674#1#0#2,,\"PARAM2\"\r\n"});

        f->link.clearSent();
        f->clock.clear();
        untilPhoneBookWrite();
        const QList<FakeLink::Sent> gateWrite = f->link.sent();
        const QList<int> gateWaits = f->clock.waits();
        for (int ok = 0; ok < 10; ++ok)
            f->feed("OK\r\n");
        const QList<QByteArray> sent = f->link.sentCommands().mid(gateWrite.size() - 1);
        QCOMPARE(sent, (QList<QByteArray>{"AT+CPBW=1,111,,\"Anna\"\r\n", "AT+CPBW=2,+222,,\"Bob\"\r\n",
                                          "AT+CPBW=3,3*3#,,\"Cyril\"\r\n", "AT+CPBW=4\r\n", "AT+CPBW=5\r\n",
                                          "AT+CPBW=6\r\n", "AT+CPBW=7\r\n", "AT+CPBW=8\r\n", "AT+CPBW=9\r\n",
                                          "AT+CPBW=10\r\n", "AT+CPBR=1,11\r\n"}));
        QCOMPARE(f->clock.waits().mid(gateWaits.size() - 1),
                 (QList<int>{50, 50, 50, 100, 100, 100, 100, 100, 100, 100, 100}));
        QVERIFY(view().lines.isEmpty());
        QVERIFY(transfer().reading());

        // The read-back replaces the list with what the SIM holds now.
        f->feed("+CPBR: 1,\"111\",129,\"Anna\"\r\n+CPBR: 2,\"+222\",145,\"Bob\"\r\n"
                "+CPBR: 3,\"3*3#\",129,\"Cyril\"\r\n+CPBR: 11,\"8*04\",129,\"PARAM10\"\r\nOK\r\n");
        QCOMPARE(view().lines, (QStringList{"Anna=111", "Bob=+222", "Cyril=3*3#"}));
        QCOMPARE(engine().gateParams().slot(10), QStringLiteral("8*04"));
        QCOMPARE(view().shownCount, 3);
        QVERIFY(!window().locked);
        QVERIFY(!engine().operationRunning());
    }

    // Rows past the user area have no SIM position: they are not written,
    // and the Monitor says how many were left out.
    void rowsBeyondTheUserAreaAreCounted()
    {
        gate(14, 10);
        view().lines = {"A=1", "B=2", "C=3", "D=4", "=", "E=5", "F=6"};
        transfer().saveClick();
        untilPhoneBookWrite();
        for (int ok = 0; ok < 4; ++ok)
            f->feed("OK\r\n");
        QCOMPARE(f->link.sentCommands().last(), QByteArray("AT+CPBR=1,5\r\n"));
        QVERIFY(!f->link.allSent().contains("\"E\"") && !f->link.allSent().contains("\"F\""));
        QCOMPARE(window().monitor.filter(QLatin1String("not written")),
                 QStringList{"[phone book: 2 rows below row 4 were not written; the SIM has no room for them]"});
    }

    // A row whose name or number would end its argument (from a file, or
    // read from the SIM) is not written: "AT" stands in its place, as for a
    // half-filled row, and the Monitor names the position. Valid rows go out
    // as always.
    void rowsThatWouldEndTheirArgument_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::newRow("file line with a command")
            << QStringList{"X=1,,\"a\";+CMGD=1,4;+CPBW=2,2", "Ann=1"}
            << QList<QByteArray>{"AT\r\n", "AT+CPBW=2,1,,\"Ann\"\r\n"};
        QTest::newRow("quote in a name") << QStringList{"A\"B=123"} << QList<QByteArray>{"AT\r\n", "AT+CPBW=2\r\n"};
        QTest::newRow("semicolon in a number from the SIM")
            << QStringList{"Ann=555;+CMGD"} << QList<QByteArray>{"AT\r\n", "AT+CPBW=2\r\n"};
        QTest::newRow("line feed in a name") << QStringList{"A\nB=1"} << QList<QByteArray>{"AT\r\n", "AT+CPBW=2\r\n"};
        QTest::newRow("refused but harmless") << QStringList{"Jan_Novak=12a"}
                                              << QList<QByteArray>{"AT+CPBW=1,12a,,\"Jan_Novak\"\r\n", "AT+CPBW=2\r\n"};
    }
    void rowsThatWouldEndTheirArgument()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<QByteArray>, sent);
        gate(12, 10);
        view().lines = lines;
        transfer().saveClick();
        untilPhoneBookWrite();
        const qsizetype before = f->link.sent().size();
        f->feed("OK\r\n");
        QCOMPARE(f->link.sentCommands().mid(before - 1), sent);
        const bool leftOut = sent.first() == "AT\r\n";
        QCOMPARE(window().monitor.filter(QLatin1String("position 1 not written")).size(), leftOut ? 1 : 0);
    }

    // Rows read from the SIM: a row whose fields have no quotes is no row to
    // write back with its commas.
    void unquotedSimRowIsBlank()
    {
        gate(12, 10);
        transfer().loadClick();
        f->feed("+CPBR: 1,2,3\r\n+CPBR: 2,\"555;+CFUN=0\",129,\"Ann\"\r\nOK\r\n");
        QCOMPARE(view().lines, (QStringList{"=", "Ann=555;+CFUN=0"}));
    }

    // Without a user area (the SIM's size not known yet, or a gate that
    // announces more entries than its SIM has) no position is right:
    // nothing goes out.
    void noUserAreaNoTransfer_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("params");
        QTest::newRow("size not known") << 0 << 13;
        QTest::newRow("SIM smaller than the entries") << 11 << 17;
    }
    void noUserAreaNoTransfer()
    {
        QFETCH(int, size);
        QFETCH(int, params);
        gate(size, params);
        transfer().saveClick();
        transfer().loadClick();
        QVERIFY(f->link.sent().isEmpty());
        QVERIFY(!engine().operationRunning());
    }

    // A position the SIM keeps refusing ends the save: the user is told
    // which one, nothing is read back, the list stays as the user left it
    // and no OK is shown.
    void refusedSaveDoesNotPretend()
    {
        gate(20, 10);
        view().lines = {QStringLiteral("Anna=111"), QStringLiteral("Bob_with_a_long_name=2")};
        transfer().saveClick();
        untilPhoneBookWrite();
        f->feed("OK\r\n"); // position 1 written, position 2 sent
        for (int refusal = 0; refusal <= PhoneBookTransfer::MaxRefusals; ++refusal) {
            f->feed("+CME ERROR: 260\r\n");
            f->feed("OK\r\n");
        }
        QCOMPARE(window().errors.size(), 1);
        QVERIFY(window().errors.first().contains(QLatin1String("position 2")));
        QVERIFY(!transfer().writing());
        QVERIFY(!transfer().reading());
        QVERIFY(!f->link.allSent().contains("AT+CPBR"));
        QCOMPARE(view().lines.size(), 2);
        QVERIFY(!window().okVisible);
        QVERIFY(!window().locked);
        QVERIFY(!window().progressVisible);
    }
};

QTEST_GUILESS_MAIN(PhoneBookTransferTest)
#include "tst_phonebooktransfer.moc"
