#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The line rules shared by the tool's text files (phone books, parameter
// files): 8-bit text, every line ended by CR LF.
namespace TextLines {

// Splits at CR LF, lone CR or lone LF; a last line without an end counts;
// reading stops at a NUL.
QStringList split(const QByteArray &bytes);
// Each line followed by CR LF.
QByteArray join(const QStringList &lines);
// Writes the lines atomically; false when the file cannot be written, with
// the system's reason in `error` when asked for.
bool writeFile(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace TextLines
