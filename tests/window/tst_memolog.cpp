// The log memos (Monitor, GSM monitor, SMS listing): lines appended one by
// one, also while the memo's page is out of sight.
#include "window/MemoLog.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTest>

class MemoLogTest : public QObject
{
    Q_OBJECT

private slots:
    // A memo out of sight still knows how wide its widest line is after
    // more lines came. When it forgets, the layout searches the whole log
    // for the widest line on nearly every line appended, and a long session
    // makes every reply slower to handle.
    void widestLineKnownOutOfSight_data()
    {
        QTest::addColumn<QStringList>("after");
        QTest::newRow("an empty line") << QStringList{QString()};
        QTest::newRow("a phone book write's next step")
            << QStringList{QString(), QStringLiteral("OK"), QStringLiteral("write Phone Book pos:2")};
    }
    void widestLineKnownOutOfSight()
    {
        QFETCH(QStringList, after);
        QPlainTextEdit memo;
        for (int i = 0; i < 20; ++i)
            MemoLog::appendLine(&memo, QStringLiteral("OK"));
        const QString widest = QStringLiteral("+CPBR: 237,\"+420600000237\",145,\"Person 237\"");
        MemoLog::appendLine(&memo, widest);
        for (const QString &line : after)
            MemoLog::appendLine(&memo, line);

        QCOMPARE(MemoLog::lines(&memo).size(), 21 + after.size());
        const qreal widestWidth = QFontMetricsF(memo.font()).horizontalAdvance(widest);
        const qreal known = memo.document()->documentLayout()->documentSize().width();
        // The layout measures a little differently from the font's metrics.
        QVERIFY2(known > widestWidth * 0.9, qPrintable(QStringLiteral("%1 known, the widest line is %2").arg(known).arg(widestWidth)));
    }
};

QTEST_MAIN(MemoLogTest)
#include "tst_memolog.moc"
