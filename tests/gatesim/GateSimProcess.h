// The gate simulator binary as a child process, and the tool's end of its
// pseudo-terminal opened the way the tool's serial link opens it: raw POSIX
// open, termios, write and poll. Shared by the simulator's tests.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace gatesim {

inline QString simulatorBinary()
{
    const QString root = qEnvironmentVariable("KORDEL_BUILD_DIR");
    if (root.isEmpty())
        return {};
    for (const char *relative : {"tools/kordel-gatesim", "tools/gatesim/kordel-gatesim"}) {
        const QString path = QDir(root).filePath(relative);
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return {};
}

// Reply lines framed as the module frames them, then the final result.
inline QByteArray frame(const QByteArrayList &lines, const QByteArray &result = "OK")
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += "\r\n" + line + "\r\n";
    return bytes + "\r\n" + result + "\r\n";
}

// The simulator with its link and control FIFO in a temporary folder. It runs
// without line rate and reply latency unless `paced` asks for them.
class Simulator {
public:
    ~Simulator() { stop(); }

    bool start(const QStringList &arguments = {"--model", "8"}, bool paced = false)
    {
        QStringList all = arguments;
        all << "--link" << linkPath() << "--control" << controlPath() << "--exit-after" << "100";
        if (!paced)
            all << "--no-pacing";
        m_process.start(simulatorBinary(), all);
        m_device = nextDevice(5000);
        return !m_device.isEmpty();
    }

    // The next device path the simulator announces on standard output.
    QString nextDevice(int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_process.canReadLine() && timer.elapsed() < timeoutMs)
            m_process.waitForReadyRead(50);
        return QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }

    void control(const QByteArray &line)
    {
        const int fd = ::open(QFile::encodeName(controlPath()).constData(), O_WRONLY | O_NONBLOCK);
        QVERIFY2(fd >= 0, "control FIFO cannot be opened");
        const QByteArray text = line + "\n";
        qsizetype written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(fd, text.constData() + written, size_t(text.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
        ::close(fd);
        QCOMPARE(written, text.size());
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }

    QProcess &process() { return m_process; }
    QString device() const { return m_device; }
    QString linkPath() const { return m_dir.filePath("gate"); }
    QString controlPath() const { return m_dir.filePath("gate.ctl"); }
    // A file beside the link, e.g. a profile for the next start.
    QString writeFile(const QString &name, const QByteArray &content) const
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return {};
        return file.fileName();
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_device;
};

// The tool's end of the line: the device opened raw, like a serial port.
class Port {
public:
    ~Port() { close(); }

    bool open(const QString &path)
    {
        close();
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0)
            return false;
        termios settings {};
        tcgetattr(m_fd, &settings);
        cfmakeraw(&settings);
        tcsetattr(m_fd, TCSANOW, &settings);
        tcflush(m_fd, TCIOFLUSH);
        return true;
    }

    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int fd() const { return m_fd; }

    void send(const QByteArray &bytes)
    {
        QCOMPARE(::write(m_fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    }

    // Reads until a final result or the SMS prompt has arrived, or the time is up.
    QByteArray readReply(int timeoutMs = 3000)
    {
        return read(timeoutMs, [](const QByteArray &bytes) {
            return bytes.endsWith("OK\r\n") || bytes.endsWith("\r\n> ")
                || (bytes.contains("ERROR") && bytes.endsWith("\r\n"));
        });
    }

    // Everything that arrives within the time.
    QByteArray readFor(int ms)
    {
        return read(ms, [](const QByteArray &) { return false; });
    }

    QByteArray readUntil(const QByteArray &ending, int timeoutMs = 3000)
    {
        return read(timeoutMs, [&ending](const QByteArray &bytes) { return bytes.endsWith(ending); });
    }

    QByteArray readCount(qsizetype count, int timeoutMs = 3000)
    {
        return read(timeoutMs, [count](const QByteArray &bytes) { return bytes.size() >= count; });
    }

    QByteArray command(const QByteArray &text)
    {
        send(text + "\r\n");
        return readReply();
    }

    // Reads until `done` says the bytes so far are enough, or the time is up.
    template<typename Done>
    QByteArray read(int timeoutMs, Done done)
    {
        QByteArray bytes;
        m_pieces.clear();
        QElapsedTimer timer;
        timer.start();
        while (!done(bytes) && timer.elapsed() < timeoutMs) {
            pollfd waiting {m_fd, POLLIN, 0};
            if (poll(&waiting, 1, int(qMax<qint64>(1, timeoutMs - timer.elapsed()))) <= 0)
                continue;
            char buffer[8192];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.append(buffer, n);
            m_pieces.append(QByteArray(buffer, n));
        }
        return bytes;
    }

    // The pieces single reads returned during the last read, as a serial
    // port's receive notifications would bring them.
    const QByteArrayList &pieces() const { return m_pieces; }

private:
    int m_fd = -1;
    QByteArrayList m_pieces;
};

// A simulator started with `arguments`, and the port open to it with echo off.
inline bool startFresh(Simulator &simulator, Port &port, const QStringList &arguments = {"--model", "8"},
                       bool paced = false)
{
    if (!simulator.start(arguments, paced) || !port.open(simulator.device()))
        return false;
    return port.command("ATE0").endsWith("\r\nOK\r\n");
}

} // namespace gatesim
