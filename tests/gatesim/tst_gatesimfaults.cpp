// Faults of the simulated module, asked for on the command line or through
// the control FIFO: answers refused or withheld, delays, silence, a hang-up,
// a restart, any line at all, and faults set off inside a chain.
#include "GateSimProcess.h"

using gatesim::frame;
using gatesim::Port;
using gatesim::Simulator;
using gatesim::simulatorBinary;
using gatesim::startFresh;

// Each slot builds its own Simulator and Port and starts them with startFresh, so no fault, delay
// or device carries over from one test to the next.
class TstGateSimFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void answerFaults_data();
    void answerFaults();
    void ringDelayAndSilence();
    void hangupReplacesTheDevice();
    void anyLine_data();
    void anyLine();
    void faultsInsideAChain_data();
    void faultsInsideAChain();
    void restartInsideAChain();
};

void TstGateSimFaults::initTestCase()
{
    // QSKIP in initTestCase skips every test in the class, so a missing simulator binary reports
    // skips rather than failures.
    if (simulatorBinary().isEmpty())
        QSKIP("kordel-gatesim not found under $KORDEL_BUILD_DIR/tools: build the tools target first");
}

void TstGateSimFaults::answerFaults_data()
{
    // atStart picks where the fault is set: true passes it as a --fault argument, false sends it
    // through the control FIFO once the module runs.
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QByteArray>("command");
    // An empty faultyReply means the command is dropped, and answerFaults then expects silence
    // instead of a reply.
    QTest::addColumn<QByteArray>("faultyReply");
    QTest::addColumn<QByteArray>("laterReply");

    const QByteArray csq = frame({"+CSQ: 22,99"});
    const QByteArray error = frame({}, "ERROR");
    // The trailing count 1 limits the fault to one use: the first AT+CSQ gets ERROR and the second
    // gets the normal +CSQ answer.
    QTest::newRow("error once, from the command line") << true << QByteArray("error AT+CSQ 1") << QByteArray("AT+CSQ") << error << csq;
    // With no count the fault stays, so both AT+CSQ get ERROR; the lowercase prefix still matches
    // the uppercase command.
    QTest::newRow("error always, through the FIFO") << false << QByteArray("error at+csq") << QByteArray("AT+CSQ") << error << error;
    QTest::newRow("drop once, through the FIFO") << false << QByteArray("drop AT+COPS 1") << QByteArray("AT+COPS?")
                                                 << QByteArray() << frame({"+COPS: 0,0,\"T-Mobile CZ\""});
    // The prefix "AT+CPBW=5," matches only writes to position 5, and the 1 after it is the count;
    // the repeated write then gets a plain OK.
    QTest::newRow("error for one position") << false << QByteArray("error AT+CPBW=5, 1") << QByteArray("AT+CPBW=5,1,,\"A\"")
                                            << error << frame({});
}

void TstGateSimFaults::answerFaults()
{
    QFETCH(bool, atStart);
    QFETCH(QByteArray, fault);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, faultyReply);
    QFETCH(QByteArray, laterReply);

    Simulator simulator;
    Port port;
    QStringList arguments{"--model", "8"};
    if (atStart)
        arguments << "--fault" << QString::fromLatin1(fault);
    QVERIFY(startFresh(simulator, port, arguments));
    if (!atStart)
        simulator.control(fault);

    port.send(command + "\r\n");
    // A dropped command has no reply to wait for, so readFor(300) collects whatever arrives in 300
    // ms, which must be nothing.
    QCOMPARE(faultyReply.isEmpty() ? port.readFor(300) : port.readReply(), faultyReply);
    // Sending the same command again shows whether the fault was used up or still holds.
    QCOMPARE(port.command(command), laterReply);
    // A plain AT must still get OK, so the fault has not left the module stuck.
    QCOMPARE(port.command("AT"), frame({}));
}

void TstGateSimFaults::ringDelayAndSilence()
{
    Simulator simulator;
    Port port;
    QVERIFY(startFresh(simulator, port));

    simulator.control("ring");
    // The unsolicited RING arrives framed by its own CR LF on both sides.
    QCOMPARE(port.readUntil("RING\r\n"), QByteArray("\r\nRING\r\n"));

    simulator.control("delay 400");
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(port.command("AT"), frame({}));
    // The check allows 50 ms below the 400 ms delay for timer differences between the two
    // processes.
    QVERIFY2(timer.elapsed() >= 350, qPrintable(QString::number(timer.elapsed())));
    simulator.control("delay 0");
    QCOMPARE(port.command("AT"), frame({}));

    // The later 700 ms wait outlasts this window, so the value reads as seconds: 0.6 s of silence.
    simulator.control("silence 0.6");
    port.send("AT\r\n");
    QCOMPARE(port.readFor(300), QByteArray());
    // After 700 ms the 0.6 s silence is over, and the next AT must get a single OK frame.
    QTest::qWait(700);
    QCOMPARE(port.command("AT"), frame({}));

    // An unknown control command must leave the simulator running and answering.
    simulator.control("not a command");
    QCOMPARE(port.command("AT"), frame({}));
}

