/*
 * Runs the built program as a separate process from a private temporary folder. The constructor
 * copies the executable into that folder and records in ready() whether the copy worked.
 * writeSettings puts the settings file beside the copy. run starts the copy with "--batch" first,
 * then the given arguments, and keeps its standard output lines and error text for output() and
 * errors().
 */
#include "support/BatchCommand.h"

#include <QDir>
#include <QFile>
#include <QProcess>

BatchCommand::BatchCommand(const QString &buildDir)
{
    // An empty buildDir falls back to the KORDEL_BUILD_DIR environment variable.
    const QString dir = buildDir.isEmpty() ? qEnvironmentVariable("KORDEL_BUILD_DIR") : buildDir;
    const QString built = QDir(dir).filePath(QStringLiteral("src/KordelSet"));
    m_program = m_dir.filePath(QStringLiteral("KordelSet"));
    // Ready only when the temporary folder exists and the copy succeeded. Otherwise m_program
    // names a file that was never written.
    m_ready = m_dir.isValid() && QFile::copy(built, m_program);
}

void BatchCommand::writeSettings(const QByteArray &text)
{
    QFile file(m_dir.filePath(QStringLiteral("KordelSet.ini")));
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

int BatchCommand::run(const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    // The environment starts empty. Only HOME, set to the temporary folder, and the caller's PATH
    // are passed on.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), m_dir.path());
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_dir.path());
    process.start(m_program, QStringList{QStringLiteral("--batch")} + arguments);
    const bool ended = process.waitForFinished(timeoutMs);
    // Output is read before the timeout is checked, so a program that hangs still leaves what it
    // printed. Empty lines are dropped.
    m_output = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    m_errors = QString::fromUtf8(process.readAllStandardError());
    // A timed-out process is killed and given up to three seconds to end before -1 is returned.
    if (!ended) {
        process.kill();
        process.waitForFinished(3000);
        return -1;
    }
    // A crash also gives -1, the same as a timeout.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
