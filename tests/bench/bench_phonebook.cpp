// kordel-bench: how fast the phone book is, as the technician sees it.
//   sort   Sort of 1000 rows in the window's grid.
//   load   Load of a 250-position SIM from the gate simulator at 19200 Bd.
//   save   Save of the same SIM.
// Each is run several times; the median is printed. Load and save are set
// against their protocol floor: the fixed waits the protocol asks for plus
// every byte on the line at 10 bits a byte at 19200 Bd.
#include "gate/GateSession.h"
#include "phonebook/PhoneBookModel.h"
#include "support/FakeLink.h"
#include "support/FakePrompts.h"
#include "support/ToolOnGate.h"
#include "support/VirtualClock.h"
#include "window/MainWindow.h"
#include "window/widgets/PhoneBookTable.h"

#include "ui_PhonePage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kBaud = 19200;
constexpr int kBitsPerByte = 10; // start, 8 data, stop
constexpr int kSimSize = 250;
constexpr int kParamCount = 13;
constexpr int kUserArea = kSimSize - kParamCount;

// The build folder whose tools/kordel-gatesim is used.
QString g_buildDir;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0.0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0);
}

QString randomName(QRandomGenerator &random)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ");
    QString name;
    const int length = 1 + int(random.bounded(14));
    for (int i = 0; i < length; ++i)
        name += letters.at(int(random.bounded(letters.size())));
    return name;
}

void print(const char *format, auto... values)
{
    std::printf(format, values...);
    std::fflush(stdout);
}

// ------------------------------------------------------------------ sort

int benchSort(int runs)
{
    VirtualClock clock;
    FakeLink link(&clock);
    FakePrompts prompts;
    MainWindow window(link, clock, prompts);
    Ui::PhonePage &ui = window.phoneUi();
    PhoneBookModel &list = *ui.PhoneBook1->phoneBookModel();
    window.show();

    QRandomGenerator random(2024);
    QStringList rows;
    for (int i = 0; i < 1000; ++i)
        rows << randomName(random) + QLatin1Char('=') + QString::number(600000000 + i);
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        list.setLines(rows);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        ui.Sort->click();
        QCoreApplication::processEvents(); // the grid repaints
        times << timer.nsecsElapsed() / 1e6;
    }
    print("sort 1000 rows: median %.1f ms over %d runs\n", median(times), runs);
    return 0;
}

// ------------------------------------------------------- load and save

double lineMs(qint64 bytes)
{
    return double(bytes) * kBitsPerByte * 1000.0 / kBaud;
}

struct Measured
{
    double elapsedMs = 0;
    qint64 waitedMs = 0;
    qint64 sent = 0;
    qint64 received = 0;
    // The protocol's floor: the fixed waits and every byte, both ways.
    double floorMs() const { return double(waitedMs) + lineMs(sent + received); }
    // What a simulator that paces only its own replies can show of it.
    double pacedFloorMs() const { return double(waitedMs) + lineMs(received); }
};