void TstGateSimFaults::hangupReplacesTheDevice()
{
    Simulator simulator;
    Port port;
    QVERIFY(startFresh(simulator, port));
    // The stable link path points at the current pseudo-terminal, which the tool opens instead of
    // the changing device name.
    QCOMPARE(QFileInfo(simulator.linkPath()).symLinkTarget(), simulator.device());

    simulator.control("hangup 300");
    pollfd waiting {port.fd(), POLLIN, 0};
    // poll waits up to 2000 ms for the old device to report a hang-up or error.
    QVERIFY(poll(&waiting, 1, 2000) > 0);
    QVERIFY2(waiting.revents & (POLLHUP | POLLERR), "the old device did not hang up");
    port.close();

    // nextDevice waits up to 3000 ms for the replacement device, and the link must then point at
    // it.
    const QString device = simulator.nextDevice(3000);
    QVERIFY(device.startsWith("/dev/"));
    QCOMPARE(QFileInfo(simulator.linkPath()).symLinkTarget(), device);
    QVERIFY(port.open(simulator.linkPath()));
    // The module kept its settings: echo stays off.
    QCOMPARE(port.command("AT"), frame({}));

    port.close();
    // A clean stop exits with code 0 and removes both the link and the control FIFO.
    simulator.stop();
    QCOMPARE(simulator.process().exitCode(), 0);
    QVERIFY(!QFileInfo::exists(simulator.linkPath()) && !QFileInfo(simulator.linkPath()).isSymLink());
    QVERIFY(!QFileInfo::exists(simulator.controlPath()));
}


// "line" sends any bytes: framed as a reply line unless the text brings a
// line end of its own.
void TstGateSimFaults::anyLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("error report") << QByteArray("+CME ERROR: 10") << QByteArray("\r\n+CME ERROR: 10\r\n");
    QTest::newRow("call ended") << QByteArray("NO CARRIER") << QByteArray("\r\nNO CARRIER\r\n");
    QTest::newRow("new message") << QByteArray("+CMTI: \"SM\",3") << QByteArray("\r\n+CMTI: \"SM\",3\r\n");
    // The escapes in the text are decoded, and because the text brings its own line ends, no CR LF
    // framing is added.
    QTest::newRow("LF-only ending") << QByteArray("\\nOK\\n") << QByteArray("\nOK\n");
    QTest::newRow("CR, no LF") << QByteArray("OK\\r") << QByteArray("OK\r");
    // The explicit size 10 is needed because the literal holds a NUL: CR LF, A, NUL, 0xff, 0x1b,
    // backslash, B, CR LF is 2+6+2 = 10 bytes.
    QTest::newRow("NUL and raw bytes") << QByteArray("A\\0\\xff\\x1B\\\\B") << QByteArray("\r\nA\0\xff\x1b\\B\r\n", 10);
    // Even at 5000 bytes the text gets the usual CR LF framing, with nothing cut or split out.
    QTest::newRow("5000-byte line") << QByteArray(5000, 'x') << "\r\n" + QByteArray(5000, 'x') + "\r\n";
}

void TstGateSimFaults::anyLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);

    Simulator simulator;
    Port port;
    QVERIFY(startFresh(simulator, port));
    simulator.control("line " + text);
    QCOMPARE(port.readCount(bytes.size()), bytes);
    QCOMPARE(port.command("AT"), frame({}));
}

