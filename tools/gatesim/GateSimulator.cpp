/*
 * Runs the simulated module in one poll loop. Each turn it reopens the device after a hang-up,
 * ends a restart, lets the module read and answer the bytes that have arrived, and hands delivered
 * output to the pseudo-terminal. It then applies the commands set off by "on" rules, and sleeps
 * until the next timed event, a signal, control input or device input. Bytes flow from
 * IncomingLine through AtCommandProcessor::step into SerialLine, then into m_unwritten and the
 * device. Times here are microseconds on a steady clock, while FaultPlan keeps silence in
 * milliseconds, hence the divisions by 1000.
 */
#include "GateSimulator.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Beyond this much output the tool does not read, the oldest goes.
constexpr qsizetype maxUnwrittenBytes = 1 << 20;
// Beyond this much input the module has not read yet, new bytes are lost
// (a receive buffer overrun).
constexpr qsizetype maxInputBytes = 1 << 16;
// Wake at least this often, to clear exclusive use of the device.
constexpr qint64 maxSleepUs = 1'000'000;

// Self-pipe: the handler only writes one byte, which is async-signal-safe, and the loop polls the
// read end to notice the stop.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // The write end is non-blocking, so a full pipe makes the write fail rather than hang the
    // handler; a byte is already waiting in that case.
    [[maybe_unused]] const ssize_t ignored = ::write(signalPipe[1], &byte, 1);
}

bool installSignalHandlers()
{
    // The pipe is made only once; a later call just installs the handlers again.
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    // With SIGPIPE ignored, a write to a device whose other side is closed returns an error
    // instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

qint64 nowUs()
{
    using namespace std::chrono;
    // A steady clock, so changes to the wall clock do not move any deadline.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

AtCommandProcessor::BusyAnswer busyAnswer(const QByteArray &whenBusy)
{
    if (whenBusy == "error")
        return AtCommandProcessor::BusyAnswer::Error;
    if (whenBusy == "drop")
        return AtCommandProcessor::BusyAnswer::Drop;
    // Any other value, including an empty one, leaves bytes that arrive while busy unread until
    // the answer is out.
    return AtCommandProcessor::BusyAnswer::None;
}

} // namespace

GateSimulator::GateSimulator(const ModemProfile &profile, SimulatorOptions options)
    : m_options(std::move(options)),
      m_processor(profile),
      m_busyAnswer(busyAnswer(profile.whenBusy)),
      m_latencyUs(m_options.paced ? qint64(profile.latencyMs) * 1000 : 0),
      m_link(m_options.linkPath),
      m_log(m_options.verbose)
{
    // The processor consults this plan for each command line, and its notices go to the log as
    // "**" entries.
    m_processor.setFaultPlan(&m_faults);
    m_processor.setNoticeHandler([this](const QString &text) { m_log.note(text); });
    m_line.setPaced(m_options.paced);
    m_line.setBaudRate(profile.baudRate);
    // Receive pacing needs both options, while send pacing follows paced alone.
    m_incoming.setPaced(m_options.paced && m_options.pacedReceive);
    m_incoming.setBaudRate(profile.baudRate);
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
        // Closing again also removes a link already made by openDevice.
        closeDevice();
        return 1;
    }

    const qint64 start = nowUs();
    // Faults from the command line are applied at the same start time the run limit counts from.
    for (const ControlCommand &command : std::as_const(m_options.faults))
        apply(command, start);
    // exitAfterMs 1500 gives a deadline 1,500,000 microseconds after start; -1 means no deadline.
    const qint64 deadline = m_options.exitAfterMs >= 0 ? start + m_options.exitAfterMs * 1000 : -1;

    bool stopping = false;
    while (!stopping) {
        qint64 now = nowUs();
        if (deadline >= 0 && now >= deadline)
            break;
        // After a hang-up the device comes back once m_reopenAtUs has passed; a failed reopen ends
        // the run.
        if (!m_pty.isOpen() && m_reopenAtUs >= 0 && now >= m_reopenAtUs) {
            m_reopenAtUs = -1;
            if (!openDevice(&error)) {
                std::fprintf(stderr, "kordel-gatesim: %s\n", qPrintable(error));
                break;
            }
        }
        if (m_bootEndsUs >= 0 && now >= m_bootEndsUs)
            finishBoot(now);
        // work also runs here, not only after a read, so that bytes which arrive by pacing or wait
        // out a busy answer get read without new input.
        work(now);
        writeDelivered(now);
        // Faults set off by a command act once its answer has been handed over.
        runDueActions(now);
        // Writing again after the due actions lets whatever a triggered fault sends go out in the
        // same turn.
        writeDelivered(now);
        // Runs every turn; the one-second sleep cap keeps it running even when nothing happens.
        m_pty.clearExclusiveUse();

        pollfd fds[3];
        nfds_t count = 0;
        fds[count++] = {signalPipe[0], POLLIN, 0};
        // Index 0 always holds the signal pipe, so 0 also means "not polled" for the control and
        // device entries.
        const nfds_t controlIndex = m_control.fd() >= 0 ? count : 0;
        if (controlIndex)
            fds[count++] = {m_control.fd(), POLLIN, 0};
        const nfds_t deviceIndex = m_pty.isOpen() ? count : 0;
        if (deviceIndex)
            fds[count++] = {m_pty.masterFd(), short(POLLIN | (m_outputBlocked ? POLLOUT : 0)), 0};

        const qint64 sleepUs = std::max<qint64>(0, nextWakeUs(now, deadline) - now);
        // 1,250,000 microseconds gives 1 second and 250,000,000 nanoseconds.
        const timespec timeout {time_t(sleepUs / 1'000'000), long(sleepUs % 1'000'000) * 1000};
        if (ppoll(fds, count, &timeout, nullptr) < 0)
            continue;   // interrupted by a signal; its byte is in the pipe
        now = nowUs();

        // The stop takes effect at the next loop check, so this turn's control and device input is
        // still handled.
        if (fds[0].revents & POLLIN)
            stopping = true;
        if (controlIndex && (fds[controlIndex].revents & POLLIN))
            readControl(now);
        // readControl may have hung up the device, so it is checked again before the device entry
        // is used.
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
    // When the link cannot be made the open fails, but the pseudo-terminal stays open until the
    // caller runs closeDevice.
    if (m_link.isUsed() && !m_link.pointTo(m_pty.slavePath(), error))
        return false;
    // Each open prints the slave path, so after a hang-up a new line with the new path follows on
    // standard output.
    std::printf("%s\n", m_pty.slavePath().constData());
    std::fflush(stdout);
    m_log.note("device " + QString::fromLocal8Bit(m_pty.slavePath()) + " ready");
    return true;
}

void GateSimulator::closeDevice()
{
    // Everything tied to the device is dropped, including unwritten output and the busy time, so a
    // reopened device starts with an idle line.
    m_link.remove();
    m_pty.close();
    m_processor.resetLine();
    m_incoming.clear();
    m_line.clear();
    m_unwritten.clear();
    m_outputBlocked = false;
    m_busyUntilUs = 0;
}

void GateSimulator::apply(const ControlCommand &command, qint64 now)
{
    // Rule changes fall through to the "faults:" note at the end; events and timed changes return
    // early with their own note or none.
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
    case ControlCommand::Type::On:
        m_faults.addTrigger(command.prefix, command.count, *command.then);
        break;
    case ControlCommand::Type::Silence:
        // now 5,000,000 microseconds and 300 ms give silence until 5300 ms on the FaultPlan clock.
        m_faults.silenceUntil(now / 1000 + command.milliseconds);
        m_log.note(QString("silent for %1 ms").arg(command.milliseconds));
        return;
    case ControlCommand::Type::Ring:
        // Unsolicited lines honour the reply delay: they are ready at now plus the delay.
        send(m_processor.unsolicited("RING"), now + m_faults.delayMs() * 1000);
        return;
    case ControlCommand::Type::Line:
        send(command.framed ? m_processor.unsolicited(command.bytes) : command.bytes,
             now + m_faults.delayMs() * 1000);
        return;
    case ControlCommand::Type::Restart:
        restart(command.milliseconds, now);
        return;
    case ControlCommand::Type::Hangup:
        m_log.note(QString("hang-up: device gone for %1 ms").arg(command.milliseconds));
        closeDevice();
        // run reopens the device once this time passes, and pollling skips the device until then.
        m_reopenAtUs = now + qint64(command.milliseconds) * 1000;
        return;
    case ControlCommand::Type::Clear:
        m_faults.clear();
        break;
    }
    m_log.note("faults: " + m_faults.describe());
}

