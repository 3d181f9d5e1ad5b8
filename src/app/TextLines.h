#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class CodePage;

// The line rules shared by the tool's text files (phone books, parameter,
// SMS and monitor files): 8-bit text in the settings' code page, every line
// ended by CR LF.
namespace TextLines {

// Splits at CR LF, lone CR or lone LF; a last line without an end counts;
// reading stops at a NUL.
QStringList split(const QByteArray &bytes, const CodePage &codePage);
// Each line followed by CR LF.
QByteArray join(const QStringList &lines, const CodePage &codePage);
// The lines of the file at `path`; std::nullopt when it cannot be opened or
// read, with the system's reason in `error` and whether it opened at all in
// `opened`, when asked for.
std::optional<QStringList> readFile(const QString &path, const CodePage &codePage, QString *error = nullptr,
                                    bool *opened = nullptr);
// Writes the lines atomically; false when the file cannot be written, with
// the system's reason in `error` when asked for.
bool writeFile(const QString &path, const QStringList &lines, const CodePage &codePage, QString *error = nullptr);

} // namespace TextLines
