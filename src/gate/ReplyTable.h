#pragma once

#include "engine/ReplyHandler.h"

class AtEngine;
class EventReadBack;
class GateWriteChain;
class ParameterRead;
class PhoneBookTransfer;
class SmsTransfer;

// The one table that tells what a reply line is: tried in order, the first
// test that holds decides, by the line's content and not by the command that
// caused it. It joins the engine's status chain and the subsystems'
// operations, and paces them on "OK" and "ERROR".
class ReplyTable : public ReplyHandler
{
public:
    ReplyTable(AtEngine &engine, GateWriteChain &gateWrite, ParameterRead &parameterRead,
               PhoneBookTransfer &phoneBook, SmsTransfer &sms, EventReadBack &events);

    void lineReceived(const QByteArray &line) override;
    void promptReceived() override;

private:
    void ok();
    void error();
    // The monitor listing orders the rest of a parameter read, not the
    // read-back that ends a write.
    bool parameterReadRunning() const;

    AtEngine &m_engine;
    GateWriteChain &m_gateWrite;
    ParameterRead &m_parameterRead;
    PhoneBookTransfer &m_phoneBook;
    SmsTransfer &m_sms;
    EventReadBack &m_events;
};