// The module stops where it is: what it was sending and what it had not
// read yet are lost, and it hears nothing until it has started again.
void GateSimulator::restart(int bootMs, qint64 now)
{
    m_log.note(QString("restart: starting again in %1 ms").arg(bootMs));
    m_processor.restart();
    m_incoming.clear();
    m_line.clear();
    // Both directions take the rate the restarted state holds, which may differ from one set
    // earlier by AT+IPR.
    m_line.setBaudRate(m_processor.state().baudRate);
    m_incoming.setBaudRate(m_processor.state().baudRate);
    m_busyUntilUs = 0;
    // While m_bootEndsUs is set, work reads nothing and readDevice discards what arrives.
    m_bootEndsUs = now + qint64(bootMs) * 1000;
}

void GateSimulator::finishBoot(qint64 now)
{
    // Cleared first so that work runs again. The start-up lines go out at once, without the fault
    // delay.
    m_bootEndsUs = -1;
    m_log.note("restart: module ready");
    for (const QByteArray &line : std::as_const(m_processor.state().profile.startupLines))
        send(m_processor.unsolicited(line), now);
}

void GateSimulator::runDueActions(qint64 now)
{
    while (true) {
        const auto due = std::find_if(m_dueActions.begin(), m_dueActions.end(),
                                      [now](const auto &action) { return action.first <= now; });
        if (due == m_dueActions.end())
            return;
        // The command is copied before erase, since the element is gone afterwards. Each pass
        // takes the first due action in list order, then scans again.
        const ControlCommand command = due->second;
        m_dueActions.erase(due);
        m_log.note("on: " + QString::fromLatin1(command.text));
        apply(command, now);
    }
}

