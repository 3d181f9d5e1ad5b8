// The line rules of the tool's text files.
#include "app/TextLines.h"

#include <QTest>

class TextLinesTest : public QObject
{
    Q_OBJECT
private slots:
    void split_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a=1\r\nb=2\r\n") << QStringList{"a=1", "b=2"};
        QTest::newRow("lone CR and LF") << QByteArray("a\rb\nc") << QStringList{"a", "b", "c"};
        QTest::newRow("empty lines count") << QByteArray("\r\n=\r\n\r\n") << QStringList{"", "=", ""};
        QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("stops at NUL") << QByteArray("a\r\nb\0c\r\n", 9) << QStringList{"a", "b"};
        QTest::newRow("8-bit kept") << QByteArray("Ji\xf8\xed=1") << QStringList{QString::fromLatin1("Ji\xf8\xed=1")};
        QTest::newRow("nothing") << QByteArray() << QStringList{};
    }
    void split()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(TextLines::split(bytes), lines);
    }

    void joinEndsEveryLine()
    {
        QCOMPARE(TextLines::join({"a", "", "="}), QByteArray("a\r\n\r\n=\r\n"));
        QCOMPARE(TextLines::split(TextLines::join({"a", "", "="})), (QStringList{"a", "", "="}));
    }
};

QTEST_APPLESS_MAIN(TextLinesTest)
#include "tst_textlines.moc"
