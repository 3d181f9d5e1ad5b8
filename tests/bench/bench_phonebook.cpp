// kordel-bench: how fast the phone book is, as the technician sees it.
//   sort   Sort of 1000 rows in the window's grid.
//   load   Load of a 250-position SIM from the gate simulator at 19200 Bd.
//   save   Save of the same SIM.
// Each is run several times; the median is printed. Load and save are set
// against two floors. The whole protocol's: the fixed waits the protocol asks
// for, every byte both ways at 10 bits a byte at 19200 Bd, and the receive
// timeout of the tool's UART, which hands over the last bytes of an answer
// that do not fill its FIFO trigger only once the line has been quiet for a
// few character times. And the simulator's own: what the simulator in use
// makes the tool wait for, which is the same when it paces both ways.
#include "gate/GateSession.h"
#include "phonebook/PhoneBookModel.h"
#include "support/FakeLink.h"
#include "support/FakePrompts.h"
#include "support/ToolOnGate.h"
#include "support/VirtualClock.h"
#include "window/MainWindow.h"
#include "window/widgets/PhoneBookTable.h"

#include "SerialLine.h"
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
#include <ctime>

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

double processCpuMs()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

double lineMs(qint64 bytes)
{
    return double(bytes) * kBitsPerByte * 1000.0 / kBaud;
}

// What the simulator in use paces, as its --help tells.
enum class SimPacing { None, Replies, BothWays };

SimPacing simulatorPacing(const SimulatedGate &gate)
{
    if (!gate.exists() || !gate.helpMentions(QStringLiteral("pacing")))
        return SimPacing::None;
    return gate.helpMentions(QStringLiteral("no-receive-pacing")) ? SimPacing::BothWays : SimPacing::Replies;
}

struct Measured
{
    double elapsedMs = 0;
    qint64 waitedMs = 0;
    qint64 sent = 0;
    qint64 received = 0;
    qint64 commands = 0;
    qint64 answers = 0;
    qint64 waits = 0;
    double oversleptMs = 0;   // the clock beyond the fixed waits
    double cpuMs = 0;         // the tool's process, on the line's time or not
    // Answers whose last bytes the UART hands over only after the line has
    // been quiet, because they do not fill its FIFO trigger.
    qint64 quietEnds = 0;

    double receiveTimeoutMs() const { return lineMs(quietEnds * SerialLine::quietCharacters); }
    // The whole protocol: the fixed waits, every byte both ways, the UART's
    // receive timeouts.
    double protocolFloorMs() const { return double(waitedMs) + lineMs(sent + received) + receiveTimeoutMs(); }
    // What the simulator makes the tool wait for: with replies paced only,
    // the commands take no time on the line; unpaced, nothing does.
    double simulatorFloorMs(SimPacing pacing) const
    {
        switch (pacing) {
        case SimPacing::BothWays:
            return protocolFloorMs();
        case SimPacing::Replies:
            return double(waitedMs) + lineMs(received) + receiveTimeoutMs();
        case SimPacing::None:
            break;
        }
        return double(waitedMs);
    }
};

class SimBench
{
public:
    bool start(SimPacing pacing)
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
        if (pacing != SimPacing::None) {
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
        const qint64 commands = m_tool.link.sends;
        const qint64 waits = m_tool.clock.waits;
        const double overslept = m_tool.clock.oversleptMs;
        const double cpu = processCpuMs();
        m_tool.link.takeAnswerSizes();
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
        // A command written as the run ends (the SMS centre query after a
        // read) is no part of it: its bytes are still on the line.
        const qint64 trailing = m_tool.link.unansweredBytes();
        m.sent = m_tool.link.bytesSent - sent - trailing;
        m.received = m_tool.link.bytesReceived - received;
        m.commands = m_tool.link.sends - commands - (trailing > 0 ? 1 : 0);
        m.waits = m_tool.clock.waits - waits;
        m.oversleptMs = m_tool.clock.oversleptMs - overslept;
        m.cpuMs = processCpuMs() - cpu;
        const QList<qint64> answers = m_tool.link.takeAnswerSizes();
        m.answers = answers.size();
        m.quietEnds = std::count_if(answers.begin(), answers.end(),
                                    [](qint64 size) { return size % SerialLine::fifoTrigger != 0; });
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

void report(const char *what, const QList<Measured> &runs, SimPacing pacing)
{
    QList<double> elapsed, over, overProtocol, perCommand;
    for (const Measured &m : runs) {
        elapsed << m.elapsedMs;
        const double floor = m.simulatorFloorMs(pacing);
        over << (m.elapsedMs - floor) / floor * 100.0;
        overProtocol << (m.elapsedMs - m.protocolFloorMs()) / m.protocolFloorMs() * 100.0;
        perCommand << (m.elapsedMs - floor) / double(qMax<qint64>(1, m.commands));
    }
    const Measured &first = runs.first();
    print("%s: median %.0f ms over %d runs, %lld command%s\n", what, median(elapsed), int(runs.size()),
          first.commands, first.commands == 1 ? "" : "s");
    print("  whole protocol floor %.0f ms: fixed waits %lld ms + %lld bytes sent and %lld received at %d Bd (%.0f ms)"
          " + UART receive timeout of %d character times after %lld of %lld answers (%.0f ms)\n",
          first.protocolFloorMs(), first.waitedMs, first.sent, first.received, kBaud, lineMs(first.sent + first.received),
          SerialLine::quietCharacters, first.quietEnds, first.answers, first.receiveTimeoutMs());
    switch (pacing) {
    case SimPacing::BothWays:
        print("  simulator's own floor %.0f ms: it paces both ways, the whole protocol\n", first.simulatorFloorMs(pacing));
        break;
    case SimPacing::Replies:
        print("  simulator's own floor %.0f ms: it paces its replies only (waits + %.0f ms of replies + %.0f ms of "
              "receive timeouts)\n",
              first.simulatorFloorMs(pacing), lineMs(first.received), first.receiveTimeoutMs());
        break;
    case SimPacing::None:
        print("  simulator's own floor %.0f ms: it answers at once, the fixed waits only\n",
              first.simulatorFloorMs(pacing));
        break;
    }
    print("  the tool adds %.1f %% to the simulator's floor (%.1f ms a command)", median(over), median(perCommand));
    if (pacing != SimPacing::BothWays)
        print(", %.1f %% to the whole protocol floor", median(overProtocol));
    print("\n");
    QList<double> overslept, cpu;
    for (const Measured &m : runs) {
        overslept << m.oversleptMs;
        cpu << m.cpuMs;
    }
    print("  the clock overslept %.0f ms in %lld fixed waits; the tool's process ran %.0f ms of CPU, "
          "much of it while the line was busy anyway (medians)\n",
          median(overslept), first.waits, median(cpu));
}

int benchSim(int runs, bool doLoad, bool doSave)
{
    const SimPacing pacing = simulatorPacing(SimulatedGate(g_buildDir));
    static const char *const described[] = {
        "answers at once, without line-rate pacing; the tool's time may come out below the whole protocol floor",
        "paces its replies at the line rate (reply latency set to 0), not what it receives",
        "paced at the line rate both ways (reply latency set to 0)"};
    print("gate simulator: %s\n", described[int(pacing)]);
    SimBench bench;
    if (!bench.start(pacing))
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
        report("load 250-position SIM (237 rows)", loads, pacing);
    if (doSave)
        report("save 250-position SIM (237 rows, with read-back)", saves, pacing);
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
