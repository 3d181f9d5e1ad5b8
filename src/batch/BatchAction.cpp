/*
 * Maps each batch action to its command-line name, the file extension it uses and whether it
 * writes to the gate, all from the one table kEntries, which every lookup by action or by name
 * scans. readFileFor gives each gate its own file when several gates are read into one name.
 */
#include "batch/BatchAction.h"

#include <QDir>
#include <QFileInfo>

namespace BatchActions {

namespace {

struct Entry
{
    BatchAction action;
    const char *name;
    const char *extension;
    bool writesGate;
};

// names() lists the actions in this order; Status has an empty extension and is the only action
// takesFile() rejects.
constexpr Entry kEntries[] = {
    {BatchAction::Status, "status", "", false},
    {BatchAction::ReadGate, "read-gate", ".par", false},
    {BatchAction::WriteGate, "write-gate", ".par", true},
    {BatchAction::ReadPhoneBook, "read-phonebook", ".phb", false},
    {BatchAction::WritePhoneBook, "write-phonebook", ".phb", true},
    {BatchAction::ReadSms, "read-sms", ".sms", false},
    {BatchAction::WriteSms, "write-sms", ".sms", true},
};

const Entry &entry(BatchAction action)
{
    for (const Entry &e : kEntries) {
        if (e.action == action)
            return e;
    }
    // An action not in the table falls back to the first entry, Status.
    return kEntries[0];
}

} // namespace

std::optional<BatchAction> fromName(const QString &name)
{
    for (const Entry &e : kEntries) {
        if (name == QLatin1String(e.name))
            return e.action;
    }
    return std::nullopt;
}

QString name(BatchAction action)
{
    return QString::fromLatin1(entry(action).name);
}

QStringList names()
{
    QStringList result;
    for (const Entry &e : kEntries)
        result << QString::fromLatin1(e.name);
    return result;
}

bool takesFile(BatchAction action)
{
    return action != BatchAction::Status;
}

bool writesGate(BatchAction action)
{
    return entry(action).writesGate;
}

QString extension(BatchAction action)
{
    return QString::fromLatin1(entry(action).extension);
}

// With several gates the port name goes before the extension: "out/gate.par" and port "ttyUSB0"
// give "out/gate-ttyUSB0.par", and "gate" gives "gate-ttyUSB0".
QString readFileFor(const QString &file, const QString &portName, bool severalGates)
{
    if (!severalGates)
        return file;
    const QFileInfo info(file);
    const QString suffix = info.suffix();
    // completeBaseName keeps inner dots, so "a.b.par" has base "a.b" and suffix "par".
    const QString base = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    const QString name = base + QLatin1Char('-') + portName + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    return info.dir().filePath(name);
}

} // namespace BatchActions
