#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Phone book files (*.phb, and "blank.phb" at start): one line per row,
// name "=" number, in the tool's text line format (app/TextLines.h).
namespace PhoneBookFile {

// std::nullopt when the file cannot be read.
std::optional<QStringList> read(const QString &path);

// Writes atomically; false when the file cannot be written.
bool write(const QString &path, const QStringList &lines);

} // namespace PhoneBookFile
