// What the module sees of the network: radio on or off, signal, operator,
// registration, SIM state and identity, packet data contexts and the serving
// cell reports.
#include "CommandTable.h"

namespace {

// Registered only with the radio on and an operator in the profile.
bool isRegistered(const ModemState &state)
{
    // With CFUN 0 or 4, or with an empty operator name, +COPS reports no operator and +CREG
    // reports status 2.
    return state.functionality == 1 && !state.profile.operatorName.isEmpty();
}

// "+CFUN=<fun>[,<rst>]": 1 full, 0 minimum, 4 radio off; a reset (rst 1)
// is not simulated and simply accepted.
AtReply functionality(ModemState &state, const AtCommand &command)
{
    switch (command.kind) {
    case AtCommand::Kind::Read:
        return AtReply::ok({"+CFUN: " + QByteArray::number(state.functionality)});
    case AtCommand::Kind::Test:
        return AtReply::ok({"+CFUN: (0,1,4),(0,1)"});
    case AtCommand::Kind::Set: {
        const QList<AtField> fields = splitArguments(command.argument);
        // fun must parse and be 0, 1 or 4; rst is 0 when absent and may be 0 or 1; more than two
        // fields fail. For example, "+CFUN=4" sets 4, "+CFUN=1,1" sets 1 and "+CFUN=2" gives CME
        // error 4.
        const std::optional<int> fun = fields.isEmpty() ? std::nullopt : fields.first().toInt();
        const std::optional<int> reset = fields.size() == 2 ? fields.at(1).toInt() : std::optional<int>(0);
        if (fields.size() > 2 || !fun || (*fun != 0 && *fun != 1 && *fun != 4) || !reset || *reset < 0 || *reset > 1)
            return AtReply::equipmentError(4);
        // Only functionality changes; +CSQ, +COPS and +CREG read it to show the radio state.
        state.functionality = *fun;
        return AtReply::ok();
    }
    case AtCommand::Kind::Action:
        break;
    }
    return AtReply::error();
}

// Received level in dBm for a "+CSQ" level (0 = -113 dBm, 2 dB per step).
int levelDbm(const ModemState &state)
{
    // 99 ("not known") is treated as level 0 here: signal 22 gives -113 + 44 = -69 dBm, and 99
    // gives -113.
    const int signal = state.profile.signal == 99 ? 0 : state.profile.signal;
    return -113 + 2 * signal;
}

AtReply pdpContexts(ModemState &state, const AtCommand &command)
{
    switch (command.kind) {
    case AtCommand::Kind::Read: {
        QList<QByteArray> lines;
        // Contexts are listed in cid order, since they are kept in a map keyed by cid.
        for (const PdpContext &context : std::as_const(state.contexts)) {
            lines << "+CGDCONT: " + QByteArray::number(context.cid) + "," + at::quoted(context.type) + ","
                    + at::quoted(context.apn) + ",\"\",0,0";
        }
        return AtReply::ok(lines);
    }
    case AtCommand::Kind::Test:
        return AtReply::ok({"+CGDCONT: (1-5),\"IP\",,,(0-2),(0-4)",
                            "+CGDCONT: (1-5),\"IPV6\",,,(0-2),(0-4)",
                            "+CGDCONT: (1-5),\"IPV4V6\",,,(0-2),(0-4)"});
    case AtCommand::Kind::Set: {
        const QList<AtField> fields = splitArguments(command.argument);
        const std::optional<int> cid = fields.isEmpty() ? std::nullopt : fields.first().toInt();
        // Only cids 1 to 5 are accepted, as the test reply advertises.
        if (!cid || *cid < 1 || *cid > 5)
            return AtReply::error();
        // A bare "+CGDCONT=<cid>" deletes that context; deleting a cid that is not defined still
        // answers OK.
        if (fields.size() == 1) {
            state.contexts.remove(*cid);
            return AtReply::ok();
        }
        // The type is upper-cased before the check, so "ip" is stored as "IP"; the APN is taken as
        // given and is empty when left out. A Set replaces any context with the same cid.
        PdpContext context{*cid, fields.at(1).text.toUpper(), {}};
        if (!QByteArrayList{"IP", "IPV6", "IPV4V6", "PPP"}.contains(context.type))
            return AtReply::error();
        if (fields.size() > 2)
            context.apn = fields.at(2).text;
        state.contexts.insert(*cid, context);
        return AtReply::ok();
    }
    case AtCommand::Kind::Action:
        break;
    }
    return AtReply::error();
}

// The serving cell in the style of the Telit "#MONI" report.
QByteArray telitCellReport(const ModemState &state)
{
    // Only the operator name and the power follow the state; the cell figures are fixed.
    return "#MONI: " + state.profile.operatorName + " BSIC:41 RxQual:0 LAC:7D0A Id:1A2B ARFCN:54 PWR:"
        + QByteArray::number(levelDbm(state)) + "dbm TA:1";
}

// Serving and neighbour cells in the style of the "^SMONP" report.
QList<QByteArray> neighbourReport(const ModemState &state)
{
    const QByteArray dbm = QByteArray::number(levelDbm(state));
    // The serving row carries the profile's raw signal level, even 99, with its dBm; the two
    // neighbour rows are fixed.
    return {"2G:",
            "54," + QByteArray::number(state.profile.signal) + "," + dbm + ",230,01,32,32,7D0A,1A2B",
            "61,18,-77,230,01,22,22,7D0A,1A2C",
            "705,11,-91,230,01,8,8,7D0B,2B01"};
}

// The serving cell in the style of the "^MONI" report (header and values).
QList<QByteArray> servingCellReport(const ModemState &state)
{
    // Values are padded to sit under the header columns: signal 22 gives "22 " and -69 dBm gives
    // "-69  ".
    return {"chann rs  dBm   MCC  MNC  BCCH C1  C2  LAC  cell",
            "54    " + QByteArray::number(state.profile.signal).leftJustified(3, ' ') + " "
                + QByteArray::number(levelDbm(state)).leftJustified(5, ' ')
                + " 230  01   54   32  32  7D0A 1A2B"};
}

} // namespace

