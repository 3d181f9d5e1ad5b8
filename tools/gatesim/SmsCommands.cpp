// The SIM's message storage: format, service centre, writing with the "> "
// prompt (text mode only), listing and reading (text or PDU mode), deleting.
#include "CommandTable.h"
#include "SmsPdu.h"

namespace {

// Extended error numbers of the message commands.
constexpr int operationNotAllowed = 302;
constexpr int invalidTextParameter = 305;
constexpr int invalidMemoryIndex = 321;
constexpr int memoryFull = 322;

// Text typed after the prompt that is longer than this fails with the invalid-text error, and
// nothing is stored.
constexpr int maxTextLength = 160;

// Order matters. A status's index here is its number in PDU output and in the numeric +CMGL
// argument, so "STO SENT" is 3.
const QByteArrayList statuses = {"REC UNREAD", "REC READ", "STO UNSENT", "STO SENT", "ALL"};

QByteArray header(const QByteArray &prefix, const SmsMessage &message)
{
    // The text header carries the status, the number and an empty alpha field. Only received
    // messages add their timestamp.
    QByteArray line = prefix + at::quoted(message.status) + "," + at::quoted(message.number) + ",\"\"";
    if (message.status.startsWith("REC"))
        line += "," + at::quoted(message.timestamp);
    return line;
}

// The text typed after the prompt, up to Ctrl-Z, is stored as one message.
AtReply writeMessage(ModemState &state, const AtCommand &command)
{
    if (command.kind == AtCommand::Kind::Test)
        return AtReply::ok();
    if (command.kind == AtCommand::Kind::Read)
        return AtReply::error();
    // The test form was answered above. Set and Action in PDU mode fail here, before any prompt.
    if (!state.smsTextMode)
        return AtReply::messageError(operationNotAllowed);

    SmsMessage message;
    if (command.kind == AtCommand::Kind::Set) {
        const QList<AtField> fields = splitArguments(command.argument);
        // The number must be present and non-empty. A second field is ignored, and a third must
        // start with STO and pass isValidStatus. The action form skips parsing and keeps the
        // message defaults.
        if (fields.isEmpty() || fields.first().text.isEmpty() || fields.size() > 3)
            return AtReply::messageError(invalidTextParameter);
        message.number = fields.first().text;
        if (fields.size() == 3) {
            message.status = fields.at(2).text.toUpper();
            if (!message.status.startsWith("STO") || !SmsMessage::isValidStatus(message.status))
                return AtReply::messageError(invalidTextParameter);
        }
    }
    // The message is captured by value and completed when the prompt delivers the typed text.
    // state is captured by reference, so it must outlive the pending prompt.
    return AtReply::prompt([&state, message](const QByteArray &text) mutable {
        if (text.size() > maxTextLength)
            return AtReply::messageError(invalidTextParameter);
        message.text = text;
        // store chooses the index. An empty result maps to the memory-full error.
        const std::optional<int> index = state.sms.store(message);
        if (!index)
            return AtReply::messageError(memoryFull);
        return AtReply::ok({"+CMGW: " + QByteArray::number(*index)});
    });
}

// In PDU mode a message is its status number, an empty alpha field and the
// length of its PDU, then the PDU as the next line.
QList<QByteArray> pduLines(const QByteArray &prefix, const ModemState &state, const SmsMessage &message)
{
    const SmsPdu pdu = SmsPdu::encode(message, state.smsCentre);
    // The status number is the status's position in statuses, and the length given is pdu.length,
    // not the size of the hex line.
    return {prefix + QByteArray::number(statuses.indexOf(message.status)) + ",," + QByteArray::number(pdu.length),
            pdu.hex};
}

// Text mode: "=ALL", "=\"ALL\"", "=\"REC UNREAD\"", ... or the numbers 0
// to 4; PDU mode: the numbers only.
AtReply listMessages(ModemState &state, const AtCommand &command)
{
    if (command.kind == AtCommand::Kind::Test) {
        if (!state.smsTextMode)
            return AtReply::ok({"+CMGL: (0-4)"});
        QByteArrayList quotedStatuses;
        for (const QByteArray &status : statuses)
            quotedStatuses << at::quoted(status);
        return AtReply::ok({"+CMGL: (" + quotedStatuses.join(',') + ")"});
    }
    if (command.kind == AtCommand::Kind::Read)
        return AtReply::error();

    // The bare action lists unread received messages.
    QByteArray status = "REC UNREAD";
    if (command.kind == AtCommand::Kind::Set) {
        const QList<AtField> fields = splitArguments(command.argument);
        if (fields.size() != 1)
            return AtReply::messageError(invalidTextParameter);
        const std::optional<int> number = fields.first().toInt();
        // A number selects by position, so 4 gives ALL and 5 gives an empty status that fails
        // below. A word is accepted only in text mode and is upper-cased, so "all" works.
        if (number)
            status = *number >= 0 && *number < statuses.size() ? statuses.at(*number) : QByteArray();
        else
            status = state.smsTextMode ? fields.first().text.toUpper() : QByteArray();
        if (!statuses.contains(status))
            return AtReply::messageError(invalidTextParameter);
    }

    QList<QByteArray> lines;
    // In text mode each message takes two lines, the header and then the text. In PDU mode it is
    // the status line and then the hex.
    for (const auto &[index, message] : state.sms.list(status)) {
        const QByteArray prefix = "+CMGL: " + QByteArray::number(index) + ",";
        if (state.smsTextMode)
            lines << header(prefix, message) << message.text;
        else
            lines << pduLines(prefix, state, message);
    }
    return AtReply::ok(lines);
}

AtReply readMessage(ModemState &state, const AtCommand &command)
{
    if (command.kind == AtCommand::Kind::Test)
        return AtReply::ok();
    if (command.kind != AtCommand::Kind::Set)
        return AtReply::error();
    const std::optional<int> index = at::singleNumber(command.argument);
    // An index outside the storage is an error, but a valid empty position answers a bare OK.
    if (!index || !state.sms.isValidIndex(*index))
        return AtReply::messageError(invalidMemoryIndex);
    const std::optional<SmsMessage> message = state.sms.read(*index);
    if (!message)
        return AtReply::ok();
    if (!state.smsTextMode)
        return AtReply::ok(pduLines("+CMGR: ", state, *message));
    return AtReply::ok({header("+CMGR: ", *message), message->text});
}

// "=<index>" deletes one message; "=<index>,4" (or ",3", ",2", ",1") all of
// a kind, here all of them. An empty index inside the storage is fine.
AtReply deleteMessages(ModemState &state, const AtCommand &command)
{
    if (command.kind == AtCommand::Kind::Test)
        return AtReply::ok({"+CMGD: (1-" + QByteArray::number(state.sms.capacity()) + "),(0-4)"});
    if (command.kind != AtCommand::Kind::Set)
        return AtReply::error();
    const QList<AtField> fields = splitArguments(command.argument);
    const std::optional<int> index = fields.isEmpty() ? std::nullopt : fields.first().toInt();
    // With one field the flag defaults to 0. A non-numeric flag, or one outside 0 to 4, fails.
    const std::optional<int> flag = fields.size() == 2 ? fields.at(1).toInt() : std::optional<int>(0);
    if (fields.size() > 2 || !flag || *flag < 0 || *flag > 4)
        return AtReply::messageError(invalidTextParameter);
    // Any flag from 1 to 4 erases every position whatever its status, and the index is then
    // ignored, so even "=,4" works.
    if (*flag > 0) {
        for (int i = 1; i <= state.sms.capacity(); ++i)
            state.sms.erase(i);
        return AtReply::ok();
    }
    // With flag 0 a valid index is needed, and a false result from erase gives the memory-index
    // error.
    if (!index || !state.sms.erase(*index))
        return AtReply::messageError(invalidMemoryIndex);
    return AtReply::ok();
}

AtReply serviceCentre(ModemState &state, const AtCommand &command)
{
    switch (command.kind) {
    case AtCommand::Kind::Read: {
        // The centre's type is derived as for a phone book number: 145 with a leading "+", else
        // 129.
        const QByteArray type = QByteArray::number(PhoneBookEntry::typeOf(state.smsCentre));
        return AtReply::ok({"+CSCA: " + at::quoted(state.smsCentre) + "," + type});
    }
    case AtCommand::Kind::Test:
        return AtReply::ok();
    case AtCommand::Kind::Set: {
        const QList<AtField> fields = splitArguments(command.argument);
        if (fields.isEmpty() || fields.size() > 2)
            return AtReply::error();
        // A second field, the type, is accepted but not kept. An empty first field clears the
        // centre.
        state.smsCentre = fields.first().text;
        return AtReply::ok();
    }
    case AtCommand::Kind::Action:
        break;
    }
    return AtReply::error();
}

AtReply messageStorage(ModemState &state, const AtCommand &command)
{
    const QByteArray counts = QByteArray::number(state.sms.used()) + "," + QByteArray::number(state.sms.capacity());
    switch (command.kind) {
    case AtCommand::Kind::Read:
        // All three storages are "SM" and share one set of counts.
        return AtReply::ok({"+CPMS: \"SM\"," + counts + ",\"SM\"," + counts + ",\"SM\"," + counts});
    case AtCommand::Kind::Test:
        return AtReply::ok({"+CPMS: (\"SM\"),(\"SM\"),(\"SM\")"});
    case AtCommand::Kind::Set: {
        for (const AtField &field : splitArguments(command.argument)) {
            // Every storage given must be SM in any letter case. An empty argument list passes and
            // still reports the counts.
            if (field.text.toUpper() != "SM")
                return AtReply::messageError(operationNotAllowed);
        }
        return AtReply::ok({"+CPMS: " + counts + "," + counts + "," + counts});
    }
    case AtCommand::Kind::Action:
        break;
    }
    return AtReply::error();
}

} // namespace

void addSmsCommands(CommandTable &table)
{
    table.insert("+CMGF", [](ModemState &state, const AtCommand &command) {
        // This flag switches text mode, which the write, list, read and test handlers above check.
        return at::flagSetting(command, state.smsTextMode);
    });
    table.insert("+CSCA", serviceCentre);
    table.insert("+CPMS", messageStorage);
    table.insert("+CMGW", writeMessage);
    table.insert("+CMGL", listMessages);
    table.insert("+CMGR", readMessage);
    table.insert("+CMGD", deleteMessages);
}
