/*
 * Works out the settings file's path: beside the executable when that folder or the existing file
 * there can be written, otherwise in "KordelSet" under the user's configuration folder.
 */
#include "app/SettingsLocation.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString userConfigFolder()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Only an absolute path is valid there; anything else means the default.
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome))
        return configHome;
    return QDir::homePath() + QLatin1String("/.config");
}

} // namespace

QString settingsFilePath(const QString &executablePath)
{
    const QFileInfo executable(executablePath);
    return executable.path() + QLatin1Char('/') + executable.completeBaseName() + QLatin1String(".ini");
}

QString chooseSettingsFilePath(const QString &executablePath)
{
    const QString besideExecutable = settingsFilePath(executablePath);
    const QFileInfo file(besideExecutable);
    // A writable folder lets the file be created; an existing writable file in a read-only folder
    // is also enough.
    if (QFileInfo(file.path()).isWritable() || (file.exists() && file.isWritable()))
        return besideExecutable;
    // "/opt/kordel/KordelSet" in a read-only folder gives "~/.config/KordelSet/KordelSet.ini".
    return userConfigFolder() + QLatin1String("/KordelSet/") + file.fileName();
}
