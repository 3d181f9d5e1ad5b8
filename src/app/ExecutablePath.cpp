#include "app/ExecutablePath.h"

#include <QFileInfo>
#include <QStandardPaths>

QString invokedExecutablePath(const QString &argv0, const QString &resolvedPath)
{
    QString candidate = argv0;
    if (!candidate.contains(QLatin1Char('/')))
        candidate = QStandardPaths::findExecutable(candidate);
    if (candidate.isEmpty())
        return resolvedPath;
    const QFileInfo invoked(candidate);
    // The first argument is the caller's choice; trust it only when it leads
    // to the same program.
    if (!invoked.exists() || invoked.canonicalFilePath() != QFileInfo(resolvedPath).canonicalFilePath())
        return resolvedPath;
    return invoked.absoluteFilePath();
}
