// kordel-bench-memo: the Monitor memo over a long day. A million reply
// lines go into a memo that keeps the newest 10,000 (the default of
// `[Form] MonitorLines`); the memory the program holds is printed as the
// lines arrive, and stays flat once the memo is full.
#include "window/MemoLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>

#include <cstdio>

namespace {

// Resident memory in MiB, from /proc.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.value(1).toDouble() * 4096.0 / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int total = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    QPlainTextEdit memo;
    memo.setMaximumBlockCount(10000);
    memo.setReadOnly(true);
    QElapsedTimer timer;
    timer.start();
    std::printf("%10s %12s %10s\n", "lines", "memory MiB", "held");
    for (int i = 1; i <= total; ++i) {
        MemoLog::appendLine(&memo, QStringLiteral("+CSQ: %1,99").arg(i % 32));
        if (i == 10000 || i == 100000 || i % 250000 == 0 || i == total)
            std::printf("%10d %12.1f %10d\n", i, residentMiB(), memo.document()->blockCount());
    }
    std::printf("%.1f us a line\n", double(timer.nsecsElapsed()) / 1000.0 / total);
    return 0;
}
