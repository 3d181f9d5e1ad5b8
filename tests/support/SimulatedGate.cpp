/*
 * Runs the gate simulator as a child process whose device is a link in a temporary folder, and
 * lets a test talk to that device directly once the tool has let go of it. Also instruments the
 * program: a clock that tallies waits and oversleep, and a serial link that counts bytes and
 * groups them into answers.
 */
#include "support/SimulatedGate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

SimulatedGate::SimulatedGate(const QString &buildDir)
{
    const QString dir = buildDir.isEmpty() ? qEnvironmentVariable("KORDEL_BUILD_DIR") : buildDir;
    m_binary = QDir(dir).filePath(QStringLiteral("tools/kordel-gatesim"));
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
}

SimulatedGate::~SimulatedGate()
{
    stop();
}

bool SimulatedGate::exists() const
{
    return QFileInfo(m_binary).isExecutable();
}

bool SimulatedGate::helpMentions(const QString &word) const
{
    QProcess help;
    help.start(m_binary, {QStringLiteral("--help")});
    if (!help.waitForFinished(5000))
        return false;
    return QString::fromLocal8Bit(help.readAllStandardOutput() + help.readAllStandardError()).contains(word);
}

bool SimulatedGate::start(const QStringList &arguments)
{
    // The link path is always appended after the caller's arguments, so the simulator creates its
    // device inside this object's temporary folder.
    m_process.start(m_binary, arguments + QStringList{QStringLiteral("--link"), linkPath()});
    if (!m_process.waitForStarted(5000))
        return false;
    QElapsedTimer timer;
    timer.start();
    // A single timer bounds both waits, first for a line of output and then for the link file, to
    // about five seconds together.
    while (!m_process.canReadLine() && timer.elapsed() < 5000)
        m_process.waitForReadyRead(50);
    while (!QFileInfo::exists(linkPath()) && timer.elapsed() < 5000)
        QTest::qWait(20);
    return QFileInfo::exists(linkPath());
}

void SimulatedGate::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000))
        m_process.kill();
    m_process.waitForFinished(1000);
}

QByteArray SimulatedGate::ask(const QByteArray &command, int timeoutMs)
{
    const int fd = ::open(QFile::encodeName(linkPath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {};
    // Raw mode passes bytes unchanged, and flushing both directions keeps bytes buffered before
    // the open out of the answer.
    termios settings{};
    tcgetattr(fd, &settings);
    cfmakeraw(&settings);
    tcsetattr(fd, TCSANOW, &settings);
    tcflush(fd, TCIOFLUSH);
    // What the module still had to say to the tool, at its own pace, is not
    // the answer: wait until the line is quiet.
    for (;;) {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, 300) <= 0)
            break;
        char buffer[4096];
        if (::read(fd, buffer, sizeof buffer) <= 0)
            break;
    }
    const QByteArray line = command + "\r";
    QByteArray reply;
    if (::write(fd, line.constData(), size_t(line.size())) == ssize_t(line.size())) {
        QElapsedTimer timer;
        timer.start();
        // Reading ends at a final OK line, at a complete line after ERROR, on timeout or on a
        // failed read; a short write returns an empty reply.
        while (!reply.endsWith("OK\r\n") && !(reply.contains("ERROR") && reply.endsWith("\r\n"))
               && timer.elapsed() < timeoutMs) {
            pollfd waiting{fd, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            reply.append(buffer, n);
        }
    }
    ::close(fd);
    return reply;
}

void TallyClock::wait(int milliseconds)
{
    // Zero and negative waits neither sleep nor count.
    if (milliseconds <= 0)
        return;
    waited += milliseconds;
    ++waits;
    QElapsedTimer slept;
    slept.start();
    SleepingClock::wait(milliseconds);
    // Oversleep is the measured time minus the asked time: a wait(100) that takes 102.5 ms adds
    // 2.5.
    oversleptMs += slept.nsecsElapsed() / 1e6 - milliseconds;
}

CountingLink::CountingLink()
{
    // Every arrival adds to the running total and to the answer being collected.
    connect(this, &SerialLink::bytesAvailable, this, [this](int count) {
        bytesReceived += count;
        m_answerSize += count;
    });
}

void CountingLink::send(const QByteArray &bytes)
{
    // Closing the answer before sending puts every byte received from here on into the reply to
    // this command.
    endAnswer();
    QtSerialLink::send(bytes);
    bytesSent += bytes.size();
    m_lastSendSize = bytes.size();
    ++sends;
}

QList<qint64> CountingLink::takeAnswerSizes()
{
    endAnswer();
    return std::exchange(m_answerSizes, {});
}

void CountingLink::endAnswer()
{
    // An answer of zero bytes is not recorded, so two sends with nothing between them leave no
    // entry.
    if (m_answerSize > 0)
        m_answerSizes.append(m_answerSize);
    m_answerSize = 0;
}
