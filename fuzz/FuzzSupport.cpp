#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace FuzzSupport {

namespace {

void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
    std::abort();
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

void initialize(int *argc, char ***argv)
{
    qInstallMessageHandler(quietHandler);
    // The application lives for the whole run, as libFuzzer's process does.
    static auto *application = new QCoreApplication(*argc, *argv);
    Q_UNUSED(application);
    if (!folder().isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder for the inputs\n");
        std::abort();
    }
}

QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString inputFile(const QByteArray &bytes, const QString &name)
{
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write the input to %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

void finding(const char *target, const QString &what)
{
    std::fprintf(stderr, "\n==== FINDING in %s: %s\n\n", target, qPrintable(what));
    std::fflush(stderr);
    std::abort();
}

} // namespace FuzzSupport
