#pragma once

#include "EventMonitorStore.h"
#include "PhoneBookStore.h"
#include "SmsStore.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// A packet data context as "AT+CGDCONT" sets and lists it.
struct PdpContext {
    int cid = 1;
    QByteArray type = "IP";
    QByteArray apn;
};

// Everything that makes one simulated gate: the module's identity, the
// network it sees, and the starting content of its SIM (phone book with the
// gate's PARAM entries, message storage) and of its event monitors.
struct ModemProfile {
    QString name;
    // Gate model digit; PARAM1 must begin with it.
    int model = 8;

    QByteArray manufacturer = "Telit";
    QByteArray moduleModel = "GL865-DUAL";
    QByteArray firmware = "10.00.146";
    QByteArray imei = "356000000000000";
    bool echo = true;
    int baudRate = 19200;
    // Time from the end of a command line to the first byte of its reply.
    int latencyMs = 20;
    // What the module does with a command line that arrives while it is
    // still answering the one before: "queue" (answer it after), "error"
    // (answer "ERROR" instead) or "drop" (ignore it).
    QByteArray whenBusy = "queue";
    // What the module sends once it has started again after a restart.
    QList<QByteArray> startupLines;

    QByteArray operatorName = "SIM OPERATOR";
    int signal = 22;      // 0..31, or 99 for "not known"
    QByteArray smsCentre = "+420603052000";
    QByteArray imsi = "230010000000000";   // the SIM's subscriber identity
    int adc = 1234;       // what "AT#ADC=1,2" reports

    int simSize = 250;
    int numberLength = 40;
    int textLength = 16;
    // PARAM1 first. PARAM k sits at position simSize - k + 1.
    QList<QByteArray> params;
    // Ordinary phone book rows by position.
    QMap<int, PhoneBookEntry> entries;
    // How "AT+CPBW" must give the number: "quoted" or "unquoted"; empty for
    // the way of the model (quoted on model 7 only).
    QByteArray numberQuoting;
    // The wildcard the SIM stores, "*" or "@"; empty for the way of the
    // gate: "@" on a model 8 whose PARAM1 character 3 is above "4".
    QByteArray wildcard;

    int smsCapacity = 30;
    bool smsTextMode = true;
    QMap<int, SmsMessage> messages;

    bool eventsSupported = true;
    bool eventsEnabled = true;
    QList<EventMonitor> monitors;

    QList<PdpContext> contexts;

    static QList<int> models() { return {3, 6, 7, 8, 9}; }
    // The built-in profile of a gate model (the sample files under profiles/).
    static std::optional<ModemProfile> builtin(int model, QString *error);
    // A profile file: fields it leaves out come from the built-in profile of
    // its "model" (or of the model digit of its first PARAM entry).
    static std::optional<ModemProfile> fromJson(const QByteArray &json, QString *error);
    static std::optional<ModemProfile> fromFile(const QString &path, QString *error);

    // Where PARAM k of this profile sits in the SIM phone book.
    int paramPosition(int k) const { return simSize - k + 1; }
    // The phone book's number rules, with the model's defaults filled in.
    bool quotesNumbers() const;
    char simWildcard() const;
};
