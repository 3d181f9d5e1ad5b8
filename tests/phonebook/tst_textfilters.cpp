// The shared text filters, each as a table of typed or pasted text to what
// the box keeps.
#include "app/CodePage.h"
#include "phonebook/TextFilters.h"

#include <QTest>

class TextFiltersTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row is filtered with a maximum of 13 and the wildcard's first character. Blanks at
    // either end are trimmed, and the text is then cut at the first character not allowed,
    // including an inner space or a letter. '@' becomes '*' only when the wildcard is '@', and
    // otherwise it ends the number. For example, "12@3" gives "12*3" with '@' but "12" with '*'.
    // Twenty '@' become stars cut to 13.
    void number_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("wildcard");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "+420603111222" << "*" << "+420603111222";
        QTest::newRow("cut at the inner space") << "0601 234" << "*" << "0601";
        QTest::newRow("trailing blank trimmed") << "0601 " << "*" << "0601";
        QTest::newRow("leading tab trimmed") << "\t*#5" << "*" << "*#5";
        QTest::newRow("cut to 13") << "123456789012345" << "*" << "1234567890123";
        QTest::newRow("letter ends it") << "12a34" << "*" << "12";
        QTest::newRow("at sign is the star") << "12@3" << "@" << "12*3";
        QTest::newRow("at sign refused on a star SIM") << "12@3" << "*" << "12";
        QTest::newRow("twenty at signs") << QString(20, QLatin1Char('@')) << "@" << QString(13, QLatin1Char('*'));
        QTest::newRow("empty") << "" << "*" << "";
    }
    void number()
    {
        QFETCH(QString, typed);
        QFETCH(QString, wildcard);
        QFETCH(QString, kept);
        // Every row needs a non-empty wildcard column because only its first character is passed.
        QCOMPARE(TextFilters::filterNumber(typed, 13, wildcard.at(0)), kept);
    }

    // A result that is one character long after trimming becomes "+" alone, so "7" and "  5 " both
    // give "+". Longer input keeps its own start, so "44" gets no plus. The 15-character
    // "+12345678901234" is cut to its first 13 characters.
    void intlNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("first character becomes plus") << "7" << "+";
        QTest::newRow("second character stays") << "+7" << "+7";
        QTest::newRow("cut at the letter") << "+4207x" << "+4207";
        QTest::newRow("no plus forced on two") << "44" << "44";
        QTest::newRow("star refused") << "+42*1" << "+42";
        QTest::newRow("one after trimming") << "  5 " << "+";
        QTest::newRow("cut to 13") << "+12345678901234" << "+123456789012";
        QTest::newRow("empty") << "" << "";
    }
    void intlNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(TextFilters::filterIntlNumber(typed, 13), kept);
    }

    // The result is always four characters: digits first, then '*' padding. A fifth digit is
    // dropped, a letter ends the digits and blanks are trimmed. Typed stars do not count as
    // digits, so "05***" keeps "05" and pads it to "05**".
    void code_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("empty") << "" << "****";
        QTest::newRow("two digits") << "12" << "12**";
        QTest::newRow("five digits") << "12345" << "1234";
        QTest::newRow("letter") << "9a1" << "9***";
        QTest::newRow("typed into padding") << "05***" << "05**";
        QTest::newRow("blanks") << " 7 " << "7***";
    }
    void code()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(TextFilters::filterCode(typed), kept);
    }

    // SMS text is never trimmed and is cut to 150 characters. An underscore or a colon ends it,
    // while brackets, '!', '%' and '<' stay.
    void smsText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("underscore ends it") << "Hello_world" << "Hello";
        QTest::newRow("punctuation kept") << "Gate (1) ok! 50% <x>" << "Gate (1) ok! 50% <x>";
        QTest::newRow("no trimming") << "  hi  " << "  hi  ";
        QTest::newRow("colon ends it") << "Alarm: on" << "Alarm";
        QTest::newRow("cut to 150") << QString(200, QLatin1Char('a')) << QString(150, QLatin1Char('a'));
        QTest::newRow("empty") << "" << "";
    }
    void smsText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(TextFilters::filterSmsText(typed), kept);
    }

    // Texts that stand between a command's quotes: the access point once,
    // an event monitor's SMS text twice (stored, then run by the module).
    void quotedTexts_data()
    {
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QString>("typed");
        // "quoted" is the access point filter and "stored" the event monitor filter. A quote or a
        // control character ends both, but a backslash ends only the stored text.
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "ISO-8859-1" << "internet.t-mobile.cz" << "internet.t-mobile.cz"
                               << "internet.t-mobile.cz";
        QTest::newRow("separators are text") << "ISO-8859-1" << "a;b,c: d!" << "a;b,c: d!" << "a;b,c: d!";
        QTest::newRow("quote ends it") << "ISO-8859-1" << "apn\";+CFUN=0" << "apn" << "apn";
        QTest::newRow("backslash ends a stored text") << "ISO-8859-1" << "Low\\22x" << "Low\\22x" << "Low";
        QTest::newRow("control ends it") << "ISO-8859-1" << "a\x1ab" << "a" << "a";
        // The same typed text keeps only its first three characters under ISO-8859-1 but stays
        // whole under windows-1250. Both filters depend on the code page passed in.
        QTest::newRow("r caron in Latin-1") << "ISO-8859-1" << QString::fromUtf8("Nap\xc4\x9bt\xc3\xad")
                                            << "Nap" << "Nap";
        QTest::newRow("r caron in 1250") << "windows-1250" << QString::fromUtf8("Nap\xc4\x9bt\xc3\xad")
                                         << QString::fromUtf8("Nap\xc4\x9bt\xc3\xad")
                                         << QString::fromUtf8("Nap\xc4\x9bt\xc3\xad");
    }
    void quotedTexts()
    {
        QFETCH(QString, codePage);
        QFETCH(QString, typed);
        QFETCH(QString, quoted);
        QFETCH(QString, stored);
        // The code page is built from its name for each row, and both filters run on the same
        // typed text.
        const CodePage page(codePage);
        QCOMPARE(TextFilters::filterQuotedText(typed, page), quoted);
        QCOMPARE(TextFilters::filterStoredText(typed, page), stored);
    }
};

// QTEST_MAIN provides main, which runs each test slot once per row of its _data table.
QTEST_MAIN(TextFiltersTest)
#include "tst_textfilters.moc"
