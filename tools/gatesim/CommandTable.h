#pragma once

#include "AtCommand.h"
#include "AtReply.h"
#include "ModemState.h"

#include <QByteArray>
#include <QHash>

#include <functional>

// Command handlers by command name ("+CSQ", "E", "#EVMONI"). Each area of
// the module adds its own.
using CommandHandler = std::function<AtReply(ModemState &, const AtCommand &)>;
using CommandTable = QHash<QByteArray, CommandHandler>;

void addBasicCommands(CommandTable &table);        // AT, E, V, H, Z, I, &V, +CMEE, +IPR, identity
void addNetworkCommands(CommandTable &table);      // +CSQ, +COPS, +CREG, +CPIN, +CGDCONT, cell monitors
void addServiceCommands(CommandTable &table);      // #ADC, #PSEL, #PSET, #PSAV
void addPhoneBookCommands(CommandTable &table);    // +CPBS, +CPBR, +CPBW
void addSmsCommands(CommandTable &table);          // +CMGF, +CSCA, +CPMS, +CMGW, +CMGL, +CMGR, +CMGD
void addEventMonitorCommands(CommandTable &table); // #ENAEVMONI, #EVMONI

// Small helpers shared by the handlers.
namespace at {

inline QByteArray quoted(const QByteArray &text) { return '"' + text + '"'; }

// The argument when it is exactly one unquoted whole number.
inline std::optional<int> singleNumber(const QByteArray &argument)
{
    const QList<AtField> fields = splitArguments(argument);
    return fields.size() == 1 ? fields.first().toInt() : std::nullopt;
}

// A read-only value: "<name>: <value>" for "?", nothing for "=?".
inline AtReply readOnly(const AtCommand &command, const QByteArray &value)
{
    if (command.kind == AtCommand::Kind::Read)
        return AtReply::ok({command.name + ": " + value});
    return command.kind == AtCommand::Kind::Test ? AtReply::ok() : AtReply::error();
}

// A setting of one whole number from `lowest` to `highest`: "=<n>" sets it,
// "?" shows it, "=?" shows the range.
inline AtReply numberSetting(const AtCommand &command, int &target, int lowest, int highest)
{
    switch (command.kind) {
    case AtCommand::Kind::Read:
        return AtReply::ok({command.name + ": " + QByteArray::number(target)});
    case AtCommand::Kind::Test:
        return AtReply::ok({command.name + ": (" + QByteArray::number(lowest) + "-"
                            + QByteArray::number(highest) + ")"});
    case AtCommand::Kind::Set: {
        const std::optional<int> value = singleNumber(command.argument);
        if (!value || *value < lowest || *value > highest)
            return AtReply::error();
        target = *value;
        return AtReply::ok();
    }
    case AtCommand::Kind::Action:
        break;
    }
    return AtReply::error();
}

// An on/off setting shown and set as 0 or 1.
inline AtReply flagSetting(const AtCommand &command, bool &target)
{
    int value = target ? 1 : 0;
    const AtReply reply = numberSetting(command, value, 0, 1);
    target = value == 1;
    return reply;
}

} // namespace at