// "on <prefix> [n] <fault>" sets the fault off right after the n-th such
// command has been answered.
void TstGateSimFaults::faultsInsideAChain_data()
{
    QTest::addColumn<QByteArray>("rule");
    QTest::addColumn<QByteArrayList>("commands");
    QTest::addColumn<QByteArray>("replies");

    QByteArrayList writes;
    for (int i = 1; i <= 6; ++i)
        writes << "AT+CPBW=" + QByteArray::number(i) + ",080055500" + QByteArray::number(i) + ",,\"N\"";
    const QByteArray ok = frame({});
    // Five OK frames, then RING right after the fifth write is answered, then the sixth write's
    // OK.
    QTest::newRow("RING after the 5th AT+CPBW") << QByteArray("on AT+CPBW 5 ring") << writes
                                                << ok + ok + ok + ok + ok + "\r\nRING\r\n" + ok;

    const QByteArray csq = frame({"+CSQ: 22,99"});
    const QByteArray size = frame({"+CPBR: (1-250),40,16"});
    // After "fault on <prefix> <n>" comes the fault to set: "error AT+CSQ 1" fails only the next
    // AT+CSQ, which is the fifth command, and the sixth gets +CSQ again.
    QTest::newRow("ERROR once after the 2nd AT+CPBR=?")
        << QByteArray("fault on AT+CPBR=? 2 error AT+CSQ 1")
        << QByteArrayList{"AT+CSQ", "AT+CPBR=?", "AT+CSQ", "AT+CPBR=?", "AT+CSQ", "AT+CSQ"}
        << csq + size + csq + size + frame({}, "ERROR") + csq;
    // The lowercase prefix matches AT+COPS?, and the NO CARRIER line comes only after the first
    // answer, not the second.
    QTest::newRow("a line after the first AT+COPS?") << QByteArray("on at+cops? line NO CARRIER")
                                                     << QByteArrayList{"AT+COPS?", "AT+COPS?"}
                                                     << frame({"+COPS: 0,0,\"T-Mobile CZ\""}) + "\r\nNO CARRIER\r\n"
                                                            + frame({"+COPS: 0,0,\"T-Mobile CZ\""});
}

void TstGateSimFaults::faultsInsideAChain()
{
    QFETCH(QByteArray, rule);
    QFETCH(QByteArrayList, commands);
    QFETCH(QByteArray, replies);

    Simulator simulator;
    Port port;
    QVERIFY(startFresh(simulator, port, {"--model", "8", "--fault", QString::fromLatin1(rule)}));
    // Each command is sent once the one before has its final result.
    QByteArray received;
    for (qsizetype i = 0; i < commands.size(); ++i) {
        port.send(commands.at(i) + "\r");
        // Only final OK and ERROR lines are counted, so a RING or NO CARRIER stays in the buffer
        // with the next answer. For i = 4 the read ends at the fifth final result.
        received += port.read(3000, [&received, i](const QByteArray &bytes) {
            const QByteArray all = received + bytes;
            return all.count("\r\nOK\r\n") + all.count("\r\nERROR\r\n") > i;
        });
    }
    // The extra 200 ms catches any line that comes after the last final result.
    received += port.readFor(200);
    QCOMPARE(received, replies);
}

// A restart right after the 2nd write of a phone book chain: the module is
// deaf while it starts, sends its start-up lines, and echoes again until
// the next ATE0; the SIM keeps what was written.
void TstGateSimFaults::restartInsideAChain()
{
    Simulator simulator;
    Port port;
    QVERIFY(startFresh(simulator, port));
    // The restart is set for after the 2nd AT+CPBW is answered, and 500 is the length of the
    // restart.
    simulator.control("on AT+CPBW 2 restart 500");

    QCOMPARE(port.command("AT+CPBW=5,0800555005,,\"Five\""), frame({}));
    QCOMPARE(port.command("AT+CPBW=6,0800555006,,\"Six\""), frame({}));
    // The third write goes out while the module is restarting and gets no answer; only the
    // start-up lines come back.
    port.send("AT+CPBW=7,0800555007,,\"Seven\"\r");
    QCOMPARE(port.readUntil("+CPIN: READY\r\n"), QByteArray("\r\n+CFUN: 1\r\n\r\n+CPIN: READY\r\n"));

    port.send("AT\r");
    // After the restart echo is on again, so the reply begins with the command itself.
    QCOMPARE(port.readReply(), "AT\r" + frame({}));
    port.send("AT+CPBR=5,7\r");
    // Positions 5 and 6 survived the restart, and position 7 is missing because it was written
    // while the module was deaf.
    QCOMPARE(port.readReply(), "AT+CPBR=5,7\r" + frame({"+CPBR: 5,\"0800555005\",129,\"Five\"",
                                                          "+CPBR: 6,\"0800555006\",129,\"Six\""}));
    port.send("ATE0\r");
    // ATE0 is itself still echoed, because echo turns off only after it is read.
    QCOMPARE(port.readReply(), "ATE0\r" + frame({}));
    QCOMPARE(port.command("AT"), frame({}));
}

QTEST_GUILESS_MAIN(TstGateSimFaults)
#include "tst_gatesimfaults.moc"
