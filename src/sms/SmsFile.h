#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class CodePage;

// SMS files (*.sms): twelve lines, the number and the text of slots 1 to 6
// in turn, each ended by CR LF.
namespace SmsFile {

constexpr int LineCount = 12;
inline const QString Filter = QStringLiteral("SMS files (*.sms)");

// The lines as they stand in the file (an empty file gives none; lines past
// the twelfth are dropped); std::nullopt with the system's reason in
// `error` when it cannot be read.
std::optional<QStringList> read(const QString &path, const CodePage &codePage, QString *error);
// Writes the twelve lines atomically; false with the reason in `error`.
bool write(const QString &path, const QStringList &lines, const CodePage &codePage, QString *error);

} // namespace SmsFile
