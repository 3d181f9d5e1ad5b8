// The grammar the engine fuzz target holds every sent byte to: the tool's
// own commands pass, and each way of smuggling a second command, a stray
// quote or a message text past the module is caught.
#include "fuzz/CommandGrammar.h"

#include <QTest>

namespace {

// Byte 26 is Ctrl-Z, which ends a message text sent at the SMS prompt; every text piece in
// messageTexts_data closes with it.
const char kCtrlZ = 26;

} // namespace

// Tests CommandGrammar in two ways: commandFault judges one bare command, and check judges a list
// of pieces, each piece being the bytes of one send.
class CommandGrammarTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row is named by its own command, so a failing row is reported by the command's text.
    void toolCommandsPass_data()
    {
        QTest::addColumn<QByteArray>("command");
        const char *commands[] = {
            "AT",
            "ATE0",
            "ATH",
            "AT+CSQ",
            "AT+COPS?",
            "AT+CPBR=?",
            "AT+CPBR=250",
            "AT+CPBR=238,249",
            "AT+CPBW=7",
            "AT+CPBW=3,3*3#,,\"Cyril\"",
            "AT+CPBW=250,\"8*04#0674#3100010001\",,\"PARAM1\"",
            "AT+CPBW=243,@@@@@@@@@@@@@@@@@@@@,,\"PARAM8\"",
            "AT+CPBW=1,+420111,,\"Jan Novak; office\"",
            // A row the row check refused goes as it stands; nothing in it ends an argument.
            "AT+CPBW=2,12a,,\"Jan_Novak\"",
            "AT+CSCA?",
            "AT#ADC=1,2",
            "AT#ENAEVMONI=1",
            "AT#EVMONI?",
            "AT#EVMONI=\"GPIO5\",0",
            "AT#EVMONI=\"ADCL1\",0,2,0820",
            "AT#EVMONI=\"GPIO5\",0,3,",
            "AT#EVMONI=\"ADCL1\",0,0,\"AT+CMGF=1;#CMGS=+420603111222,\\22Low voltage\\22\"",
            "AT#EVMONI=\"REGISTERED\",0,0,\"AT+CMGF=1;#CMGS=,\\22\\22\"",
            "AT+CGDCONT?",
            "AT+CGDCONT=1,\"IPV4V6\",\"internet.t-mobile.cz\"",
            "AT+CMGF?",
            "AT+CMGD=7",
            "AT+CMGW=+420603111221",
            "AT+CMGW=",
            "AT+CMGL=ALL",
            "AT+GMR",
            "AT&V",
            "AT+CGSN",
            "AT#PSEL?",
            "AT#PSEL=3",
            "AT#PSET=0,0,-1,2,50,-20,12,6,6,18,0,32",
            "AT#PSAV",
            "AT^SMONP",
            "AT^MONI=5",
            "AT#MONI",
        };
        // The command doubles as the row tag; QTest::newRow takes a const char * name.
        for (const char *command : commands)
            QTest::newRow(command) << QByteArray(command);
    }
    // A command must pass both ways: commandFault on the bare text, and check on a one-piece list
    // with CR LF added, as the command would be sent.
    void toolCommandsPass()
    {
        QFETCH(QByteArray, command);
        const auto fault = CommandGrammar::commandFault(command);
        // On a fault, the optional message becomes the failure text; value_or keeps qPrintable fed
        // when there is none.
        QVERIFY2(!fault, qPrintable(fault.value_or(QString())));
        QVERIFY(!CommandGrammar::check({command + "\r\n"}));
    }

    // Each row pairs a command the grammar must refuse with a fragment of the expected reason. The
    // match uses contains, so short fragments such as "outside" or "no command" are enough.
    void smugglingIsCaught_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("why");
        QTest::newRow("second command in a bare number")
            << QByteArray("AT+CPBW=1,123;+CFUN=0,,\"Anna\"") << "outside quotes";
        QTest::newRow("name ends the quotes") << QByteArray("AT+CPBW=1,123,,\"Anna\";+CFUN=0;\"\"") << "outside quotes";
        QTest::newRow("quote left open") << QByteArray("AT+CPBW=1,\"123,,\"Anna\"") << "never closed";
        // The CR LF sits inside the quoted name, so quoting alone does not excuse a line end.
        QTest::newRow("line end in a name") << QByteArray("AT+CPBW=1,1,,\"A\r\nAT+CFUN=0\"") << "line end";
        QTest::newRow("CR alone") << QByteArray("AT+CMGW=1\rAT+CFUN=0") << "line end";
        QTest::newRow("ESC in a name") << QByteArray("AT+CPBW=1,1,,\"A\x1b\"") << "control character";
        // "12,3" adds an argument, so the line no longer fits any command the grammar knows, and
        // it is reported as "no command".
        QTest::newRow("comma splits a number") << QByteArray("AT+CPBW=1,12,3,,\"A\"") << "no command";
        QTest::newRow("negative position") << QByteArray("AT+CPBR=-4,11") << "no command";
        QTest::newRow("quote in the access point")
            << QByteArray("AT+CGDCONT=1,\"IPV4V6\",\"apn\",\"x\"") << "no command";
        // In a monitor text, \22 is the escaped quote the passing rows use, so a literal quote
        // inside leaves the outer quote unclosed.
        QTest::newRow("quote in a monitor text")
            << QByteArray("AT#EVMONI=\"RING\",0,0,\"AT+CMGF=1;#CMGS=1,\\22a\"b\\22\"") << "never closed";
        // Properly escaped quotes still cannot carry a second command through the text.
        QTest::newRow("escaped quote in a monitor text")
            << QByteArray("AT#EVMONI=\"RING\",0,0,\"AT+CMGF=1;#CMGS=1,\\22a\\22;+CFUN=0;\\22\\22\"") << "no command";
        QTest::newRow("command in a monitor phone")
            << QByteArray("AT#EVMONI=\"RING\",0,0,\"AT+CMGF=1;#CMGS=1;+CFUN=0,\\22a\\22\"") << "no command";
        QTest::newRow("command in a monitor parameter") << QByteArray("AT#EVMONI=\"RING\",0,1,05;+CFUN=0") << "outside";
        QTest::newRow("command in an SMS number") << QByteArray("AT+CMGW=1;+CFUN=0") << "outside quotes";
        QTest::newRow("unknown command") << QByteArray("AT+CFUN=0") << "no command";
        QTest::newRow("echo profile with a command") << QByteArray("AT#PSET=1;+CFUN=0") << "outside quotes";
    }
    // The violation must name the offending piece exactly, CR LF included, besides giving a reason
    // that contains the fragment.
    void smugglingIsCaught()
    {
        QFETCH(QByteArray, command);
        QFETCH(QString, why);
        const auto violation = CommandGrammar::check({command + "\r\n"});
        QVERIFY(violation);
        QCOMPARE(violation->piece, command + "\r\n");
        QVERIFY2(violation->why.contains(why), qPrintable(violation->why));
    }

    // A message text goes out once per AT+CMGW=, right after it, and holds
    // only what the SMS boxes let through.
    void messageTexts_data()
    {
        // Each row is a sequence of sends. The grammar has to follow state across pieces to know
        // when a message text may come.
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QString>("why"); // "" when they pass
        // After this write, exactly one text piece ending in Ctrl-Z is allowed.
        const QByteArray write = "AT+CMGW=+420111\r\n";
        QTest::newRow("text at the prompt") << QList<QByteArray>{write, "Gate started 1.5V (ok)!" + QByteArray(1, kCtrlZ)}
                                            << "";
        QTest::newRow("empty text") << QList<QByteArray>{write, QByteArray(1, kCtrlZ)} << "";
        // A write that is never followed by a text is not an error: ordinary commands after it
        // still pass.
        QTest::newRow("refused write") << QList<QByteArray>{write, "AT\r\n", "AT+CMGL=ALL\r\n"} << "";
        // A text that comes after a command following the write is refused.
        QTest::newRow("command before the text")
            << QList<QByteArray>{write, "AT\r\n", "Hello" + QByteArray(1, kCtrlZ)} << "part of the text";
        QTest::newRow("text outside a save") << QList<QByteArray>{"Hello" + QByteArray(1, kCtrlZ)} << "no AT+CMGW";
        // One write admits one text: the second text is reported as if no AT+CMGW came before it.
        QTest::newRow("second text for one write")
            << QList<QByteArray>{write, "A" + QByteArray(1, kCtrlZ), "B" + QByteArray(1, kCtrlZ)} << "no AT+CMGW";
        // An embedded Ctrl-Z would end the text early and leave "AT+CFUN=0" to be read as a
        // command.
        QTest::newRow("Ctrl-Z inside") << QList<QByteArray>{write, "A\x1a" "AT+CFUN=0\r\n" + QByteArray(1, kCtrlZ)}
                                       << "Ctrl-Z";
        QTest::newRow("ESC inside") << QList<QByteArray>{write, "A\x1b" + QByteArray(1, kCtrlZ)} << "ESC";
        QTest::newRow("line end inside") << QList<QByteArray>{write, "A\r\nAT" + QByteArray(1, kCtrlZ)} << "line end";
        QTest::newRow("quote inside") << QList<QByteArray>{write, "\";+CFUN=0" + QByteArray(1, kCtrlZ)}
                                      << "character set";
        // The piece ends in neither CR LF nor Ctrl-Z.
        QTest::newRow("neither end") << QList<QByteArray>{"AT+CSQ"} << "neither";
    }
    void messageTexts()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QString, why);
        const auto violation = CommandGrammar::check(pieces);
        // An empty reason means the row must pass. Failing rows check only the reason, not which
        // piece was named.
        if (why.isEmpty()) {
            QVERIFY2(!violation, violation ? qPrintable(violation->why) : "");
            return;
        }
        QVERIFY(violation);
        QVERIFY2(violation->why.contains(why), qPrintable(violation->why));
    }
};

// The tests create no application object; the grammar calls need no event loop.
QTEST_APPLESS_MAIN(CommandGrammarTest)
#include "tst_commandgrammar.moc"
