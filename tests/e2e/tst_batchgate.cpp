// The batch face against simulated gates: the settings of one gate read into
// a file and written to another, until the two SIMs hold the same PARAM
// entries; and two gates at once, one of them failing.
#include "support/BatchCommand.h"
#include "support/SimulatedGate.h"
#include "support/TestFiles.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

constexpr int kRunTimeout = 180000;

// A model 8 gate whose settings differ from the built-in one's.
const QByteArray kOtherGate = R"({
  "model": 8,
  "simPhoneBook": {
    "params": [
      "8*04#0674#3100110001", "0007#1230#0674#2#1#3", "12**#****#****", "****#0***#****",
      "****#****#9876", "1#0#1#0#1#0#1#0#3#1", "02#05#11#00#07#02#1", "0603777888",
      "********************", "********************", "********************", "0605111222",
      "********************"
    ]
  }
})";

QString port(int number, const QString &link)
{
    return QStringLiteral("%1=%2").arg(number).arg(link);
}

} // namespace

class BatchGateTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!SimulatedGate().exists())
            QSKIP("the gate simulator is not built");
    }

    // One gate's settings, read into a file, written to another gate: the
    // second SIM then holds the same PARAM entries as the first.
    void settingsFromGateToGate()
    {
        BatchCommand batch;
        QVERIFY(batch.ready());
        SimulatedGate source;
        SimulatedGate target;
        QVERIFY(source.start({QStringLiteral("--model"), QStringLiteral("8")}));
        writeFile(batch.path(QStringLiteral("other.json")), kOtherGate);
        QVERIFY(target.start({QStringLiteral("--profile"), batch.path(QStringLiteral("other.json"))}));

        const QString file = batch.path(QStringLiteral("gate.par"));
        QCOMPARE(batch.run({QStringLiteral("read-gate"), file, QStringLiteral("--port"), QStringLiteral("41"),
                            QStringLiteral("--port-map"), port(41, source.linkPath())},
                           kRunTimeout),
                 0);
        QCOMPARE(batch.output().size(), 1);
        QVERIFY2(batch.output().first().startsWith(QLatin1String("COM41 ok read-gate ")), qPrintable(batch.output().first()));

        QCOMPARE(batch.run({QStringLiteral("write-gate"), file, QStringLiteral("--port"), QStringLiteral("42"),
                            QStringLiteral("--port-map"), port(42, target.linkPath()), QStringLiteral("--json")},
                           kRunTimeout),
                 0);
        QCOMPARE(batch.output().size(), 1);
        const QJsonObject result = QJsonDocument::fromJson(batch.output().first().toUtf8()).object();
        QCOMPARE(result.value(QStringLiteral("port")).toString(), QStringLiteral("COM42"));
        QCOMPARE(result.value(QStringLiteral("result")).toString(), QStringLiteral("ok"));
        QCOMPARE(result.value(QStringLiteral("action")).toString(), QStringLiteral("write-gate"));

        const QByteArray written = target.ask("AT+CPBR=238,250");
        QVERIFY(written.contains("PARAM13"));
        QCOMPARE(written, source.ask("AT+CPBR=238,250"));
    }

    // Two gates at once: one port has no device, the other is written all
    // the same; the run says which failed and why, and exits with 1.
    void twoGatesOneFailing()
    {
        BatchCommand batch;
        QVERIFY(batch.ready());
        SimulatedGate gate;
        writeFile(batch.path(QStringLiteral("other.json")), kOtherGate);
        QVERIFY(gate.start({QStringLiteral("--profile"), batch.path(QStringLiteral("other.json"))}));
        SimulatedGate reference;
        QVERIFY(reference.start({QStringLiteral("--model"), QStringLiteral("8")}));
        const QString file = batch.path(QStringLiteral("gate.par"));
        QCOMPARE(batch.run({QStringLiteral("read-gate"), file, QStringLiteral("--port"), QStringLiteral("43"),
                            QStringLiteral("--port-map"), port(43, reference.linkPath())},
                           kRunTimeout),
                 0);

        QCOMPARE(batch.run({QStringLiteral("write-gate"), file, QStringLiteral("--port"), QStringLiteral("44,45"),
                            QStringLiteral("--port-map"), port(44, batch.path(QStringLiteral("no-such-device"))),
                            QStringLiteral("--port-map"), port(45, gate.linkPath())},
                           kRunTimeout),
                 1);
        QStringList lines = batch.output();
        lines.sort();
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).startsWith(QLatin1String("COM44 failed write-gate ")) && lines.at(0).contains(QLatin1String("no-such-device")),
                 qPrintable(lines.at(0)));
        QVERIFY2(lines.at(1).startsWith(QLatin1String("COM45 ok write-gate ")), qPrintable(lines.at(1)));
        QCOMPARE(gate.ask("AT+CPBR=238,250"), reference.ask("AT+CPBR=238,250"));
    }
};

QTEST_GUILESS_MAIN(BatchGateTest)
#include "tst_batchgate.moc"
