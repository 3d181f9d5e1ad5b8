// Board services of the module: the analogue input that measures the board
// voltage and the audio (echo canceller) profiles.
#include "CommandTable.h"

void addServiceCommands(CommandTable &table)
{
    table.insert("#ADC", [](ModemState &state, const AtCommand &command) {
        // Every valid form reports the same profile value, whatever channel is asked.
        const QByteArray value = "#ADC: " + QByteArray::number(state.profile.adc);
        switch (command.kind) {
        case AtCommand::Kind::Set: {
            const QList<AtField> fields = splitArguments(command.argument);
            const std::optional<int> channel = fields.isEmpty() ? std::nullopt : fields.first().toInt();
            const std::optional<int> mode = fields.size() == 2 ? fields.at(1).toInt() : std::nullopt;
            // mode is set only when exactly two fields are given, so "=1" and "=1,2,3" both fail.
            // The channel must be 1 to 3 and the mode 2.
            if (!channel || *channel < 1 || *channel > 3 || mode != 2)
                return AtReply::error();
            return AtReply::ok({value});
        }
        case AtCommand::Kind::Read:
            return AtReply::ok({value});
        case AtCommand::Kind::Test:
            return AtReply::ok({"#ADC: (1-3),(2)"});
        case AtCommand::Kind::Action:
            break;
        }
        return AtReply::error();
    });
    table.insert("#PSEL", [](ModemState &state, const AtCommand &command) {
        // Bounds 0 and 3 are passed to the number-setting helper.
        return at::numberSetting(command, state.audioProfile, 0, 3);
    });
    table.insert("#PSET", [](ModemState &state, const AtCommand &command) {
        switch (command.kind) {
        case AtCommand::Kind::Read:
            return AtReply::ok({"#PSET: " + state.audioSettings});
        case AtCommand::Kind::Test:
            return AtReply::ok();
        case AtCommand::Kind::Set: {
            const QList<AtField> fields = splitArguments(command.argument);
            // Exactly twelve numeric fields are required. The argument is then stored verbatim,
            // and the read form echoes it after "#PSET: ".
            if (fields.size() != 12)
                return AtReply::error();
            for (const AtField &field : fields) {
                if (!field.toInt())
                    return AtReply::error();
            }
            state.audioSettings = command.argument;
            return AtReply::ok();
        }
        case AtCommand::Kind::Action:
            break;
        }
        return AtReply::error();
    });
    table.insert("#PSAV", [](ModemState &, const AtCommand &command) {
        // Only the bare action is accepted. Nothing is stored, since the handler ignores the
        // state.
        return command.kind == AtCommand::Kind::Action ? AtReply::ok() : AtReply::error();
    });
}
