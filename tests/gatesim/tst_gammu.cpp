// A generic AT client against the simulator: Debian's gammu identifies the
// module and reads its SIM phone book and stored messages, with the module
// paced as a real one.
#include "GateSimProcess.h"

#include <QStandardPaths>

using gatesim::Simulator;
using gatesim::simulatorBinary;

namespace {

// The messages of the gate under test; the last needs the escapes of the
// 7-bit alphabet, the one before UCS-2.
const QByteArray profile = R"({
  "model": 8,
  "sms": {"messages": [
    {"index": 1, "status": "STO UNSENT", "number": "+420603111222", "text": "Gate started"},
    {"index": 4, "status": "REC UNREAD", "number": "+420777123456", "text": "Test message",
     "timestamp": "24/05/01,10:20:30+08"},
    {"index": 5, "status": "STO SENT", "number": "0800123456", "text": "Napájení v pořádku"},
    {"index": 7, "status": "STO UNSENT", "number": "+420603111222", "text": "5$ {a_b} @home [x]|^~\\"}
  ]}
})";

// gammu's listing as blocks, one per entry: the block's first line, then its
// "Key : value" lines and any other lines, in order.
QList<QStringList> blocks(const QString &output, const QString &start)
{
    QList<QStringList> found;
    for (const QString &line : output.split('\n')) {
        if (line.startsWith(start))
            found.append({line});
        else if (!found.isEmpty() && !line.trimmed().isEmpty())
            found.last().append(line.trimmed());
    }
    return found;
}

QString field(const QString &key, const QString &value)
{
    return key.leftJustified(21, ' ') + ": " + value;
}

} // namespace

class TstGammu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void identify();
    void phoneBook();
    void messages();

private:
    // Runs gammu with the configuration for the simulator; its standard output.
    QString gammu(const QStringList &arguments);

    QString m_gammu;
    Simulator m_simulator;
    QString m_config;
};

void TstGammu::initTestCase()
{
    if (simulatorBinary().isEmpty())
        QSKIP("kordel-gatesim not found under $KORDEL_BUILD_DIR/tools: build the tools target first");
    m_gammu = QStandardPaths::findExecutable("gammu");
    if (m_gammu.isEmpty())
        QSKIP("gammu is not installed (scripts/install-deps.sh installs it)");

    const QString path = m_simulator.writeFile("gate.json", profile);
    QVERIFY(m_simulator.start({"--profile", path}, true));
    m_config = m_simulator.writeFile("gammurc", "[gammu]\ndevice = " + m_simulator.linkPath().toLocal8Bit()
                                                    + "\nconnection = at19200\n");
    QVERIFY(!m_config.isEmpty());
}

void TstGammu::cleanupTestCase()
{
    m_simulator.stop();
}

QString TstGammu::gammu(const QStringList &arguments)
{
    QProcess process;
    // gammu prints text in the locale's character set: a machine without
    // one set would turn every letter outside ASCII into "?".
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(m_gammu, QStringList{"-c", m_config} + arguments);
    const bool finished = process.waitForFinished(60000);
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    if (!finished || process.exitCode() != 0) {
        qWarning("gammu %s: exit %d\n%s%s", qPrintable(arguments.join(' ')), process.exitCode(), qPrintable(output),
                 qPrintable(errors));
        return {};
    }
    return output;
}

void TstGammu::identify()
{
    const QString output = gammu({"identify"});
    for (const QString &line : {field("Manufacturer", "Telit"), field("Model", "unknown (GL865-DUAL V3)"),
                                field("Firmware", "16.01.150"), field("IMEI", "356000000000008"),
                                field("SIM IMSI", "230010000000008")})
        QVERIFY2(output.contains(line + '\n'), qPrintable(output));
}

// Every row of the SIM, the gate's PARAM entries at the top included.
void TstGammu::phoneBook()
{
    const QList<QStringList> entries = blocks(gammu({"getallmemory", "SM"}), "Memory SM, Location ");
    QList<QStringList> expected = {
        {"Memory SM, Location 1", field("General number", "\"+420222333444\""), field("Name", "\"Office\"")},
        {"Memory SM, Location 2", field("General number", "\"0800123456\""), field("Name", "\"Service\"")},
        {"Memory SM, Location 3", field("General number", "\"+420603111222\""), field("Name", "\"CALLTEST\"")},
        {"Memory SM, Location 4", field("General number", "\"+420777123456\""), field("Name", "\"Jan Novak\"")},
    };
    // PARAM13 down to PARAM1, as they sit from position 238 up.
    const QString unset(20, '*');
    const QStringList params = {unset, unset, unset, "0602123456", unset, unset, "00#06#00#00#00#00#1",
                                "0#0#0#0#0#0#0#0#2#0", "****#****#****", "****#****#****", "****#****#****",
                                "0003#0000#0674#1#0#2", "8*04#0674#3100010001"};
    for (int i = 0; i < params.size(); ++i) {
        const int k = 13 - i;
        expected.append({QString("Memory SM, Location %1").arg(250 - k + 1),
                         field("General number", '"' + params.at(i) + '"'), field("Name", QString("\"PARAM%1\"").arg(k))});
    }
    QCOMPARE(entries, expected);
}

// The stored messages in their folders, decoded from the PDUs the module
// lists.
void TstGammu::messages()
{
    const QList<QStringList> messages = blocks(gammu({"getallsms"}), "Location ");
    QCOMPARE(messages.size(), 4);

    const auto check = [&messages](int at, const QString &heading, const QStringList &lines) {
        const QStringList &message = messages.at(at);
        QCOMPARE(message.first(), heading);
        for (const QString &line : lines)
            QVERIFY2(message.contains(line), qPrintable(message.join('\n')));
    };
    check(0, "Location 1, folder \"Outbox\", SIM memory",
          {field("Remote number", "\"+420603111222\""), field("Status", "UnSent"), "Gate started"});
    check(1, "Location 4, folder \"Inbox\", SIM memory, Inbox folder",
          {field("SMSC number", "\"+420603052000\""), field("Sent", "Wed May  1 10:20:30 2024 +0200"),
           field("Remote number", "\"+420777123456\""), field("Status", "UnRead"), "Test message"});
    check(2, "Location 5, folder \"Outbox\", SIM memory",
          {field("Coding", "Unicode (no compression)"), field("Remote number", "\"0800123456\""),
           field("Status", "Sent"), "Napájení v pořádku"});
    check(3, "Location 7, folder \"Outbox\", SIM memory",
          {field("Coding", "Default GSM alphabet (no compression)"), "5$ {a_b} @home [x]|^~\\"});
}

QTEST_GUILESS_MAIN(TstGammu)
#include "tst_gammu.moc"
