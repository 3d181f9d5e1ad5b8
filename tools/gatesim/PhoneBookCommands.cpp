// The SIM phone book: storage selection, reading and writing positions.
#include "CommandTable.h"

namespace {

// Extended error numbers of the phone book commands.
constexpr int invalidIndex = 21;
constexpr int textTooLong = 24;
constexpr int numberTooLong = 26;
constexpr int invalidNumberCharacters = 27;

// Digits, "+", "#", pauses and the one wildcard this SIM stores.
bool isDialString(const QByteArray &number, char wildcard)
{
    for (char c : number) {
        // The profile's wildcard is accepted, whatever character it is; any other character must
        // be in the fixed set, and an empty number passes.
        if (c != wildcard && !QByteArray("0123456789+#pPwW").contains(c))
            return false;
    }
    return true;
}

QByteArray row(int index, const PhoneBookEntry &entry)
{
    return "+CPBR: " + QByteArray::number(index) + "," + at::quoted(entry.number) + ","
        + QByteArray::number(entry.type) + "," + at::quoted(entry.text);
}

AtReply readEntries(ModemState &state, const AtCommand &command)
{
    PhoneBookStore &book = state.phoneBook;
    if (command.kind == AtCommand::Kind::Test) {
        // The test form reports the position range, then the number and text length limits the
        // store holds.
        return AtReply::ok({"+CPBR: (1-" + QByteArray::number(book.size()) + "),"
                            + QByteArray::number(book.numberLength()) + ","
                            + QByteArray::number(book.textLength())});
    }
    if (command.kind != AtCommand::Kind::Set)
        return AtReply::error();

    const QList<AtField> fields = splitArguments(command.argument);
    // A missing or non-numeric first field leaves first empty. With one field the range is that
    // one position, so "=5" reads 5 to 5.
    const std::optional<int> first = fields.isEmpty() ? std::nullopt : fields.first().toInt();
    const std::optional<int> last = fields.size() == 2 ? fields.at(1).toInt() : first;
    // A bad bound, a reversed range such as "=7,3", or a third field gives the invalid-index
    // error. Empty positions inside a valid range are simply left out, so an all-empty range is a
    // bare OK.
    if (fields.size() > 2 || !first || !last || !book.isValidIndex(*first) || !book.isValidIndex(*last)
        || *last < *first)
        return AtReply::equipmentError(invalidIndex);

    QList<QByteArray> lines;
    for (const auto &[index, entry] : book.range(*first, *last))
        lines << row(index, entry);
    return AtReply::ok(lines);
}

// "=<index>" empties a position; "=<index>,<number>,<type>,<text>" writes
// one, the type left empty or given. The number must come quoted or bare as
// this module takes it, with no wildcard but the SIM's own; a command in the
// other form gets a plain "ERROR". An empty index writes to the first free
// position.
AtReply writeEntry(ModemState &state, const AtCommand &command)
{
    PhoneBookStore &book = state.phoneBook;
    if (command.kind == AtCommand::Kind::Test) {
        return AtReply::ok({"+CPBW: (1-" + QByteArray::number(book.size()) + "),"
                            + QByteArray::number(book.numberLength()) + ",(129,145),"
                            + QByteArray::number(book.textLength())});
    }
    if (command.kind != AtCommand::Kind::Set)
        return AtReply::error();

    const QList<AtField> fields = splitArguments(command.argument);
    if (fields.isEmpty() || fields.size() > 4)
        return AtReply::error();

    std::optional<int> index = fields.first().toInt();
    // With an empty index field the loop stops at the lowest position without an entry, because it
    // ends once index is set. If toInt left index unset and the book is full, it stays unset and
    // the invalid-index error follows.
    if (fields.first().isEmpty()) {
        for (int i = 1; i <= book.size() && !index; ++i) {
            if (!book.entry(i))
                index = i;
        }
    }
    if (!index || !book.isValidIndex(*index))
        return AtReply::equipmentError(invalidIndex);

    const AtField number = fields.size() > 1 ? fields.at(1) : AtField();
    PhoneBookEntry entry;
    entry.number = number.text;
    entry.text = fields.size() > 3 ? fields.at(3).text : QByteArray();
    // Neither number nor text means erase, even when a type was given. Erasing an already empty
    // position still answers OK.
    if (entry.number.isEmpty() && entry.text.isEmpty()) {
        book.erase(*index);
        return AtReply::ok();
    }
    // The quoting of a number must match the profile: quoted when it quotes numbers, bare when it
    // does not. A mismatch is a plain ERROR, not an extended code.
    if (!entry.number.isEmpty() && number.quoted != state.profile.quotesNumbers())
        return AtReply::error();
    if (!isDialString(entry.number, state.profile.simWildcard()))
        return AtReply::equipmentError(invalidNumberCharacters);

    // Without an explicit type, "+4930..." gives 145 and "030..." gives 129.
    entry.type = PhoneBookEntry::typeOf(entry.number);
    if (fields.size() > 2 && !fields.at(2).isEmpty()) {
        const std::optional<int> type = fields.at(2).toInt();
        // An explicit type must be a number from 128 to 255. An empty type field keeps the derived
        // one.
        if (!type || *type < 128 || *type > 255)
            return AtReply::error();
        entry.type = *type;
    }

    // The store checks the position and both lengths, and it leaves the position unchanged when
    // any check fails.
    switch (book.write(*index, entry)) {
    case PhoneBookStore::WriteResult::Ok:
        return AtReply::ok();
    case PhoneBookStore::WriteResult::InvalidIndex:
        return AtReply::equipmentError(invalidIndex);
    case PhoneBookStore::WriteResult::NumberTooLong:
        return AtReply::equipmentError(numberTooLong);
    case PhoneBookStore::WriteResult::TextTooLong:
        return AtReply::equipmentError(textTooLong);
    }
    return AtReply::error();
}

AtReply selectStorage(ModemState &state, const AtCommand &command)
{
    switch (command.kind) {
    case AtCommand::Kind::Read:
        // The storage name comes from the state, followed by the used and total position counts.
        return AtReply::ok({"+CPBS: " + at::quoted(state.phoneBookStorage) + ","
                            + QByteArray::number(state.phoneBook.used()) + ","
                            + QByteArray::number(state.phoneBook.size())});
    case AtCommand::Kind::Test:
        return AtReply::ok({"+CPBS: (\"SM\")"});
    case AtCommand::Kind::Set: {
        const QList<AtField> fields = splitArguments(command.argument);
        // Only "SM", in any letter case, is accepted. Selecting it changes nothing in the state.
        if (fields.size() != 1 || fields.first().text.toUpper() != "SM")
            return AtReply::error();
        return AtReply::ok();
    }
    case AtCommand::Kind::Action:
        break;
    }
    return AtReply::error();
}

} // namespace

void addPhoneBookCommands(CommandTable &table)
{
    table.insert("+CPBS", selectStorage);
    table.insert("+CPBR", readEntries);
    table.insert("+CPBW", writeEntry);
}