void addNetworkCommands(CommandTable &table)
{
    table.insert("+CFUN", functionality);
    table.insert("+CSQ", [](ModemState &state, const AtCommand &command) {
        if (command.kind == AtCommand::Kind::Test)
            return AtReply::ok({"+CSQ: (0-31,99),(0-7,99)"});
        if (command.kind != AtCommand::Kind::Action)
            return AtReply::error();
        // Unless the radio is fully on, the level is reported as 99, not known.
        const int signal = state.functionality == 1 ? state.profile.signal : 99;
        return AtReply::ok({"+CSQ: " + QByteArray::number(signal) + ",99"});
    });
    table.insert("+COPS", [](ModemState &state, const AtCommand &command) {
        switch (command.kind) {
        case AtCommand::Kind::Read:
            if (!isRegistered(state))
                return AtReply::ok({"+COPS: 0"});
            return AtReply::ok({"+COPS: 0,0," + at::quoted(state.profile.operatorName)});
        case AtCommand::Kind::Test:
            return AtReply::ok({"+COPS: (2," + at::quoted(state.profile.operatorName) + ",\"\",\"23001\"),,(0-4),(0-2)"});
        case AtCommand::Kind::Set:
            // Operator selection is accepted and has no effect.
            return AtReply::ok();
        case AtCommand::Kind::Action:
            break;
        }
        return AtReply::error();
    });
    table.insert("+CREG", [](ModemState &state, const AtCommand &command) {
        switch (command.kind) {
        case AtCommand::Kind::Read:
            // Status 1 means registered on the home network, 2 means searching.
            return AtReply::ok({QByteArray("+CREG: 0,") + (isRegistered(state) ? "1" : "2")});
        case AtCommand::Kind::Test:
            return AtReply::ok({"+CREG: (0-2)"});
        case AtCommand::Kind::Set:
            return AtReply::ok();
        case AtCommand::Kind::Action:
            break;
        }
        return AtReply::error();
    });
    table.insert("+CPIN", [](ModemState &, const AtCommand &command) {
        return at::readOnly(command, "READY");
    });
    table.insert("+CIMI", [](ModemState &state, const AtCommand &command) {
        // The test form answers a bare OK; the read and set forms are errors.
        if (command.kind == AtCommand::Kind::Test)
            return AtReply::ok();
        if (command.kind != AtCommand::Kind::Action)
            return AtReply::error();
        return AtReply::ok({state.profile.imsi});
    });
    table.insert("+CGDCONT", pdpContexts);

    table.insert("#MONI", [](ModemState &state, const AtCommand &command) {
        switch (command.kind) {
        case AtCommand::Kind::Action:
            return AtReply::ok({telitCellReport(state)});
        case AtCommand::Kind::Test:
            return AtReply::ok({"#MONI: (0-7)"});
        case AtCommand::Kind::Set:
            // A set form is accepted but changes nothing.
            return AtReply::ok();
        case AtCommand::Kind::Read:
            break;
        }
        return AtReply::error();
    });
    table.insert("^SMONP", [](ModemState &state, const AtCommand &command) {
        if (command.kind != AtCommand::Kind::Action)
            return command.kind == AtCommand::Kind::Test ? AtReply::ok() : AtReply::error();
        return AtReply::ok(neighbourReport(state));
    });
    // "^MONI=<period>" asks for a report every period seconds; the simulator
    // gives the report once, the same as the plain "^MONI".
    table.insert("^MONI", [](ModemState &state, const AtCommand &command) {
        if (command.kind == AtCommand::Kind::Test)
            return AtReply::ok({"^MONI: (1-254)"});
        if (command.kind == AtCommand::Kind::Read)
            return AtReply::error();
        return AtReply::ok(servingCellReport(state));
    });
}