class SimBench
{
public:
    bool start(bool paced)
    {
        if (!m_gate.exists()) {
            print("the gate simulator is not built: %s\n", qPrintable(m_gate.binary()));
            return false;
        }
        // The user area full: 237 rows, every byte the read brings counts.
        QJsonArray entries;
        for (int i = 1; i <= kUserArea; ++i) {
            entries.append(QJsonObject{{QStringLiteral("index"), i},
                                       {QStringLiteral("text"), QStringLiteral("Person %1").arg(i, 3, 10, QLatin1Char('0'))},
                                       {QStringLiteral("number"), QStringLiteral("+420600%1").arg(i, 6, 10, QLatin1Char('0'))}});
        }
        QJsonObject profile{{QStringLiteral("model"), 8},
                            {QStringLiteral("simPhoneBook"),
                             QJsonObject{{QStringLiteral("size"), kSimSize}, {QStringLiteral("entries"), entries}}}};
        if (paced) {
            // Only the line: the module's own thinking time is not the
            // tool's, and no part of the floor.
            profile.insert(QStringLiteral("baudRate"), kBaud);
            profile.insert(QStringLiteral("latencyMs"), 0);
        }
        const QString path = QDir(m_gate.folder()).filePath(QStringLiteral("bench.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QJsonDocument(profile).toJson());
        file.close();
        if (!m_gate.start({QStringLiteral("--profile"), path})) {
            print("the gate simulator did not start\n");
            return false;
        }
        if (!m_tool.start(m_gate.linkPath()) || !m_tool.runUp(60000)) {
            print("the tool did not reach the gate\n");
            return false;
        }
        MainWindow &window = *m_tool.window;
        if (window.gateModel().paramCount != kParamCount || !window.phoneUi().SavePhone->isEnabled()) {
            print("the gate's parameters were not read\n");
            return false;
        }
        return true;
    }

    std::optional<Measured> measure(QPushButton *button)
    {
        settle();
        const qint64 waited = m_tool.clock.waited;
        const qint64 sent = m_tool.link.bytesSent;
        const qint64 received = m_tool.link.bytesReceived;
        QTimer wakeUp; // the loop below looks again at least this often
        wakeUp.start(50);
        QElapsedTimer timer;
        timer.start();
        button->click();
        while (!m_tool.phoneBookIdle() && timer.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (!m_tool.phoneBookIdle())
            return std::nullopt;
        Measured m;
        m.elapsedMs = timer.nsecsElapsed() / 1e6;
        m.waitedMs = m_tool.clock.waited - waited;
        m.sent = m_tool.link.bytesSent - sent;
        m.received = m_tool.link.bytesReceived - received;
        return m;
    }

    QPushButton *loadButton() { return m_tool.window->phoneUi().LoadPHONE; }
    QPushButton *saveButton() { return m_tool.window->phoneUi().SavePhone; }
    int listRows() { return m_tool.window->phoneUi().PhoneBook1->phoneBookModel()->lineCount(); }

private:
    // Whatever the last run left on the line has been answered, and the
    // engine is idle again, as when the technician clicks.
    void settle()
    {
        GateSession &engine = m_tool.window->engine();
        QTest::qWait(1500);
        for (int tick = 0; tick < 10 && !engine.state().idle; ++tick) {
            engine.pollTick();
            QTest::qWait(700);
        }
    }

    SimulatedGate m_gate{g_buildDir};
    ToolOnGate m_tool;
};

void report(const char *what, const QList<Measured> &runs, bool paced)
{
    QList<double> elapsed, floors, over;
    for (const Measured &m : runs) {
        elapsed << m.elapsedMs;
        const double floor = paced ? m.pacedFloorMs() : m.floorMs();
        floors << floor;
        over << (m.elapsedMs - floor) / floor * 100.0;
    }
    const Measured &first = runs.first();
    print("%s: median %.0f ms over %d runs\n", what, median(elapsed), int(runs.size()));
    print("  protocol floor %.0f ms: fixed waits %lld ms + %lld bytes sent and %lld received at %d Bd (%.0f ms)\n",
          first.floorMs(), first.waitedMs, first.sent, first.received, kBaud, lineMs(first.sent + first.received));
    if (paced)
        print("  the simulator paces its replies only: its floor is %.0f ms (waits + %.0f ms of replies)\n",
              first.pacedFloorMs(), lineMs(first.received));
    print("  the tool adds %.1f %% to the %s floor\n", median(over), paced ? "simulator's" : "protocol");
}

int benchSim(int runs, bool doLoad, bool doSave)
{
    SimulatedGate probe(g_buildDir);
    const bool paced = probe.exists() && probe.helpMentions(QStringLiteral("pacing"));
    print("gate simulator: %s\n", paced ? "paced at the line rate (reply latency set to 0)"
                                        : "answers at once, without line-rate pacing; the floor still counts "
                                          "the bytes at 19200 Bd, so the tool's time may come out below it");
    SimBench bench;
    if (!bench.start(paced))
        return 1;
    QList<Measured> loads, saves;
    // A save writes the list as it stands: the SIM's own rows, read once.
    if (!doLoad && (!bench.measure(bench.loadButton()) || bench.listRows() != kUserArea)) {
        print("the first load did not bring the %d rows (%d)\n", kUserArea, bench.listRows());
        return 1;
    }
    for (int run = 0; run < runs; ++run) {
        if (doLoad) {
            const auto m = bench.measure(bench.loadButton());
            if (!m || bench.listRows() != kUserArea) {
                print("load run %d did not bring the %d rows (%d)\n", run + 1, kUserArea, bench.listRows());
                return 1;
            }
            loads << *m;
        }
        if (doSave) {
            const auto m = bench.measure(bench.saveButton());
            if (!m || bench.listRows() != kUserArea) {
                print("save run %d did not end with the %d rows (%d)\n", run + 1, kUserArea, bench.listRows());
                return 1;
            }
            saves << *m;
        }
    }
    if (doLoad)
        report("load 250-position SIM (237 rows)", loads, paced);
    if (doSave)
        report("save 250-position SIM (237 rows, with read-back)", saves, paced);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Phone book benchmark: sort, load, save."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs of each (default 5)."),
                                        QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption buildOption(QStringLiteral("build"),
                                         QStringLiteral("Build folder holding tools/kordel-gatesim (default: this one)."),
                                         QStringLiteral("DIR"));
    parser.addOption(runsOption);
    parser.addOption(buildOption);
    parser.addPositionalArgument(QStringLiteral("what"), QStringLiteral("sort, load, save or all (default)"));
    parser.process(app);
    const int runs = qMax(1, parser.value(runsOption).toInt());
    const QString what = parser.positionalArguments().value(0, QStringLiteral("all"));
    g_buildDir = parser.isSet(buildOption) ? parser.value(buildOption)
                                           : QCoreApplication::applicationDirPath() + QStringLiteral("/..");

    int result = 0;
    if (what == QLatin1String("sort") || what == QLatin1String("all"))
        result |= benchSort(qMax(runs, 7));
    if (what != QLatin1String("sort"))
        result |= benchSim(runs, what != QLatin1String("save"), what != QLatin1String("load"));
    return result;
}
