// The module's own settings and identity: echo, result format, reset,
// extended error reports, character set, the serial rate and the
// identification queries.
#include "CommandTable.h"

namespace {

// A basic command that takes "0" or "1" (an empty argument counts as "0").
AtReply basicFlag(const AtCommand &command, bool &target)
{
    // Only the plain form such as "E1" is accepted; Read, Test and Set forms are refused.
    if (command.kind != AtCommand::Kind::Action)
        return AtReply::error();
    // "E" alone acts as "E0". Any other argument, such as "2" or "01", leaves the target unchanged
    // and gives ERROR.
    if (command.argument.isEmpty() || command.argument == "0")
        target = false;
    else if (command.argument == "1")
        target = true;
    else
        return AtReply::error();
    return AtReply::ok();
}

// Answers with one fixed text; "=?" only says OK.
CommandHandler identity(QByteArray ModemProfile::*field)
{
    // A pointer to member lets one factory serve several profile fields. The field is read when
    // the command runs, from the profile held in the state.
    return [field](ModemState &state, const AtCommand &command) {
        if (command.kind == AtCommand::Kind::Test)
            return AtReply::ok();
        if (command.kind != AtCommand::Kind::Action)
            return AtReply::error();
        // The text goes out exactly as stored, with no name in front of it.
        return AtReply::ok({state.profile.*field});
    };
}

void resetSettings(ModemState &state)
{
    // Echo returns to the profile's own setting, not necessarily on. The format returns to verbose
    // with AT+CMEE 0. The baud rate, message format and audio profile are left as they are.
    state.echo = state.profile.echo;
    state.format = ReplyFormat{};
    state.charset = "IRA";
}

// The character sets the module offers. Texts pass through unchanged in
// all of them: the simulated SIM holds plain ASCII.
const QByteArrayList charsets = {"GSM", "IRA", "8859-1"};

AtReply characterSet(ModemState &state, const AtCommand &command)
{
    switch (command.kind) {
    case AtCommand::Kind::Read:
        // For example: +CSCS: "IRA".
        return AtReply::ok({"+CSCS: " + at::quoted(state.charset)});
    case AtCommand::Kind::Test: {
        QByteArrayList quoted;
        for (const QByteArray &charset : charsets)
            quoted << at::quoted(charset);
        return AtReply::ok({"+CSCS: (" + quoted.join(',') + ")"});
    }
    case AtCommand::Kind::Set: {
        const QList<AtField> fields = splitArguments(command.argument);
        // The name must be a single quoted field, matched regardless of case, so "gsm" is stored
        // as "GSM". An unquoted or extra field gives +CME ERROR: 4, or plain ERROR while AT+CMEE
        // is 0.
        if (fields.size() != 1 || !fields.first().quoted || !charsets.contains(fields.first().text.toUpper()))
            return AtReply::equipmentError(4);
        state.charset = fields.first().text.toUpper();
        return AtReply::ok();
    }
    case AtCommand::Kind::Action:
        break;
    }
    // The bare "AT+CSCS" (Action) ends here with a plain ERROR.
    return AtReply::error();
}

// The active settings, one per line, as "AT&V" shows them.
QList<QByteArray> settingsReport(const ModemState &state)
{
    auto row = [](const char *title, const QByteArray &value) {
        // Titles are padded to 24 columns so the colons line up. "S0 REGISTER" has 11 characters
        // and gets 13 blanks.
        return QByteArray(title).leftJustified(24, ' ') + ": " + value;
    };
    // Only the echo, verbose, rate, AT+CMEE, message format and audio profile rows follow the
    // state; all other rows are fixed text.
    return {
        row("COMMAND ECHO", state.echo ? "E1" : "E0"),
        row("RESULT MESSAGES", "Q0"),
        row("VERBOSE MESSAGES", state.format.verbose ? "V1" : "V0"),
        row("EXTENDED MESSAGES", "X1"),
        row("FLOW CONTROL OPTIONS", "&K0"),
        row("DSR (C107) OPTIONS", "&S3"),
        row("DTR (C108) OPTIONS", "&D0"),
        row("DCD (C109) OPTIONS", "&C1"),
        row("RI (C125) OPTIONS", "\\R1"),
        row("POWER SAVING ON DTR", "+CFUN:1"),
        row("DEFAULT PROFILE", "&Y0"),
        row("S0 REGISTER", "S0=000"),
        row("S7 REGISTER", "S7=060"),
        row("S12 REGISTER", "S12=050"),
        row("S25 REGISTER", "S25=005"),
        row("CHARACTER FORMAT", "+ICF:3,4"),
        row("SERIAL PORT SPEED", "+IPR:" + QByteArray::number(state.baudRate)),
        row("EXTENDED ERRORS", "+CMEE:" + QByteArray::number(state.format.extendedErrors)),
        row("MESSAGE FORMAT", "+CMGF:" + QByteArray(state.smsTextMode ? "1" : "0")),
        row("AUDIO PROFILE", "#PSEL:" + QByteArray::number(state.audioProfile)),
    };
}

// Rate 0 is both listed by "=?" and accepted by "=".
const QList<int> baudRates = {0, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

} // namespace

void addBasicCommands(CommandTable &table)
{
    // The empty name is the bare "AT" line.
    table.insert("", [](ModemState &, const AtCommand &) { return AtReply::ok(); });
    table.insert("E", [](ModemState &state, const AtCommand &command) {
        return basicFlag(command, state.echo);
    });
    // execute frames the reply after the handler has run, so the answer to ATV0 is already the
    // numeric "0\r".
    table.insert("V", [](ModemState &state, const AtCommand &command) {
        return basicFlag(command, state.format.verbose);
    });
    table.insert("H", [](ModemState &, const AtCommand &command) {
        // Only "H" and "H0" are accepted.
        const bool valid = command.kind == AtCommand::Kind::Action
            && (command.argument.isEmpty() || command.argument == "0");
        return valid ? AtReply::ok() : AtReply::error();
    });
    // Z and &F share this handler, so both go back to the profile's defaults rather than to any
    // stored settings. &W below answers OK and changes nothing.
    const CommandHandler reset = [](ModemState &state, const AtCommand &command) {
        if (command.kind != AtCommand::Kind::Action)
            return AtReply::error();
        resetSettings(state);
        return AtReply::ok();
    };
    table.insert("Z", reset);
    table.insert("&F", reset);
    table.insert("&W", [](ModemState &, const AtCommand &command) {
        return command.kind == AtCommand::Kind::Action ? AtReply::ok() : AtReply::error();
    });
    table.insert("&V", [](ModemState &state, const AtCommand &command) {
        if (command.kind != AtCommand::Kind::Action)
            return AtReply::error();
        return AtReply::ok(settingsReport(state));
    });
    table.insert("I", [](ModemState &state, const AtCommand &command) {
        if (command.kind != AtCommand::Kind::Action)
            return AtReply::error();
        // "I3" gives the firmware. Every other argument, none included, gives the module model.
        return AtReply::ok({command.argument == "3" ? state.profile.firmware : state.profile.moduleModel});
    });

    table.insert("+CSCS", characterSet);
    // The new value takes effect at once, so the reply to AT+CMEE=1 is already framed with it.
    table.insert("+CMEE", [](ModemState &state, const AtCommand &command) {
        return at::numberSetting(command, state.format.extendedErrors, 0, 2);
    });
    table.insert("+IPR", [](ModemState &state, const AtCommand &command) {
        switch (command.kind) {
        case AtCommand::Kind::Read:
            return AtReply::ok({"+IPR: " + QByteArray::number(state.baudRate)});
        case AtCommand::Kind::Test: {
            QByteArrayList rates;
            for (int rate : baudRates)
                rates << QByteArray::number(rate);
            return AtReply::ok({"+IPR: (" + rates.join(',') + ")"});
        }
        case AtCommand::Kind::Set: {
            // Needs one unquoted number that is in the list: "115200" is accepted, while "14400"
            // and "115200,0" are refused.
            const std::optional<int> rate = at::singleNumber(command.argument);
            if (!rate || !baudRates.contains(*rate))
                return AtReply::error();
            state.baudRate = *rate;
            return AtReply::ok();
        }
        case AtCommand::Kind::Action:
            break;
        }
        return AtReply::error();
    });

    // Each pair of names gets its own handler, and both read the same profile field.
    for (const char *name : {"+GMI", "+CGMI"})
        table.insert(name, identity(&ModemProfile::manufacturer));
    for (const char *name : {"+GMM", "+CGMM"})
        table.insert(name, identity(&ModemProfile::moduleModel));
    for (const char *name : {"+GMR", "+CGMR"})
        table.insert(name, identity(&ModemProfile::firmware));
    for (const char *name : {"+GSN", "+CGSN"})
        table.insert(name, identity(&ModemProfile::imei));
}
