#pragma once

#include "AtReply.h"
#include "EventMonitorStore.h"
#include "ModemProfile.h"
#include "PhoneBookStore.h"
#include "SmsStore.h"

#include <QByteArray>
#include <QMap>

// What the module remembers while it runs: its settings, the SIM's phone
// book and message storage, its event monitors and packet data contexts.
// Commands read and change it; it starts from a profile.
struct ModemState {
    explicit ModemState(const ModemProfile &profile);

    // After a restart: the settings as the profile starts them, but with
    // echo on; the SIM, the event monitors and stored settings stay.
    void restart();

    ModemProfile profile;   // fixed facts: identity, network, signal

    bool echo = true;
    ReplyFormat format;
    int baudRate = 19200;
    QByteArray charset = "IRA";    // AT+CSCS
    int functionality = 1;         // AT+CFUN: 1 full, 0 minimum, 4 radio off

    PhoneBookStore phoneBook;
    QByteArray phoneBookStorage = "SM";

    SmsStore sms;
    bool smsTextMode = true;
    QByteArray smsCentre;

    EventMonitorStore events;
    QMap<int, PdpContext> contexts;

    int audioProfile = 0;          // AT#PSEL
    QByteArray audioSettings;      // AT#PSET, per the last write
};
