#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What a batch run does on each gate.
enum class BatchAction { Status, ReadGate, WriteGate, ReadPhoneBook, WritePhoneBook, ReadSms, WriteSms };

namespace BatchActions {

// "write-gate" -> WriteGate; none for a name that is no action.
std::optional<BatchAction> fromName(const QString &name);
QString name(BatchAction action);
// Every action's name, in the order the help lists them.
QStringList names();

// The action takes a file: reads write it, writes read it.
bool takesFile(BatchAction action);
bool writesGate(BatchAction action);
// The file's extension, with its dot (".par"); empty for status.
QString extension(BatchAction action);

// Where a read from the gate on `portName` writes its file: `file` itself
// for one gate, "FILE-COM9.par" beside it for several.
QString readFileFor(const QString &file, const QString &portName, bool severalGates);

} // namespace BatchActions