void GateSimulator::readControl(qint64 now)
{
    for (const QByteArray &line : m_control.readLines()) {
        QString error;
        const std::optional<ControlCommand> command = ControlCommand::parse(line, &error);
        // Empty and comment lines give neither a command nor an error, so they pass silently.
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
    // During a restart or a silence the bytes are logged but never reach the module.
    if (m_bootEndsUs >= 0) {
        m_log.note("restarting: ignored");
        return;
    }
    if (m_faults.isSilent(now / 1000)) {
        m_log.note("silent: ignored");
        return;
    }
    // Only what fits under maxInputBytes is kept: with 65,500 bytes waiting, 36 bytes of any
    // larger read are accepted.
    m_incoming.receive(bytes.left(maxInputBytes - m_incoming.size()), now);
    work(now);
}

bool GateSimulator::isBusy(qint64 now) const
{
    return now < m_busyUntilUs;
}

// Lets the module read what has arrived from the tool, one answer at a time.
// A step is timed from when its bytes arrived, or from when the module was
// free to read them, not from when the simulator happened to wake.
void GateSimulator::work(qint64 now)
{
    // Steps one answer at a time until nothing has arrived or the arrived bytes must wait for the
    // module to be free.
    while (m_bootEndsUs < 0) {
        const qsizetype arrived = m_incoming.arrivedCount(now);
        if (arrived == 0)
            return;
        const bool busy = isBusy(now);
        if (busy && m_busyAnswer == AtCommandProcessor::BusyAnswer::None)
            return;
        const AtCommandProcessor::Step step = m_processor.step(
            m_incoming.bytes().left(arrived), busy ? m_busyAnswer : AtCommandProcessor::BusyAnswer::None);
        // Bytes that waited for the answer under way are read once it is out.
        const qint64 freeUs = busy ? 0 : m_busyUntilUs;
        // If bytes arrived at 1000 us while the last answer ran until 1200 us and the module is
        // free now, the echo is timed from 1200.
        const qint64 firstReadUs = std::max(m_incoming.frontArrivalUs(), freeUs);
        const qint64 readUs = std::max(m_incoming.take(step.consumed), freeUs);

        const qint64 delayUs = qint64(m_faults.delayMs()) * 1000;
        send(step.echo, firstReadUs + delayUs);
        qint64 answeredUs = readUs;
        if (!step.reply.isEmpty()) {
            send(step.reply, readUs + m_latencyUs + delayUs);
            // The next command waits until this reply's last byte has arrived, which is when
            // isBusy turns false.
            m_busyUntilUs = m_line.lastArrivalUs();
            // Triggered commands are due once the line has drained, and never before the command
            // was read.
            answeredUs = std::max(readUs, m_line.drainedUs());
            // A new rate ("AT+IPR") holds from after the answer on, both ways.
            m_line.setBaudRate(m_processor.state().baudRate);
            m_incoming.setBaudRate(m_processor.state().baudRate);
        }
        for (const ControlCommand &command : step.then)
            m_dueActions.append({answeredUs, command});
    }
}

void GateSimulator::send(const QByteArray &bytes, qint64 readyUs)
{
    if (m_pty.isOpen() && !bytes.isEmpty())
        m_line.send(bytes, readyUs);
}

void GateSimulator::writeDelivered(qint64 now)
{
    if (!m_pty.isOpen())
        return;
    m_unwritten += m_line.takeDelivered(now);
    // Only the newest maxUnwrittenBytes are kept: with 1,048,600 bytes pending, the oldest 24 are
    // dropped.
    if (m_unwritten.size() > maxUnwrittenBytes)
        m_unwritten.remove(0, m_unwritten.size() - maxUnwrittenBytes);
    if (m_outputBlocked || m_unwritten.isEmpty())
        return;
    const qsizetype written = m_pty.write(m_unwritten);
    m_log.sent(m_unwritten.left(written));
    m_unwritten.remove(0, written);
    // A short write marks output blocked, so the loop polls for POLLOUT and writes nothing more
    // until that clears it.
    if (!m_unwritten.isEmpty())
        m_outputBlocked = true;
    else if (m_line.isEmpty())
        m_log.flushSent();
}

qint64 GateSimulator::nextWakeUs(qint64 now, qint64 deadline) const
{
    // Picks the earliest pending time, but never later than one second from now; negative times
    // mean unset and are skipped.
    qint64 wake = now + maxSleepUs;
    auto consider = [&wake](qint64 when) {
        if (when >= 0)
            wake = std::min(wake, when);
    };
    consider(m_line.nextDeliveryUs());
    consider(m_reopenAtUs);
    consider(m_bootEndsUs);
    consider(deadline);
    // The module reads each byte as it arrives; bytes that have arrived
    // while it answers wait until the answer is out.
    consider(m_incoming.nextArrivalUs(now));
    if (m_incoming.arrivedCount(now) > 0)
        consider(m_busyUntilUs);
    for (const auto &action : m_dueActions)
        consider(action.first);
    return wake;
}
