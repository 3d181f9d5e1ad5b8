// The simulated module's timing, with pacing on as the tool meets it: the
// reply latency, the line rate both ways, the pieces a UART hands over, and
// a module still busy answering when the next command comes.
#include "GateSimProcess.h"

using gatesim::frame;
using gatesim::Port;
using gatesim::Simulator;
using gatesim::simulatorBinary;
using gatesim::startFresh;

class TstGateSimTiming : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lineRate_data();
    void lineRate();
    void receiveRate_data();
    void receiveRate();
    void replyLatency();
    void busyModule_data();
    void busyModule();
};

void TstGateSimTiming::initTestCase()
{
    if (simulatorBinary().isEmpty())
        QSKIP("kordel-gatesim not found under $KORDEL_BUILD_DIR/tools: build the tools target first");
}

// A whole phone book read goes out at the line's byte rate, ten bits a
// byte, and reaches the tool in pieces, its lines split across reads.
void TstGateSimTiming::lineRate_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<int>("baudRate");

    QTest::newRow("model 8 at 19200 Bd") << QStringList{"--model", "8"} << QByteArray() << 19200;
    QTest::newRow("model 9 at 115200 Bd") << QStringList{"--model", "9"} << QByteArray() << 115200;
    QTest::newRow("model 8 after AT+IPR=115200") << QStringList{"--model", "8"} << QByteArray("AT+IPR=115200") << 115200;
}

void TstGateSimTiming::lineRate()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, setup);
    QFETCH(int, baudRate);

    Simulator simulator;
    Port port;
    QVERIFY(startFresh(simulator, port, arguments, true));
    if (!setup.isEmpty())
        QCOMPARE(port.command(setup), frame({}));

    QElapsedTimer timer;
    timer.start();
    port.send("AT+CPBR=1,250\r");
    const QByteArray reply = port.readReply(5000);
    const qint64 elapsedMs = timer.elapsed();
    QVERIFY2(reply.startsWith("\r\n+CPBR: 1,") && reply.endsWith("\"PARAM1\"\r\n\r\nOK\r\n"), reply.constData());

    const qint64 lineMs = reply.size() * 10 * 1000 / baudRate;
    QVERIFY2(elapsedMs >= lineMs, qPrintable(QString("%1 bytes in %2 ms").arg(reply.size()).arg(elapsedMs)));
    if (baudRate > 19200)
        QVERIFY2(elapsedMs < reply.size() * 10 * 1000 / 19200, qPrintable(QString("%1 ms, as slow as 19200 Bd").arg(elapsedMs)));

    // However late the reader wakes, a reply this long comes in pieces, and
    // some piece ends inside a line.
    const QByteArrayList &pieces = port.pieces();
    QVERIFY2(pieces.size() >= 2, qPrintable(QString("%1 pieces").arg(pieces.size())));
    const auto splitsALine = [](const QByteArray &piece) { return !piece.endsWith('\n'); };
    QVERIFY(std::any_of(pieces.begin(), pieces.end() - 1, splitsALine));
}

// What the tool sends comes in at the line rate too: the module answers a
// command only once its last byte could have arrived, counted from when the
// line was last idle, so a write made while the one before is still coming
// in queues behind it. No latency, so that nothing but the line can account
// for the time.
void TstGateSimTiming::receiveRate_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<bool>("echo");
    QTest::addColumn<int>("writes");

    QTest::newRow("19200 Bd, one write") << 8 << 19200 << false << 1;
    QTest::newRow("19200 Bd, four writes, each once the one before is read") << 8 << 19200 << false << 4;
    QTest::newRow("19200 Bd, echoed as it comes in") << 8 << 19200 << true << 1;
    QTest::newRow("115200 Bd, one write") << 9 << 115200 << false << 1;
}

