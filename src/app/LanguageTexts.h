#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The translatable texts the program keeps in memory rather than in a control.
// They start with their built-in English texts; the language table replaces
// them at start-up.
struct LanguageTexts
{
    // Keys of the message texts, as they appear in the settings file's
    // section "Messages". A text may hold %1, %2, ...: the file names, numbers
    // or reasons the program fills in. A text is one line of that file.
    static inline const QString IncorrectNumber = QStringLiteral("Incorrect number");
    static inline const QString IncorrectName = QStringLiteral("Incorrect name");
    static inline const QString TooLongName = QStringLiteral("Too long name");
    static inline const QString Communication = QStringLiteral("Communication");
    static inline const QString IncorrectPassword = QStringLiteral("Incorrect password");
    // %1 what was running (one of the four texts below), %2 its step.
    static inline const QString GateSilent = QStringLiteral("Gate silent");
    static inline const QString WritingGateSettings = QStringLiteral("Writing gate settings");
    static inline const QString WritingPhoneBook = QStringLiteral("Writing phone book");
    static inline const QString SavingSms = QStringLiteral("Saving SMS");
    static inline const QString DeletingSms = QStringLiteral("Deleting SMS");
    // %1 the SIM position, %2 how often it was tried.
    static inline const QString PhoneBookPositionRefused = QStringLiteral("Phone book position refused");
    // %1 the message index.
    static inline const QString SmsIndexRefused = QStringLiteral("SMS index refused");
    // %1 the SMS slot.
    static inline const QString SmsSlotRefused = QStringLiteral("SMS slot refused");
    // %1 the SMS slot, %2 what it holds that cannot be sent.
    static inline const QString SmsSlotUnsendable = QStringLiteral("SMS slot not sendable");
    // %1 the file, %2 its folder, %3 the system's reason.
    static inline const QString StartupFileNotWritten = QStringLiteral("Start-up file not written");
    // %1 the file, %2 why.
    static inline const QString TesterFileUnusable = QStringLiteral("Tester file unusable");
    // %1 the text.
    static inline const QString NotAnInteger = QStringLiteral("Not an integer");
    static inline const QString NotABoolean = QStringLiteral("Not a boolean");
    // %1 the file, %2 the system's reason.
    static inline const QString CannotOpenFile = QStringLiteral("Cannot open file");
    static inline const QString CannotReadFile = QStringLiteral("Cannot read file");
    static inline const QString CannotWriteFile = QStringLiteral("Cannot write file");
    // %1 the echo profile.
    static inline const QString EchoProfileNotNumbers = QStringLiteral("Echo profile not numbers");
    // %1 the port, %2 the system's reason.
    static inline const QString PortLost = QStringLiteral("Port lost");
    // A batch run's gate answered, but its settings never came whole.
    static inline const QString GateNotRead = QStringLiteral("Gate not read");
    // %1 the port, %2 its device.
    static inline const QString PortMissing = QStringLiteral("Port missing");
    // Below the system's reason when a port is refused.
    static inline const QString PortRefused = QStringLiteral("Port refused");
    // %1 what could not go to the gate, and why.
    static inline const QString NotSendable = QStringLiteral("Not sendable");

    struct MessageDefault
    {
        QString key;
        QString text;
    };

    // Every message in the order of the settings file, with its English text.
    static const QList<MessageDefault> &messageDefaults()
    {
        static const QList<MessageDefault> defaults = {
            {IncorrectNumber, IncorrectNumber},
            {IncorrectName, IncorrectName},
            {TooLongName, TooLongName},
            {Communication, QStringLiteral("No communication, change com?")},
            {IncorrectPassword, IncorrectPassword},
            {GateSilent, QStringLiteral("The gate stopped answering while %1 (step %2). "
                                        "The operation was stopped and is not complete.")},
            {WritingGateSettings, QStringLiteral("writing the gate settings")},
            {WritingPhoneBook, QStringLiteral("writing the phone book")},
            {SavingSms, QStringLiteral("saving the SMS texts")},
            {DeletingSms, QStringLiteral("deleting the SMS texts")},
            {PhoneBookPositionRefused, QStringLiteral("The SIM refused phone book position %1 %2 times. The phone "
                                                      "book write was stopped; positions from %1 on were not written.")},
            {SmsIndexRefused, QStringLiteral("The SIM refused to delete the stored message %1, so the SMS save "
                                             "stopped before anything was written. The texts are kept on the page.")},
            {SmsSlotRefused, QStringLiteral("The module refused to store SMS slot %1. Slots %1 to 6 were not "
                                            "written; their texts are kept on the page.")},
            {SmsSlotUnsendable, QStringLiteral("SMS slot %1 holds %2, which cannot be sent to the module. Slots %1 "
                                               "to 6 were not written; their texts are kept on the page.")},
            {StartupFileNotWritten, QStringLiteral("Cannot write the start-up file %1 in %2. %3")},
            {TesterFileUnusable, QStringLiteral("Tester mode stopped: the tester file %1 cannot be used (%2). "
                                                "Nothing was written to the gate.")},
            {NotAnInteger, QStringLiteral("'%1' is not a valid integer value")},
            {NotABoolean, QStringLiteral("'%1' is not a valid boolean value")},
            {CannotOpenFile, QStringLiteral("Cannot open file \"%1\". %2")},
            {CannotReadFile, QStringLiteral("Cannot read file \"%1\". %2")},
            {CannotWriteFile, QStringLiteral("Cannot write file \"%1\". %2")},
            {EchoProfileNotNumbers, QStringLiteral("The echo profile PSET=%1 in the settings file is not a list of "
                                                   "numbers separated by commas; nothing was sent.")},
            {PortLost, QStringLiteral("The serial port %1 was lost (%2). "
                                      "Kordel Set opens it again as soon as the device is back.")},
            {GateNotRead, QStringLiteral("The gate answers, but its settings could not be read: its PARAM entries "
                                         "did not all come.")},
            {PortMissing, QStringLiteral("There is no port %1: the device %2 is not there.")},
            {PortRefused, QStringLiteral("The port is refused. Usually either your user is not in the group that "
                                         "owns serial ports (\"dialout\": sudo usermod -aG dialout $USER, then log "
                                         "in again), or another program holds the port (a terminal program, or a "
                                         "modem manager probing new devices).")},
            {NotSendable, QStringLiteral("Not everything was written to the gate: %1. A character there would "
                                         "end the module's command; correct it and save again.")},
        };
        return defaults;
    }

    // Names the language of the table; shown in the status bar.
    QString languageName = QStringLiteral("Eng");
    // Put in front of the board voltage reading.
    QString voltageLabelPrefix = QStringLiteral("Voltage on board");
    // Message box texts by key.
    QMap<QString, QString> messages = builtInMessages();

    // The text of a message; an unknown key is its own text.
    QString message(const QString &key) const { return messages.value(key, key); }

private:
    static QMap<QString, QString> builtInMessages()
    {
        QMap<QString, QString> texts;
        for (const MessageDefault &message : messageDefaults())
            texts.insert(message.key, message.text);
        return texts;
    }
};
