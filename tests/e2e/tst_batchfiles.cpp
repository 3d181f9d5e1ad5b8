// The batch face against a simulated gate: a phone book and the SMS texts
// written from files and read back into files the same; a wrong password
// and a module that falls silent fail with the window's reason, and never
// hang.
#include "support/BatchCommand.h"
#include "support/SimulatedGate.h"
#include "support/TestFiles.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

constexpr int kRunTimeout = 180000;
// A small SIM keeps the phone book's write short.
const QByteArray kSmallSim = R"({"model": 8, "simPhoneBook": {"size": 30}})";

} // namespace

class BatchFilesTest : public QObject
{
    Q_OBJECT

    BatchCommand *m_batch = nullptr;
    SimulatedGate *m_gate = nullptr;

    QStringList gateArguments() const
    {
        return {QStringLiteral("--port"), QStringLiteral("47"), QStringLiteral("--port-map"),
                QStringLiteral("47=") + m_gate->linkPath()};
    }

    // Written from one file, read into another: the same bytes.
    void roundTrip(const QString &what, const QByteArray &content)
    {
        const QString written = m_batch->path(QStringLiteral("written.") + what.section(QLatin1Char('-'), 1));
        const QString read = m_batch->path(QStringLiteral("read.") + what.section(QLatin1Char('-'), 1));
        writeFile(written, content);
        QCOMPARE(m_batch->run(QStringList{QStringLiteral("write-") + what, written} + gateArguments(), kRunTimeout), 0);
        QVERIFY2(m_batch->output().value(0).startsWith(QStringLiteral("COM47 ok write-") + what),
                 qPrintable(m_batch->output().join(QLatin1Char('\n'))));
        QCOMPARE(m_batch->run(QStringList{QStringLiteral("read-") + what, read} + gateArguments(), kRunTimeout), 0);
        QCOMPARE(readFile(read), content);
    }

private slots:
    void init()
    {
        if (!SimulatedGate().exists())
            QSKIP("the gate simulator is not built");
        m_batch = new BatchCommand;
        QVERIFY(m_batch->ready());
        writeFile(m_batch->path(QStringLiteral("small.json")), kSmallSim);
        m_gate = new SimulatedGate;
        QVERIFY(m_gate->start({QStringLiteral("--profile"), m_batch->path(QStringLiteral("small.json"))}));
    }
    void cleanup()
    {
        delete m_gate;
        delete m_batch;
    }

    void phoneBookRoundTrip()
    {
        roundTrip(QStringLiteral("phonebook"),
                  "Office=+420222333444\r\nCALLTEST=+420603111222\r\nJan Novak=+420777123456\r\nEva=0601\r\n");
    }

    void smsRoundTrip()
    {
        QByteArray sms;
        for (int slot = 1; slot <= 6; ++slot)
            sms += "+42060311122" + QByteArray::number(slot) + "\r\nInput " + QByteArray::number(slot) + " active\r\n";
        roundTrip(QStringLiteral("sms"), sms);
    }

    // The window's message is the reason; nothing is written.
    void wrongPassword()
    {
        const QString file = m_batch->path(QStringLiteral("gate.par"));
        QCOMPARE(m_batch->run(QStringList{QStringLiteral("read-gate"), file} + gateArguments(), kRunTimeout), 0);
        const QByteArray before = m_gate->ask("AT+CPBR=18,30");
        QCOMPARE(m_batch->run(QStringList{QStringLiteral("write-gate"), file, QStringLiteral("--password"),
                                          QStringLiteral("1111")} + gateArguments(),
                              kRunTimeout),
                 1);
        QCOMPARE(m_batch->output().size(), 1);
        QVERIFY2(m_batch->output().first().startsWith(QLatin1String("COM47 failed write-gate "))
                     && m_batch->output().first().endsWith(QLatin1String(" Incorrect password")),
                 qPrintable(m_batch->output().first()));
        QCOMPARE(m_gate->ask("AT+CPBR=18,30"), before);
    }

    // A module that stops answering in the middle of a write: the engine
    // gives the write up after its silent ticks, and the run says so.
    void silentModule()
    {
        const QString file = m_batch->path(QStringLiteral("gate.par"));
        QCOMPARE(m_batch->run(QStringList{QStringLiteral("read-gate"), file} + gateArguments(), kRunTimeout), 0);
        delete m_gate;
        m_gate = new SimulatedGate;
        QVERIFY(m_gate->start({QStringLiteral("--profile"), m_batch->path(QStringLiteral("small.json")),
                               QStringLiteral("--fault"), QStringLiteral("on AT+CPBW 3 silence 600")}));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(m_batch->run(QStringList{QStringLiteral("write-gate"), file} + gateArguments(), kRunTimeout), 1);
        QCOMPARE(m_batch->output().size(), 1);
        QVERIFY2(m_batch->output().first().startsWith(QLatin1String("COM47 failed write-gate "))
                     && m_batch->output().first().contains(QLatin1String("stopped answering")),
                 qPrintable(m_batch->output().first()));
    }

    // Bad usage and a FILE that cannot be read end before anything is sent.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const QStringList port{QStringLiteral("--port"), QStringLiteral("47")};
        QTest::newRow("no such action") << QStringList{QStringLiteral("erase-gate"), QStringLiteral("x.par")} + port;
        QTest::newRow("no file") << QStringList{QStringLiteral("write-gate")} + port;
        QTest::newRow("file to write missing")
            << QStringList{QStringLiteral("write-gate"), QStringLiteral("none.par")} + port;
        QTest::newRow("bad port") << QStringList{QStringLiteral("status"), QStringLiteral("--port"), QStringLiteral("7,x")};
        QTest::newRow("no port at all") << QStringList{QStringLiteral("status")};
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QCOMPARE(m_batch->run(arguments + gateArguments().mid(2), kRunTimeout), 2);
        QVERIFY(m_batch->output().isEmpty());
        QVERIFY(!m_batch->errors().isEmpty());
    }
};

QTEST_GUILESS_MAIN(BatchFilesTest)
#include "tst_batchfiles.moc"
