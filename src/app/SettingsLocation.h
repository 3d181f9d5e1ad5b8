#pragma once

#include <QString>

// The settings file sits beside the executable: same folder, same base name,
// extension ".ini" ("/opt/kordel/KordelSet" -> "/opt/kordel/KordelSet.ini").
QString settingsFilePath(const QString &executablePath);

// settingsFilePath() when the program may write there; for an installed
// program in a read-only folder, "<basename>.ini" in the folder "KordelSet"
// of the user's configuration folder ($XDG_CONFIG_HOME, default ~/.config).
QString chooseSettingsFilePath(const QString &executablePath);
