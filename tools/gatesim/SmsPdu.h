#pragma once

#include "SmsStore.h"

#include <QByteArray>

// A stored message as the module lists it in PDU mode (AT+CMGF=0): the
// service centre address, then the message as it travels (3GPP TS 23.040):
// an SMS-DELIVER for a received message, an SMS-SUBMIT for one written to be
// sent. Text in the GSM 7-bit default alphabet when every character has a
// place there, else in UCS-2.
struct SmsPdu {
    QByteArray hex;      // upper-case hex digits, service centre first
    int length = 0;      // octets after the service centre address, as +CMGL gives it

    // `smsCentre` goes before a received message; a stored one leaves the
    // centre to the module's default (a zero length).
    static SmsPdu encode(const SmsMessage &message, const QByteArray &smsCentre);
};
