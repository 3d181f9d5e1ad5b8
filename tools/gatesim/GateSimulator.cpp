#include "GateSimulator.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Beyond this much unsent output (nobody reads the device) the oldest goes.
constexpr qsizetype maxQueuedBytes = 1 << 20;
constexpr int maxSleepMs = 1000;

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(signalPipe[1], &byte, 1);
}

bool installSignalHandlers()
{
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

GateSimulator::GateSimulator(const ModemProfile &profile, SimulatorOptions options)
    : m_options(std::move(options)),
      m_processor(profile),
      m_link(m_options.linkPath),
      m_log(m_options.verbose)
{
    m_processor.setFaultPlan(&m_faults);
    m_processor.setNoticeHandler([this](const QString &text) { m_log.note(text); });
}

int GateSimulator::run()
{
    QString error;
    if (!installSignalHandlers()) {
        std::fprintf(stderr, "kordel-gatesim: cannot set up signal handling\n");
        return 1;
    }
    if (!openDevice(&error)
        || (!m_options.controlPath.isEmpty() && !m_control.open(m_options.controlPath, &error))) {
        std::fprintf(stderr, "kordel-gatesim: %s\n", qPrintable(error));
        closeDevice();
        return 1;
    }

    const qint64 start = nowMs();
    for (const ControlCommand &command : std::as_const(m_options.faults))
        apply(command, start);
    const qint64 deadline = m_options.exitAfterMs >= 0 ? start + m_options.exitAfterMs : -1;

    bool stopping = false;
    while (!stopping) {
        qint64 now = nowMs();
        if (deadline >= 0 && now >= deadline)
            break;
        if (!m_pty.isOpen() && m_reopenAtMs >= 0 && now >= m_reopenAtMs) {
            m_reopenAtMs = -1;
            if (!openDevice(&error)) {
                std::fprintf(stderr, "kordel-gatesim: %s\n", qPrintable(error));
                break;
            }
        }
        writeDue(now);
        m_pty.clearExclusiveUse();

        pollfd fds[3];
        nfds_t count = 0;
        fds[count++] = {signalPipe[0], POLLIN, 0};
        const nfds_t controlIndex = m_control.fd() >= 0 ? count : 0;
        if (controlIndex)
            fds[count++] = {m_control.fd(), POLLIN, 0};
        const nfds_t deviceIndex = m_pty.isOpen() ? count : 0;
        if (deviceIndex)
            fds[count++] = {m_pty.masterFd(), short(POLLIN | (m_outputBlocked ? POLLOUT : 0)), 0};

        if (poll(fds, count, pollTimeout(now, deadline)) < 0)
            continue;   // interrupted by a signal; its byte is in the pipe
        now = nowMs();

        if (fds[0].revents & POLLIN)
            stopping = true;
        if (controlIndex && (fds[controlIndex].revents & POLLIN))
            readControl(now);
        if (deviceIndex && m_pty.isOpen()) {
            if (fds[deviceIndex].revents & POLLOUT)
                m_outputBlocked = false;
            if (fds[deviceIndex].revents & POLLIN)
                readDevice(now);
        }
    }

    m_log.note("stopping");
    closeDevice();
    m_control.close();
    return 0;
}

bool GateSimulator::openDevice(QString *error)
{
    if (!m_pty.open(error))
        return false;
    if (m_link.isUsed() && !m_link.pointTo(m_pty.slavePath(), error))
        return false;
    std::printf("%s\n", m_pty.slavePath().constData());
    std::fflush(stdout);
    m_log.note("device " + QString::fromLocal8Bit(m_pty.slavePath()) + " ready");
    return true;
}

void GateSimulator::closeDevice()
{
    m_link.remove();
    m_pty.close();
    m_processor.resetLine();
    m_output.clear();
    m_outputBlocked = false;
}

void GateSimulator::apply(const ControlCommand &command, qint64 now)
{
    switch (command.type) {
    case ControlCommand::Type::Error:
        m_faults.add(FaultPlan::Action::Error, command.prefix, command.count);
        break;
    case ControlCommand::Type::Drop:
        m_faults.add(FaultPlan::Action::Drop, command.prefix, command.count);
        break;
    case ControlCommand::Type::Delay:
        m_faults.setDelay(command.milliseconds);
        break;
    case ControlCommand::Type::Silence:
        m_faults.silenceUntil(now + command.milliseconds);
        m_log.note(QString("silent for %1 ms").arg(command.milliseconds));
        return;
    case ControlCommand::Type::Ring:
        queue(m_processor.unsolicited("RING"), now);
        return;
    case ControlCommand::Type::Hangup:
        m_log.note(QString("hang-up: device gone for %1 ms").arg(command.milliseconds));
        closeDevice();
        m_reopenAtMs = now + command.milliseconds;
        return;
    case ControlCommand::Type::Clear:
        m_faults.clear();
        break;
    }
    m_log.note("faults: " + m_faults.describe());
}

void GateSimulator::readControl(qint64 now)
{
    for (const QByteArray &line : m_control.readLines()) {
        QString error;
        const std::optional<ControlCommand> command = ControlCommand::parse(line, &error);
        if (command)
            apply(*command, now);
        else if (!error.isEmpty())
            std::fprintf(stderr, "kordel-gatesim: %s\n", qPrintable(error));
    }
}

void GateSimulator::readDevice(qint64 now)
{
    const QByteArray bytes = m_pty.read();
    if (bytes.isEmpty())
        return;
    m_log.received(bytes);
    if (m_faults.isSilent(now)) {
        m_log.note("silent: ignored");
        return;
    }
    queue(m_processor.receive(bytes), now);
}

void GateSimulator::queue(const QByteArray &bytes, qint64 now)
{
    if (!m_pty.isOpen() || bytes.isEmpty())
        return;
    m_output.push(bytes, now + m_faults.delayMs());
    while (m_output.size() > maxQueuedBytes && !m_output.isEmpty())
        m_output.takeDue(m_output.nextDueMs());
}

void GateSimulator::writeDue(qint64 now)
{
    if (!m_pty.isOpen() || m_outputBlocked)
        return;
    const QByteArray due = m_output.takeDue(now);
    if (due.isEmpty())
        return;
    const qsizetype written = m_pty.write(due);
    m_log.sent(due.left(written));
    if (written < due.size()) {
        m_output.pushFront(due.mid(written));
        m_outputBlocked = true;
    }
}

int GateSimulator::pollTimeout(qint64 now, qint64 deadline) const
{
    qint64 wake = -1;
    auto consider = [&wake](qint64 when) {
        if (when >= 0 && (wake < 0 || when < wake))
            wake = when;
    };
    if (!m_outputBlocked)
        consider(m_output.nextDueMs());
    consider(m_reopenAtMs);
    consider(deadline);
    // Wake now and then to clear exclusive use of the device.
    consider(now + maxSleepMs);
    return int(std::max<qint64>(0, wake - now));
}