void TstGateSimTiming::receiveRate()
{
    QFETCH(int, model);
    QFETCH(int, baudRate);
    QFETCH(bool, echo);
    QFETCH(int, writes);

    Simulator simulator;
    Port port;
    const QString profile = simulator.writeFile(
        "rate.json", QString(R"({"model": %1, "latencyMs": 0, "echo": %2})").arg(model).arg(echo ? "true" : "false").toLatin1());
    // The dialogue log tells when the simulator has read each write.
    QVERIFY(simulator.start({"--profile", profile, "--verbose"}, true));
    QVERIFY(port.open(simulator.device()));
    QProcess &process = simulator.process();
    process.setReadChannel(QProcess::StandardError);
    const auto waitForReads = [&process](int count) {
        QByteArray log;
        QElapsedTimer timer;
        timer.start();
        while (log.count(" <- ") < count && timer.elapsed() < 3000) {
            process.waitForReadyRead(50);
            log += process.readAll();
        }
        return log.count(" <- ") >= count;
    };

    // "AT" padded with blanks, which the module trims: about 100 ms of line
    // at either rate, far more than the module needs to answer.
    const QByteArray line = "AT" + QByteArray(baudRate / 100, ' ') + "\r";
    const QByteArray answer = frame({});
    const qsizetype pieceSize = (line.size() + writes - 1) / writes;
    QElapsedTimer timer;
    timer.start();
    for (qsizetype at = 0; at < line.size(); at += pieceSize) {
        port.send(line.mid(at, pieceSize));
        // The next write comes while this one is still on the line.
        QVERIFY(waitForReads(1));
    }
    const QByteArray reply = port.readReply();
    const qint64 elapsedMs = timer.elapsed();
    QCOMPARE(reply, (echo ? line : QByteArray()) + answer);

    // Every byte of the command in, every byte of the answer out; an echo
    // goes out while the command comes in.
    const qint64 lineMs = (line.size() + answer.size()) * 10 * 1000 / baudRate;
    QVERIFY2(elapsedMs >= lineMs,
             qPrintable(QString("answer after %1 ms, the line needs %2 ms").arg(elapsedMs).arg(lineMs)));
}

// The echo comes as the module reads; the answer after the profile's latency.
void TstGateSimTiming::replyLatency()
{
    Simulator simulator;
    Port port;
    const QString profile = simulator.writeFile("slow.json", R"({"model": 8, "latencyMs": 400})");
    QVERIFY(simulator.start({"--profile", profile}, true));
    QVERIFY(port.open(simulator.device()));

    QElapsedTimer timer;
    timer.start();
    port.send("AT\r");
    QCOMPARE(port.readUntil("AT\r"), QByteArray("AT\r"));
    QVERIFY2(timer.elapsed() < 300, qPrintable(QString("echo after %1 ms").arg(timer.elapsed())));
    QCOMPARE(port.readReply(), frame({}));
    QVERIFY2(timer.elapsed() >= 400, qPrintable(QString("answer after %1 ms").arg(timer.elapsed())));
}

// "AT" straight followed by "AT+CMGL=ALL", as the tool sends them after an
// error: the second arrives while the first is still being answered.
void TstGateSimTiming::busyModule_data()
{
    QTest::addColumn<QByteArray>("whenBusy");
    QTest::addColumn<QByteArray>("second");

    const QByteArray list = frame({"+CMGL: 1,\"STO UNSENT\",\"+420603111222\",\"\"", "Gate started",
                                   "+CMGL: 2,\"STO UNSENT\",\"+420603111222\",\"\"", "Input 1 active",
                                   "+CMGL: 9,\"REC UNREAD\",\"+420777123456\",\"\",\"24/05/01,10:20:30+08\"",
                                   "Test message"});
    QTest::newRow("waits its turn") << QByteArray("queue") << list;
    QTest::newRow("answered with ERROR") << QByteArray("error") << frame({}, "ERROR");
    QTest::newRow("dropped") << QByteArray("drop") << QByteArray();
}

void TstGateSimTiming::busyModule()
{
    QFETCH(QByteArray, whenBusy);
    QFETCH(QByteArray, second);

    Simulator simulator;
    Port port;
    const QString profile = simulator.writeFile("busy.json", R"({"model": 8, "whenBusy": ")" + whenBusy + R"("})");
    QVERIFY(startFresh(simulator, port, {"--profile", profile}, true));

    port.send("AT\r\nAT+CMGL=ALL\r\n");
    const QByteArray expected = frame({}) + second;
    QByteArray received = port.readCount(expected.size());
    received += port.readFor(300);
    QCOMPARE(received, expected);

    // Once the module is free again, the same command is answered.
    QVERIFY(port.command("AT+CMGL=ALL").startsWith("\r\n+CMGL: 1,"));
}

QTEST_GUILESS_MAIN(TstGateSimTiming)
#include "tst_gatesimtiming.moc"
