// The event monitor service: the master switch "#ENAEVMONI" and the monitors
// "#EVMONI", each with an on/off state, a stored AT command (parameter 0)
// and numbered parameters.
#include "CommandTable.h"

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A quoted argument may carry characters as a backslash and two hex digits;
// "\22" is a double quote. The module keeps the decoded text.
QByteArray decodeEscapes(const QByteArray &text)
{
    QByteArray decoded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == '\\' && i + 2 < text.size() && hexValue(text.at(i + 1)) >= 0
            && hexValue(text.at(i + 2)) >= 0) {
            decoded += char(hexValue(text.at(i + 1)) * 16 + hexValue(text.at(i + 2)));
            i += 2;
        } else {
            decoded += text.at(i);
        }
    }
    return decoded;
}

// One line of the listing: label, state, the stored command as the module
// keeps it (its quotes shown as quotes), then the parameters.
QByteArray listing(const EventMonitor &monitor)
{
    QByteArray line = "#EVMONI: " + at::quoted(monitor.label) + "," + (monitor.enabled ? "1" : "0") + ","
        + at::quoted(monitor.command);
    for (const QByteArray &param : monitor.params)
        line += "," + param;
    return line;
}

// "=<label>,<mode>" turns a monitor on (1) or off (0); with
// ",<param>,<value>" it also sets a parameter, 0 being the command.
AtReply setMonitor(ModemState &state, const AtCommand &command)
{
    const QList<AtField> fields = splitArguments(command.argument);
    if (fields.size() != 2 && fields.size() != 4)
        return AtReply::error();
    EventMonitor *monitor = state.events.find(fields.at(0).text);
    const std::optional<int> mode = fields.at(1).toInt();
    if (!monitor || !mode || (*mode != 0 && *mode != 1))
        return AtReply::error();

    if (fields.size() == 4) {
        const std::optional<int> param = fields.at(2).toInt();
        if (!param || *param < 0 || *param > monitor->params.size())
            return AtReply::error();
        if (*param == 0) {
            if (!fields.at(3).quoted && !fields.at(3).text.isEmpty())
                return AtReply::error();
            monitor->command = decodeEscapes(fields.at(3).text);
        } else {
            monitor->params[*param - 1] = fields.at(3).text;
        }
    }
    monitor->enabled = *mode == 1;
    return AtReply::ok();
}

} // namespace

void addEventMonitorCommands(CommandTable &table)
{
    table.insert("#ENAEVMONI", [](ModemState &state, const AtCommand &command) {
        if (!state.profile.eventsSupported)
            return AtReply::error();
        bool enabled = state.events.serviceEnabled();
        const AtReply reply = at::flagSetting(command, enabled);
        state.events.setServiceEnabled(enabled);
        return reply;
    });
    table.insert("#EVMONI", [](ModemState &state, const AtCommand &command) {
        if (!state.profile.eventsSupported)
            return AtReply::error();
        switch (command.kind) {
        case AtCommand::Kind::Set:
            return setMonitor(state, command);
        case AtCommand::Kind::Read: {
            QList<QByteArray> lines;
            for (const EventMonitor &monitor : state.events.monitors())
                lines << listing(monitor);
            return AtReply::ok(lines);
        }
        case AtCommand::Kind::Test: {
            QByteArrayList labels;
            for (const EventMonitor &monitor : state.events.monitors())
                labels << at::quoted(monitor.label);
            return AtReply::ok({"#EVMONI: (" + labels.join(',') + "),(0,1),(0-3)"});
        }
        case AtCommand::Kind::Action:
            break;
        }
        return AtReply::error();
    });
}
