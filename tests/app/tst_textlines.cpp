// The line rules of the tool's text files.
#include "app/CodePage.h"
#include "app/TextLines.h"

#include <QTest>

// QtTest runs each `_data` slot first to fill named rows, then runs the slot of the same name once
// for each row, fetching the columns by name.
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
        // The last CR LF ends the third line rather than starting a fourth, so three line ends
        // give three lines.
        QTest::newRow("empty lines count") << QByteArray("\r\n=\r\n\r\n") << QStringList{"", "=", ""};
        // Only CR LF counts as one end; LF then CR is two ends, with an empty line between them.
        QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        // The explicit length of 9 keeps the NUL and what follows it in the array; split still
        // yields only "a" and "b", so reading stops at the first NUL.
        QTest::newRow("stops at NUL") << QByteArray("a\r\nb\0c\r\n", 9) << QStringList{"a", "b"};
        // A default `CodePage` decodes each high byte to the character of the same value, which is
        // what `fromLatin1` builds here.
        QTest::newRow("8-bit kept") << QByteArray("Ji\xf8\xed=1") << QStringList{QString::fromLatin1("Ji\xf8\xed=1")};
        // Empty input gives an empty list, not one empty line.
        QTest::newRow("nothing") << QByteArray() << QStringList{};
    }
    void split()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        // A default-constructed `CodePage` is used for every row.
        QCOMPARE(TextLines::split(bytes, CodePage()), lines);
    }

    void joinEndsEveryLine()
    {
        const CodePage latin1;
        // Every line gets a CR LF, the last one included, so the empty middle line becomes a bare
        // CR LF.
        QCOMPARE(TextLines::join({"a", "", "="}, latin1), QByteArray("a\r\n\r\n=\r\n"));
        // Splitting the joined bytes gives back the same three lines, the empty one included.
        QCOMPARE(TextLines::split(TextLines::join({"a", "", "="}, latin1), latin1), (QStringList{"a", "", "="}));
    }

    // The same bytes are different letters in another code page; every byte
    // from 0x80 to 0xFF comes back as it was, in both.
    void codePages_data()
    {
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QString>("name");
        QTest::newRow("ISO-8859-1") << "ISO-8859-1" << QString::fromUtf8("Ji\xc3\xb8\xc3\xad");
        // This row and the one above expect different strings from the same two bytes, F8 and ED.
        QTest::newRow("windows-1250") << "windows-1250" << QString::fromUtf8("Ji\xc5\x99\xc3\xad");
    }
    void codePages()
    {
        QFETCH(QString, codePage);
        QFETCH(QString, name);
        const CodePage page(codePage);
        QVERIFY(page.isKnown());
        QCOMPARE(TextLines::split("Ji\xf8\xed=1\r\n", page), QStringList{name + QStringLiteral("=1")});
        QByteArray high;
        // Builds all 128 bytes from 0x80 to 0xFF, once each, in order.
        for (int byte = 0x80; byte <= 0xff; ++byte)
            high += char(byte);
        // The high bytes appear both after and before an `=`, and the check requires join of split
        // to reproduce the file byte for byte.
        const QByteArray file = "A=" + high + "\r\n" + high + "=1\r\n";
        QCOMPARE(TextLines::join(TextLines::split(file, page), page), file);
    }

    void unknownCodePageIsLatin1()
    {
        // An unknown name is accepted rather than refused; `isKnown` reports it, and the page
        // falls back to the default.
        const CodePage page(QStringLiteral("no-such-page"));
        QVERIFY(!page.isKnown());
        QCOMPARE(page.name(), CodePage::DefaultName);
        // The fallback decodes byte 0xF8 to U+00F8.
        QCOMPARE(page.decode("\xf8"), QString(QChar(0xf8)));
    }

    // A character the code page has no byte for is refused, never "?".
    void heldRun_data()
    {
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("held");
        // `heldRun` gives the longest prefix the page can encode, so here it stops just before the
        // first character Latin-1 has no byte for.
        QTest::newRow("r caron in Latin-1") << "ISO-8859-1" << QString::fromUtf8("Ji\xc5\x99\xc3\xad") << "Ji";
        QTest::newRow("r caron in 1250") << "windows-1250" << QString::fromUtf8("Ji\xc5\x99\xc3\xad")
                                         << QString::fromUtf8("Ji\xc5\x99\xc3\xad");
        QTest::newRow("o slash in 1250") << "windows-1250" << QString::fromUtf8("ab\xc3\xb8" "c") << "ab";
        QTest::newRow("euro in Latin-1") << "ISO-8859-1" << QString::fromUtf8("5\xe2\x82\xac") << "5";
        // An emoji takes two UTF-16 units, and the run still ends right after "a".
        QTest::newRow("emoji in 1250") << "windows-1250" << QString::fromUtf8("a\xf0\x9f\x98\x80") << "a";
    }
    void heldRun()
    {
        QFETCH(QString, codePage);
        QFETCH(QString, text);
        QFETCH(QString, held);
        const CodePage page(codePage);
        QCOMPARE(page.heldRun(text), held);
        // `holds` is true only when the held run is the whole text.
        QCOMPARE(page.holds(text), held == text);
    }
};

// The APPLESS variant creates no application object, so these tests only exercise the text and
// code-page code.
QTEST_APPLESS_MAIN(TextLinesTest)
#include "tst_textlines.moc"
