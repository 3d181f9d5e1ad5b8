#include "window/MemoLog.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <limits>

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
    // A memo with a limit drops its oldest line for every line past it.
    const int limit = memo->maximumBlockCount() > 0 ? memo->maximumBlockCount() : std::numeric_limits<int>::max();
    QScrollBar *bar = memo->verticalScrollBar();
    const bool followEnd = bar->value() >= bar->maximum() - 1;
    QTextDocument *document = memo->document();
    // The memo's own append drops the oldest line as it goes and lets go of
    // its text: memory stays flat over a day of polling. On an empty memo
    // it fills the first line, so a first empty line is counted here.
    if (held == 1 && document->isEmpty()) {
        // The one line held is empty: the memo's append would fill it.
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText(line);
    } else {
        memo->appendPlainText(line);
    }
    // The plain text layout remembers its widest line by number, and a line
    // appended right after the widest one can take that number over. Being
    // narrower, it makes the layout search every line for the widest again,
    // and in a memo out of sight (its page not shown, as during a phone book
    // transfer) only the newest lines are laid out: the widest is lost, the
    // next line is the widest again, and every line costs a search through
    // the whole log. Laying the line before out again keeps its width known,
    // so the search happens only when a wider line than any before comes.
    if (held > 0)
        document->documentLayout()->blockBoundingRect(document->lastBlock().previous());
    memo->setProperty(kLinesProperty, std::min(held + 1, limit));
    memo->setProperty(kRevisionProperty, document->revision());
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
