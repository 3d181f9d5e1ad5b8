#pragma once

#include "engine/Clock.h"
#include "link/QtSerialLink.h"

#include <QProcess>
#include <QTemporaryDir>

// The gate simulator (build/tools/kordel-gatesim) as a child process, its
// device reached through a link in a temporary folder.
class SimulatedGate
{
public:
    // In `buildDir`, or in $KORDEL_BUILD_DIR when empty.
    explicit SimulatedGate(const QString &buildDir = QString());
    ~SimulatedGate();

    QString binary() const { return m_binary; }
    bool exists() const;
    // Its --help mentions `word` (for flags that newer simulators have).
    bool helpMentions(const QString &word) const;

    // Starts it with these arguments (a profile or model) and waits until
    // the device is there.
    bool start(const QStringList &arguments);
    void stop();
    QString linkPath() const { return m_dir.filePath(QStringLiteral("gate")); }
    QString folder() const { return m_dir.path(); }
    // What it logged so far (its dialogue, when started with --verbose).
    QByteArray log() { return m_process.readAllStandardError(); }

    // Once the tool has let go of the port: one command line (without CR)
    // and the bytes of its answer, up to the final result.
    QByteArray ask(const QByteArray &command, int timeoutMs = 10000);

private:
    QString m_binary;
    QTemporaryDir m_dir;
    QProcess m_process;
};

// The program's clock, adding up the time it was asked to wait and the time
// it slept beyond that.
class TallyClock : public SleepingClock
{
public:
    void wait(int milliseconds) override;
    qint64 waited = 0;
    qint64 waits = 0;
    double oversleptMs = 0;
};

// The serial link, counting the bytes that cross it.
class CountingLink : public QtSerialLink
{
public:
    CountingLink();
    void send(const QByteArray &bytes) override;
    // The sizes of the answers received since the last call. An answer is
    // what comes between one send and the next (the tool waits for each
    // answer before it sends again); the last one runs up to now.
    QList<qint64> takeAnswerSizes();
    // The bytes of the last command sent when nothing has come since.
    qint64 unansweredBytes() const { return m_answerSize == 0 ? m_lastSendSize : 0; }
    qint64 bytesSent = 0;
    qint64 bytesReceived = 0;
    qint64 sends = 0;

private:
    void endAnswer();
    QList<qint64> m_answerSizes;
    qint64 m_answerSize = 0;
    qint64 m_lastSendSize = 0;
};
