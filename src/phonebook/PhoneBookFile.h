#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class CodePage;

// Phone book files (*.phb, and "blank.phb" at start): one line per row of
// the list, exactly as the list holds it, each ended by CR LF; read back with
// CR LF, LF or CR line ends, up to a NUL (app/TextLines.h).
namespace PhoneBookFile {

// std::nullopt when the file cannot be read; `error` then holds the
// system's text.
std::optional<QStringList> read(const QString &path, const CodePage &codePage, QString *error = nullptr);

// Replaces the file as a whole or not at all; false when it cannot be
// written, with the system's text in `error`.
bool write(const QString &path, const QStringList &lines, const CodePage &codePage, QString *error = nullptr);

} // namespace PhoneBookFile
