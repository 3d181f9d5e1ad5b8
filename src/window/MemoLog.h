#pragma once

#include <QString>

class QPlainTextEdit;

// Appends one line to a log memo and keeps the newest line in view. Unlike
// QPlainTextEdit::appendPlainText, an empty first line counts as a line.
namespace MemoLog {

void appendLine(QPlainTextEdit *memo, const QString &line);
QStringList lines(const QPlainTextEdit *memo);

} // namespace MemoLog
