/*
 * Builds a simulated module's running state from a profile and resets its settings on restart. The
 * constructor fills the SIM phone book, message storage and packet data contexts from the profile;
 * restart puts back only settings and leaves those stores as they are.
 */
#include "ModemState.h"

ModemState::ModemState(const ModemProfile &p)
    : profile(p),
      echo(p.echo),
      baudRate(p.baudRate),
      phoneBook(p.simSize, p.numberLength, p.textLength),
      sms(p.smsCapacity),
      smsTextMode(p.smsTextMode),
      smsCentre(p.smsCentre),
      events(p.monitors, p.eventsEnabled),
      audioSettings("0,0,-1,2,50,-20,12,6,6,18,0,32")
{
    // PARAM k goes to position simSize - k + 1 with the text "PARAMk", before the ordinary
    // entries, which validate keeps below these positions.
    for (qsizetype i = 0; i < p.params.size(); ++i) {
        const int k = int(i) + 1;
        phoneBook.write(p.paramPosition(k),
                        {p.params.at(i), PhoneBookEntry::typeOf(p.params.at(i)), "PARAM" + QByteArray::number(k)});
    }
    for (auto it = p.entries.constBegin(); it != p.entries.constEnd(); ++it)
        phoneBook.write(it.key(), it.value());
    for (auto it = p.messages.constBegin(); it != p.messages.constEnd(); ++it)
        sms.put(it.key(), it.value());
    for (const PdpContext &context : p.contexts)
        contexts.insert(context.cid, context);
}

void ModemState::restart()
{
    echo = true;
    format = ReplyFormat{};
    charset = "IRA";
    functionality = 1;
    baudRate = profile.baudRate;
    smsTextMode = profile.smsTextMode;
}
