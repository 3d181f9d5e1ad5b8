#include "window/MemoLog.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace MemoLog {

namespace {

constexpr char kLinesProperty[] = "memoLogLines";
constexpr char kRevisionProperty[] = "memoLogRevision";

// Lines held now. The count kept with the memo is trusted only while nobody
// else has changed the document since the last append.
int heldLines(const QPlainTextEdit *memo)
{
    const QTextDocument *document = memo->document();
    const QVariant revision = memo->property(kRevisionProperty);
    if (revision.isValid() && revision.toInt() == document->revision())
        return memo->property(kLinesProperty).toInt();
    return document->isEmpty() ? 0 : document->blockCount();
}

} // namespace

void appendLine(QPlainTextEdit *memo, const QString &line)
{
    const int held = heldLines(memo);
    QScrollBar *bar = memo->verticalScrollBar();
    const bool followEnd = bar->value() >= bar->maximum() - 1;
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    if (held > 0)
        cursor.insertBlock();
    cursor.insertText(line);
    memo->setProperty(kLinesProperty, held + 1);
    memo->setProperty(kRevisionProperty, memo->document()->revision());
    if (followEnd)
        bar->setValue(bar->maximum());
}

QStringList lines(const QPlainTextEdit *memo)
{
    const int held = heldLines(memo);
    QStringList result;
    QTextBlock block = memo->document()->firstBlock();
    for (int i = 0; i < held && block.isValid(); ++i, block = block.next())
        result << block.text();
    return result;
}

} // namespace MemoLog
