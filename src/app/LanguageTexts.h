#pragma once

#include <QMap>
#include <QString>

// The translatable texts the program keeps in memory rather than in a control.
// They start with their built-in English texts; the language table replaces
// them at start-up.
struct LanguageTexts
{
    // Keys of the message texts, as they appear in the settings file.
    static inline const QString IncorrectNumber = QStringLiteral("Incorrect number");
    static inline const QString IncorrectName = QStringLiteral("Incorrect name");
    static inline const QString TooLongName = QStringLiteral("Too long name");
    static inline const QString Communication = QStringLiteral("Communication");
    static inline const QString IncorrectPassword = QStringLiteral("Incorrect password");

    // Names the language of the table; shown in the status bar.
    QString languageName = QStringLiteral("Eng");
    // Put in front of the board voltage reading.
    QString voltageLabelPrefix = QStringLiteral("Voltage on board");
    // Message box texts by key.
    QMap<QString, QString> messages = {
        {IncorrectNumber, IncorrectNumber},
        {IncorrectName, IncorrectName},
        {TooLongName, TooLongName},
        {Communication, QStringLiteral("No communication, change com?")},
        {IncorrectPassword, IncorrectPassword},
    };

    // The text of a message; an unknown key is its own text.
    QString message(const QString &key) const { return messages.value(key, key); }
};
