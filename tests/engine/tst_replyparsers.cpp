// Field extraction from reply lines as modules really send them.
#include "engine/ReplyParsers.h"

#include <QTest>

using namespace ReplyParsers;

// Each slot named X is paired with the table X_data, and QtTest runs X once per row. A row's name
// shows in the log when that row fails.
class ReplyParsersTest : public QObject
{
    Q_OBJECT
private slots:
    void signalLevel_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("level"); // -1: not a number, line dropped
        QTest::newRow("usual") << QByteArray("+CSQ: 17,99") << 17;
        QTest::newRow("no blank") << QByteArray("+CSQ:9,0") << 9;
        // 99 comes back as the level and is not refused. The rows below show that values under 0
        // and above 99 are dropped, so only 0 to 99 get through.
        QTest::newRow("undetectable") << QByteArray("+CSQ: 99,99") << 99;
        QTest::newRow("blanks around") << QByteArray("+CSQ:  21 ,3") << 21;
        QTest::newRow("no comma") << QByteArray("+CSQ: 17") << -1;
        QTest::newRow("letters") << QByteArray("+CSQ: x,99") << -1;
        QTest::newRow("empty field") << QByteArray("+CSQ: ,99") << -1;
        QTest::newRow("negative") << QByteArray("+CSQ: -1,99") << -1;
        QTest::newRow("above 99") << QByteArray("+CSQ: 100,99") << -1;
        // 2147483648 is one past the largest int. The parser has to refuse it rather than let it
        // wrap to a negative or small value.
        QTest::newRow("beyond int") << QByteArray("+CSQ: 2147483648,99") << -1;
    }
    void signalLevel()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, level);
        const auto parsed = ReplyParsers::signalLevel(line);
        // value_or(-1) turns an empty optional into -1, so one int column holds both outcomes. A
        // level that parsed can never be -1, because negatives are refused.
        QCOMPARE(parsed.value_or(-1), level);
    }

    void operatorName_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("quoted") << QByteArray("+COPS: 0,0,\"T-Mobile CZ\"") << QByteArray("\"T-Mobile CZ\"");
        // The name keeps its opening quote and is cut to 20 bytes. That is the quote plus the 19
        // bytes of "A very long operato".
        QTest::newRow("cut at 20") << QByteArray("+COPS: 0,0,\"A very long operator name\"")
                                   << QByteArray("\"A very long operato");
        // With no quote in the line, the whole line comes back unchanged.
        QTest::newRow("no quote") << QByteArray("+COPS: 0") << QByteArray("+COPS: 0");
        QTest::newRow("AMENA") << QByteArray("+COPS: 0,0,\"AMENA\"") << QByteArray("ORANGE");
        // The quoted name AMENA and the quoted digits 21403 both come back as ORANGE, without
        // quotes.
        QTest::newRow("21403") << QByteArray("+COPS: 0,2,\"21403\"") << QByteArray("ORANGE");
    }
    void operatorName()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, name);
        QCOMPARE(ReplyParsers::operatorName(line), name);
    }

    void phoneBookSize_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("size");
        // The size is the upper bound inside the parentheses. For "(1-250)" that is 250.
        QTest::newRow("usual") << QByteArray("+CPBR: (1-250),40,18") << 250;
        QTest::newRow("ten") << QByteArray("+CPBR: (1-10),20,14") << 10;
        QTest::newRow("blanks") << QByteArray("+CPBR: (1- 100 ),40,16") << 100;
        // Without the closing bracket the range is not read at all.
        QTest::newRow("no bracket") << QByteArray("+CPBR: (1-250") << -1;
        // The second minus makes the bound the smallest int, and a bound below 1 is refused.
        QTest::newRow("negative") << QByteArray("+CPBR: (1--2147483648)") << -1;
        QTest::newRow("zero") << QByteArray("+CPBR: (1-0)") << -1;
        QTest::newRow("no SIM holds so many") << QByteArray("+CPBR: (1-2147483647)") << -1;
        // 1000 is the largest size these rows accept, while 2147483647 in the row above is
        // refused.
        QTest::newRow("largest") << QByteArray("+CPBR: (1-1000)") << 1000;
    }
    void phoneBookSize()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, size);
        QCOMPARE(ReplyParsers::phoneBookSize(line).value_or(-1), size);
    }

    void smsCentre_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("centre");
        QTest::newRow("usual") << QByteArray("+CSCA: \"+420603052000\",145") << QByteArray("+420603052000");
        QTest::newRow("empty") << QByteArray("+CSCA: \"\",129") << QByteArray("");
        // A line with no quotes gives the same empty result as an empty quoted centre, so this
        // table cannot tell the two apart.
        QTest::newRow("no quotes") << QByteArray("+CSCA: 0") << QByteArray("");
    }
    void smsCentre()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, centre);
        QCOMPARE(ReplyParsers::smsCentre(line), centre);
    }

    void boardVoltage_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("raw");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("1234") << QByteArray("#ADC: 1234") << 1234 << QByteArray("12.34");
        // The text is the raw value as hundredths, with two digits on each side of the point. For
        // example, 500 is written as "05.00".
        QTest::newRow("500") << QByteArray("#ADC: 500") << 500 << QByteArray("05.00");
        QTest::newRow("2000") << QByteArray("#ADC:2000") << 2000 << QByteArray("20.00");
        // Only the last four digits are kept: 12345 becomes raw 2345, written as "23.45".
        QTest::newRow("five digits keep the last four") << QByteArray("#ADC: 12345") << 2345 << QByteArray("23.45");
        QTest::newRow("not a number") << QByteArray("#ADC: 1,2") << -1 << QByteArray();
        QTest::newRow("negative") << QByteArray("#ADC: -123") << -1 << QByteArray();
    }
    void boardVoltage()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, raw);
        QFETCH(QByteArray, text);
        const auto voltage = ReplyParsers::boardVoltage(line);
        // A parse that fails compares as -1. The empty text in those rows is never looked at,
        // because of the check below.
        QCOMPARE(voltage ? voltage->raw : -1, raw);
        if (voltage)
            QCOMPARE(voltage->text, text);
    }

    void phoneBookRow_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("index");
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<QByteArray>("name");
        // The index is kept as text, and the number and name come from between quotes. The third
        // field (129 or 145) is not checked by any row.
        QTest::newRow("PARAM1") << QByteArray("+CPBR: 250,\"8306#1#0#00\",129,\"PARAM1\"") << QByteArray("250")
                                << QByteArray("8306#1#0#00") << QByteArray("PARAM1");
        QTest::newRow("international") << QByteArray("+CPBR: 3,\"+420777123456\",145,\"Jan Novak\"")
                                       << QByteArray("3") << QByteArray("+420777123456") << QByteArray("Jan Novak");
        QTest::newRow("empty number") << QByteArray("+CPBR: 7,\"\",129,\"X\"") << QByteArray("7") << QByteArray("")
                                      << QByteArray("X");
        // Fields without their quotes are not taken from anywhere else.
        QTest::newRow("no quotes") << QByteArray("+CPBR: 1,2,3") << QByteArray("1") << QByteArray()
                                   << QByteArray();
        QTest::newRow("name without quotes") << QByteArray("+CPBR: 4,\"123\",129,Ann") << QByteArray("4")
                                             << QByteArray("123") << QByteArray();
        // The number runs from its quote to the next quote, so it takes in "123,129,". That leaves
        // the name with no opening quote, so the name is empty.
        QTest::newRow("unclosed number") << QByteArray("+CPBR: 5,\"123,129,\"Ann") << QByteArray("5")
                                         << QByteArray("123,129,") << QByteArray();
        // A semicolon in the number is kept as it stands. This parser does not refuse it.
        QTest::newRow("semicolon in the number")
            << QByteArray("+CPBR: 1,\"555;+CFUN=0\",129,\"Ann\"") << QByteArray("1") << QByteArray("555;+CFUN=0")
            << QByteArray("Ann");
    }
    void phoneBookRow()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, index);
        QFETCH(QByteArray, number);
        QFETCH(QByteArray, name);
        const PhoneBookRow row = ReplyParsers::phoneBookRow(line);
        QCOMPARE(row.index, index);
        QCOMPARE(row.number, number);
        QCOMPARE(row.name, name);
    }
};

QTEST_APPLESS_MAIN(ReplyParsersTest)
#include "tst_replyparsers.moc"
