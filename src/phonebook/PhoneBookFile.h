#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Phone book files (*.phb, and "blank.phb" at start): one line per row,
// name "=" number, 8-bit text, every line ended by CR LF.
namespace PhoneBookFile {

// Splits at CR LF, lone CR or lone LF; a last line without an end counts;
// reading stops at a NUL. std::nullopt when the file cannot be read.
std::optional<QStringList> read(const QString &path);
QStringList splitLines(const QByteArray &bytes);

// Writes atomically; false when the file cannot be written.
bool write(const QString &path, const QStringList &lines);

} // namespace PhoneBookFile
