/*
 * Starts a quiet Qt Core application, keeps each run's input bytes, writes inputs to a temporary
 * folder for readers that take paths, and reports findings. initialize must run first: it installs
 * the message handler, creates the application and checks the folder. input stores the bytes that
 * finding later hashes and saves. broken ends the process on any failure of the harness itself.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace FuzzSupport {

namespace {

// Messages other than fatal ones are dropped; a fatal one is printed and aborts, so libFuzzer
// keeps the input.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
    std::abort();
}

QByteArray &currentInput()
{
    // A function-local static, so the bytes outlive the call that set them and finding can read
    // them.
    static QByteArray bytes;
    return bytes;
}

// In memory where the system has a place for it: the readers write their
// files safely (synced to the disk), which would slow every run down.
QTemporaryDir &folder()
{
    // The folder is made once, on first use, in /dev/shm when that exists and in the system's
    // temporary folder otherwise.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/kordel-fuzz-XXXXXX")
                                                                        : QDir::tempPath() + QStringLiteral("/kordel-fuzz-XXXXXX"));
    return dir;
}

} // namespace

void initialize(int *argc, char ***argv)
{
    qInstallMessageHandler(quietHandler);
    // The application lives for the whole run, as libFuzzer's process does.
    static auto *application = new QCoreApplication(*argc, *argv);
    Q_UNUSED(application);
    if (!folder().isValid())
        broken(QStringLiteral("no temporary folder for the inputs"));
}

QByteArray input(const uint8_t *data, size_t size)
{
    // Overwritten on every run, so a finding hashes and saves the input of the run that raised it.
    currentInput() = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    return currentInput();
}

QString inputFile(const QByteArray &bytes, const QString &name)
{
    const QString path = folder().filePath(name);
    QFile file(path);
    // Truncate drops the tail that a longer earlier input left in the same file; a short write
    // also counts as a failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        broken(QStringLiteral("cannot write the input to ") + path);
    return path;
}

void finding(const char *target, const QString &kind, const QString &details)
{
    static const bool reportOnly = qEnvironmentVariableIntValue("KORDEL_FUZZ_REPORT_ONLY") != 0;
    static const QString onlyKind = qEnvironmentVariable("KORDEL_FUZZ_KIND");
    // The kind filter matches substrings: with KORDEL_FUZZ_KIND=settle, the kind "a box rule does
    // not settle" still counts.
    if (!onlyKind.isEmpty() && !kind.contains(onlyKind))
        return;
    if (!reportOnly) {
        std::fprintf(stderr, "\n==== FINDING in %s: %s: %s\n\n", target, qPrintable(kind), qPrintable(details));
        std::fflush(stderr);
        std::abort();
    }
    // Only report-only mode gets this far; each kind is saved once per process, whatever input
    // raises it again.
    static QSet<QString> seen;
    if (seen.contains(kind))
        return;
    seen.insert(kind);
    // For example finding-engine-<40 hex digits>; the same input always gives the same name, so it
    // overwrites its own file.
    const QString name = QStringLiteral("finding-%1-%2")
                             .arg(QString::fromLatin1(target),
                                  QString::fromLatin1(QCryptographicHash::hash(currentInput(), QCryptographicHash::Sha1).toHex()));
    const QDir dir(qEnvironmentVariable("KORDEL_FUZZ_REPORT_DIR", QStringLiteral(".")));
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(currentInput()) != currentInput().size())
        broken(QStringLiteral("cannot save the input to ") + path);
    // One line per kind and process, for the scripts to count the kinds.
    QFile list(dir.filePath(QStringLiteral("findings.txt")));
    // If the list cannot be opened, it is skipped, while the input file must be written.
    if (list.open(QIODevice::WriteOnly | QIODevice::Append))
        list.write((kind + QLatin1Char('\t') + name + QLatin1Char('\n')).toUtf8());
    std::fprintf(stderr, "==== FINDING in %s (reported only, input in %s): %s: %s\n", target, qPrintable(path),
                 qPrintable(kind), qPrintable(details));
}

void broken(const QString &what)
{
    std::fprintf(stderr, "fuzzing cannot go on: %s\n", qPrintable(what));
    std::abort();
}

} // namespace FuzzSupport
