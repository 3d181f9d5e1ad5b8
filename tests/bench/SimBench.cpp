#include "SimBench.h"

#include "TimedApplication.h"

#include "BenchGate.h"
#include "BenchPrint.h"

#include "gate/GateSession.h"
#include "window/MainWindow.h"

#include "ui_PhonePage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <ctime>

namespace {

constexpr int kRunLimitMs = 600000;

double processCpuMs()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

} // namespace

bool SimBench::start(SimPacing pacing, const QByteArray &settings)
{
    if (!m_gate.exists()) {
        print("the gate simulator is not built: %s\n", qPrintable(m_gate.binary()));
        return false;
    }
    if (!startBenchGate(m_gate, pacing)) {
        print("the gate simulator did not start\n");
        return false;
    }
    if (!settings.isEmpty())
        m_tool.writeSettings(settings);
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

std::optional<Measured> SimBench::measure(QPushButton *button, const std::function<bool()> &ended)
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
    const double handling = TimedApplication::handlingMs();
    QElapsedTimer timer;
    timer.start();
    button->click();
    // The click's handler runs outside any event; the thread is at work
    // then too.
    const double clickMs = timer.nsecsElapsed() / 1e6 - (TimedApplication::handlingMs() - handling);
    while (!ended() && timer.elapsed() < kRunLimitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (!ended())
        return std::nullopt;
    Measured m;
    m.elapsedMs = timer.nsecsElapsed() / 1e6;
    m.lineWaitMs = m.elapsedMs - (TimedApplication::handlingMs() - handling) - clickMs;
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

// Whatever the last run left on the line has been answered, and the engine
// is idle again, as when the technician clicks.
void SimBench::settle()
{
    GateSession &engine = m_tool.window->engine();
    QTest::qWait(1500);
    for (int tick = 0; tick < 10 && !engine.state().idle; ++tick) {
        engine.pollTick();
        QTest::qWait(700);
    }
}
