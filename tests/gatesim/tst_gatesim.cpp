// Drives the gate simulator binary through its pseudo-terminal, the way the
// tool's serial link does.
#include "GateSimProcess.h"

using gatesim::frame;
using gatesim::Port;
using gatesim::Simulator;
using gatesim::simulatorBinary;
using gatesim::startFresh;

// The replies slot shares one simulator started in initTestCase. Every other slot starts its own
// simulator, so phone book, SMS and monitor writes cannot reach another test.
class TstGateSim : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void replies_data();
    void replies();
    void echoUntilAte0();
    void phoneBookRoundTrip();
    void phoneBookNumberForms_data();
    void phoneBookNumberForms();
    void smsPromptWriteListDelete();
    void smsPduMode_data();
    void smsPduMode();
    void eventMonitorReadBack();
    void builtinModels_data();
    void builtinModels();
    void sampleProfilesLoad();
    void badProfileRefused_data();
    void badProfileRefused();
    void reopeningThePortKeepsWorking();

private:
    // Used only by replies. Its state carries over from row to row.
    Simulator m_shared;
    Port m_sharedPort;
};

// startFresh starts built-in model 8 and sends ATE0, so the shared replies are compared without
// echo.
void TstGateSim::initTestCase()
{
    if (simulatorBinary().isEmpty())
        QSKIP("kordel-gatesim not found under $KORDEL_BUILD_DIR/tools: build the tools target first");
    QVERIFY(startFresh(m_shared, m_sharedPort));
}

// The port is closed before the simulator is stopped.
void TstGateSim::cleanupTestCase()
{
    m_sharedPort.close();
    m_shared.stop();
}

// Read-only queries against the built-in model 8 gate.
void TstGateSim::replies_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("reply");

    // frame({}) gives "\r\nOK\r\n"; frame({"+CSQ: 22,99"}) gives "\r\n+CSQ: 22,99\r\n\r\nOK\r\n".
    QTest::newRow("AT") << QByteArray("AT") << frame({});
    QTest::newRow("lower case") << QByteArray("at+csq") << frame({"+CSQ: 22,99"});
    QTest::newRow("CSQ") << QByteArray("AT+CSQ") << frame({"+CSQ: 22,99"});
    QTest::newRow("COPS") << QByteArray("AT+COPS?") << frame({"+COPS: 0,0,\"T-Mobile CZ\""});
    QTest::newRow("CSCA") << QByteArray("AT+CSCA?") << frame({"+CSCA: \"+420603052000\",145"});
    // 40 and 16 match the limits phoneBookRoundTrip enforces: a 41-digit number and a 20-character
    // name are refused.
    QTest::newRow("CPBR range") << QByteArray("AT+CPBR=?") << frame({"+CPBR: (1-250),40,16"});
    QTest::newRow("PARAM1") << QByteArray("AT+CPBR=250")
                            << frame({"+CPBR: 250,\"8*04#0674#3100010001\",129,\"PARAM1\""});
    // A range read lists positions in ascending order. PARAMk sits at position 251 - k, so PARAM3
    // is at 248 and PARAM2 at 249.
    QTest::newRow("PARAM3 to PARAM2") << QByteArray("AT+CPBR=248,249")
                                      << frame({"+CPBR: 248,\"****#****#****\",129,\"PARAM3\"",
                                                "+CPBR: 249,\"0003#0000#0674#1#0#2\",129,\"PARAM2\""});
    // An empty position inside the SIM gives OK with no lines; only a position past 250 gives
    // ERROR.
    QTest::newRow("empty position") << QByteArray("AT+CPBR=100") << frame({});
    QTest::newRow("position beyond SIM") << QByteArray("AT+CPBR=251") << frame({}, "ERROR");
    QTest::newRow("phone book rows") << QByteArray("AT+CPBR=1,2")
                                     << frame({"+CPBR: 1,\"+420222333444\",145,\"Office\"",
                                               "+CPBR: 2,\"0800123456\",129,\"Service\""});
    QTest::newRow("ADC") << QByteArray("AT#ADC=1,2") << frame({"#ADC: 1234"});
    QTest::newRow("CGDCONT") << QByteArray("AT+CGDCONT?") << frame({"+CGDCONT: 1,\"IP\",\"internet\",\"\",0,0"});
    QTest::newRow("CMGF") << QByteArray("AT+CMGF?") << frame({"+CMGF: 1"});
    QTest::newRow("version") << QByteArray("AT+GMR") << frame({"16.01.150"});
    QTest::newRow("IMEI") << QByteArray("AT+CGSN") << frame({"356000000000008"});
    QTest::newRow("PSEL") << QByteArray("AT#PSEL?") << frame({"#PSEL: 0"});
    QTest::newRow("PSET") << QByteArray("AT#PSET=0,0,-1,2,50,-20,12,6,6,18,0,32") << frame({});
    QTest::newRow("PSAV") << QByteArray("AT#PSAV") << frame({});
    QTest::newRow("MONI") << QByteArray("AT#MONI")
                          << frame({"#MONI: T-Mobile CZ BSIC:41 RxQual:0 LAC:7D0A Id:1A2B ARFCN:54 PWR:-69dbm TA:1"});
    QTest::newRow("IPR") << QByteArray("AT+IPR=115200") << frame({});
    QTest::newRow("hang up") << QByteArray("ATH") << frame({});
    QTest::newRow("ENAEVMONI") << QByteArray("AT#ENAEVMONI=1") << frame({});
    // What any module of the family answers (3GPP TS 27.007 and 27.005).
    QTest::newRow("CFUN?") << QByteArray("AT+CFUN?") << frame({"+CFUN: 1"});
    QTest::newRow("CFUN=?") << QByteArray("AT+CFUN=?") << frame({"+CFUN: (0,1,4),(0,1)"});
    QTest::newRow("CFUN=1") << QByteArray("AT+CFUN=1") << frame({});
    QTest::newRow("CFUN=7") << QByteArray("AT+CFUN=7") << frame({}, "ERROR");
    QTest::newRow("CSCS?") << QByteArray("AT+CSCS?") << frame({"+CSCS: \"IRA\""});
    QTest::newRow("CSCS=?") << QByteArray("AT+CSCS=?") << frame({"+CSCS: (\"GSM\",\"IRA\",\"8859-1\")"});
    QTest::newRow("CSCS=GSM") << QByteArray("AT+CSCS=\"GSM\"") << frame({});
    // This row depends on the CSCS=GSM row above it. Rows run in order against the one shared
    // simulator.
    QTest::newRow("CSCS is GSM") << QByteArray("AT+CSCS?") << frame({"+CSCS: \"GSM\""});
    QTest::newRow("CSCS=UCS2, not offered") << QByteArray("AT+CSCS=\"UCS2\"") << frame({}, "ERROR");
    QTest::newRow("CMEE=?") << QByteArray("AT+CMEE=?") << frame({"+CMEE: (0-2)"});
    QTest::newRow("CPIN?") << QByteArray("AT+CPIN?") << frame({"+CPIN: READY"});
    QTest::newRow("CPBS=SM") << QByteArray("AT+CPBS=\"SM\"") << frame({});
    // The numbers are used and total entries, in the order that 3GPP TS 27.007 gives them.
    QTest::newRow("CPBS?") << QByteArray("AT+CPBS?") << frame({"+CPBS: \"SM\",17,250"});
    QTest::newRow("CPBS=ME, no such storage") << QByteArray("AT+CPBS=\"ME\"") << frame({}, "ERROR");
    QTest::newRow("CGMI") << QByteArray("AT+CGMI") << frame({"Telit"});
    QTest::newRow("CGMM") << QByteArray("AT+CGMM") << frame({"GL865-DUAL V3"});
    QTest::newRow("CGMR") << QByteArray("AT+CGMR") << frame({"16.01.150"});
    QTest::newRow("CIMI") << QByteArray("AT+CIMI") << frame({"230010000000008"});
    // Three messages are stored out of 30 places. This fits smsPromptWriteListDelete, where the
    // next write gets index 3 and AT+CMGD=31 fails.
    QTest::newRow("CPMS?") << QByteArray("AT+CPMS?") << frame({"+CPMS: \"SM\",3,30,\"SM\",3,30,\"SM\",3,30"});
    QTest::newRow("CPMS=SM,SM") << QByteArray("AT+CPMS=\"SM\",\"SM\"") << frame({"+CPMS: 3,30,3,30,3,30"});
    QTest::newRow("CMGF=?") << QByteArray("AT+CMGF=?") << frame({"+CMGF: (0-1)"});
    QTest::newRow("unknown command") << QByteArray("AT+NOSUCH") << frame({}, "ERROR");
    // No reply is expected at all.
    QTest::newRow("no AT prefix") << QByteArray("HELLO") << QByteArray();
}

void TstGateSim::replies()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, reply);
    m_sharedPort.send(command + "\r\n");
    // With an empty expected reply, the test collects whatever arrives in 300 ms. readReply would
    // instead wait its full 3 s for a final result that never comes.
    QCOMPARE(reply.isEmpty() ? m_sharedPort.readFor(300) : m_sharedPort.readReply(), reply);
}

// Started without startFresh, so echo is still on.
void TstGateSim::echoUntilAte0()
{
    Simulator simulator;
    Port port;
    QVERIFY(simulator.start());
    QVERIFY(port.open(simulator.device()));

    // Every received character is echoed as it comes, the LF after the reply.
    port.send("AT\r\n");
    // The echoed "AT\r" comes first, then the reply "\r\nOK\r\n", then the echo of the LF that
    // followed the CR.
    QCOMPARE(port.readFor(300), QByteArray("AT\r\r\nOK\r\n\n"));
    // ATE0 itself is still echoed. Its trailing LF arrives with echo off, so the next command's
    // reply starts cleanly.
    QCOMPARE(port.command("ATE0"), QByteArray("ATE0\r\r\nOK\r\n"));
    QCOMPARE(port.command("AT"), QByteArray("\r\nOK\r\n"));
    // Ending with CR alone leaves no trailing LF to be echoed after the reply once echo is back
    // on. ATE1 itself arrives with echo off and is not echoed.
    port.send("ATE1\r");
    QCOMPARE(port.readReply(), QByteArray("\r\nOK\r\n"));
    port.send("AT+CSQ\r");
    QCOMPARE(port.readReply(), QByteArray("AT+CSQ\r\r\n+CSQ: 22,99\r\n\r\nOK\r\n"));
}

void TstGateSim::phoneBookRoundTrip()
{
    Simulator simulator;
    Port port;
    QVERIFY(startFresh(simulator, port));

    // Numbers bare, as model 8 takes them, with and without a type.
    QCOMPARE(port.command("AT+CPBW=5,+420111222,145,\"Typed\""), frame({}));
    // An empty type field reads back as 129, while the typed international number keeps 145.
    QCOMPARE(port.command("AT+CPBW=6,0800555,,\"Bare\""), frame({}));
    // Overwrites PARAM1 at the top position. The read-back below shows the new value.
    QCOMPARE(port.command("AT+CPBW=250,8*04#1234#3100010001,,\"PARAM1\""), frame({}));
    QCOMPARE(port.command("AT+CPBR=5,6"), frame({"+CPBR: 5,\"+420111222\",145,\"Typed\"",
                                                  "+CPBR: 6,\"0800555\",129,\"Bare\""}));
    QCOMPARE(port.command("AT+CPBR=250"), frame({"+CPBR: 250,\"8*04#1234#3100010001\",129,\"PARAM1\""}));

    // A write with only a position clears that row, and a range read then skips the empty position
    // 5.
    QCOMPARE(port.command("AT+CPBW=5"), frame({}));
    QCOMPARE(port.command("AT+CPBR=5,6"), frame({"+CPBR: 6,\"0800555\",129,\"Bare\""}));

    // Each write breaks one limit: a 41-digit number, a 20-character name, or position 251 on a
    // 250-place SIM.
    QCOMPARE(port.command("AT+CPBW=7,12345678901234567890123456789012345678901,,\"Long\""), frame({}, "ERROR"));
    QCOMPARE(port.command("AT+CPBW=7,123,,\"Much too long a name\""), frame({}, "ERROR"));
    QCOMPARE(port.command("AT+CPBW=251,123,,\"Beyond\""), frame({}, "ERROR"));
}

// A strict module takes a number in "AT+CPBW" only in its own form: quoted
// on model 7, bare elsewhere, and with the wildcard its SIM stores.
void TstGateSim::phoneBookNumberForms_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<bool>("accepted");

    const QByteArray model8 = R"({"model": 8})";
    const QByteArray model7 = R"({"model": 7})";
    // This SIM's PARAM1 holds '@' where model 8's default holds '*'. The rows below show that the
    // SIM then accepts only '@'.
    const QByteArray atSim = R"({"model": 8, "simPhoneBook": {"params": ["8@52#0674#8100010001"]}})";
    QTest::newRow("model 8, bare") << model8 << QByteArray("0800555") << true;
    QTest::newRow("model 8, quoted") << model8 << QByteArray("\"0800555\"") << false;
    QTest::newRow("model 7, quoted") << model7 << QByteArray("\"0800555\"") << true;
    QTest::newRow("model 7, bare") << model7 << QByteArray("0800555") << false;
    // The profile's numberQuoting overrides model 8's bare default.
    QTest::newRow("quoting set by the profile")
        << QByteArray(R"({"model": 8, "simPhoneBook": {"numberQuoting": "quoted"}})") << QByteArray("\"0800555\"") << true;
    QTest::newRow("* SIM, *") << model8 << QByteArray("****#****#****") << true;
    QTest::newRow("* SIM, @") << model8 << QByteArray("@@@@#@@@@#@@@@") << false;
    QTest::newRow("@ SIM, @") << atSim << QByteArray("@@@@#@@@@#@@@@") << true;
    QTest::newRow("@ SIM, *") << atSim << QByteArray("****#****#****") << false;
    // Setting the wildcard to '@' makes the SIM refuse '*'.
    QTest::newRow("wildcard set by the profile")
        << QByteArray(R"({"model": 8, "simPhoneBook": {"wildcard": "@", "params": ["8@04#0674#3100010001"]}})")
        << QByteArray("****") << false;
}

void TstGateSim::phoneBookNumberForms()
{
    QFETCH(QByteArray, profile);
    QFETCH(QByteArray, number);
    QFETCH(bool, accepted);

    Simulator simulator;
    Port port;
    const QString path = simulator.writeFile("profile.json", profile);
    QVERIFY(startFresh(simulator, port, {"--profile", path}));
    // An accepted write answers OK; a refused one answers ERROR.
    QCOMPARE(port.command("AT+CPBW=5," + number + ",,\"New\""), frame({}, accepted ? "OK" : "ERROR"));
    // Reads show the number quoted once, whatever the input form. For example, "\"0800555\"" reads
    // back as +CPBR: 5,"0800555",129,"New".
    const QByteArray stored = "+CPBR: 5,\"" + QByteArray(number).replace('"', "") + "\",129,\"New\"";
    // A refused write leaves position 5 empty, so the read gives a bare OK.
    QCOMPARE(port.command("AT+CPBR=5"), accepted ? frame({stored}) : frame({}));
}

void TstGateSim::smsPromptWriteListDelete()
{
    Simulator simulator;
    Port port;
    QVERIFY(startFresh(simulator, port));

    // The prompt has no line end after it.
    QCOMPARE(port.command("AT+CMGW=+420777000111"), QByteArray("\r\n> "));
    // Ctrl-Z (\x1a) ends the text. The reply names index 3, the lowest free one, since 1, 2 and 9
    // are taken.
    port.send("Gate alarm\x1a");
    QCOMPARE(port.readReply(), frame({"+CMGW: 3"}));

    QCOMPARE(port.command("AT+CMGL=ALL"),
             frame({"+CMGL: 1,\"STO UNSENT\",\"+420603111222\",\"\"", "Gate started",
                    "+CMGL: 2,\"STO UNSENT\",\"+420603111222\",\"\"", "Input 1 active",
                    "+CMGL: 3,\"STO UNSENT\",\"+420777000111\",\"\"", "Gate alarm",
                    "+CMGL: 9,\"REC UNREAD\",\"+420777123456\",\"\",\"24/05/01,10:20:30+08\"", "Test message"}));

    // Deleting succeeds on every index from 1 to 30, empty ones included. Index 31 is beyond the
    // 30 places.
    for (int index = 1; index <= 30; ++index)
        QCOMPARE(port.command("AT+CMGD=" + QByteArray::number(index)), frame({}));
    QCOMPARE(port.command("AT+CMGD=31"), frame({}, "ERROR"));
    // The quoted "ALL" form is accepted in text mode. An empty store answers a bare OK.
    QCOMPARE(port.command("AT+CMGL=\"ALL\""), frame({}));

    // After deleting, the next write takes index 1 again; an empty number is refused.
    QCOMPARE(port.command("AT+CMGW=+420777000111"), QByteArray("\r\n> "));
    port.send("First\x1a");
    QCOMPARE(port.readReply(), frame({"+CMGW: 1"}));
    // An empty number is refused here, although CommandGrammar admits "AT+CMGW=" as a command the
    // tool may send.
    QCOMPARE(port.command("AT+CMGW="), frame({}, "ERROR"));
}

// In PDU mode the messages are listed and read as their PDUs: the service
// centre, then an SMS-SUBMIT for a stored message or an SMS-DELIVER for a
// received one (3GPP TS 23.040), in the 7-bit alphabet where it fits.
void TstGateSim::smsPduMode_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("listing");

    // 2 is the PDU-mode status for a stored unsent message. 22 counts the octets after the
    // one-octet service-centre field "00": 23 octets in all, minus 1. A stored message carries an
    // empty service centre even though the profile sets one.
    QTest::newRow("stored, 7-bit")
        << QByteArray(R"({"status": "STO UNSENT", "number": "+46708251358", "text": "hellohello"})")
        << QByteArray("+CMGL: 1,2,,22\r\n\r\n0001000B916407281553F800000AE8329BFD4697D9EC37");
    // Status 1 is a received read message. Its PDU opens with an 8-octet service-centre part that
    // the length 28 leaves out.
    QTest::newRow("received, 7-bit, with service centre and time")
        << QByteArray(R"({"status": "REC READ", "number": "+27838890001", "text": "hellohello",)"
                      R"( "timestamp": "99/03/29,15:16:59+08"})")
        << QByteArray("+CMGL: 1,1,,28\r\n\r\n07917283010010F5040B917238880900F10000993092516195800AE8329BFD4697D9EC37");
    // The text is outside the 7-bit alphabet, so it goes as UCS-2 with two octets per character:
    // three characters give user data length 06.
    QTest::newRow("national number, UCS-2 text")
        << QByteArray(R"({"status": "STO SENT", "number": "0800123", "text": "\u010cau"})")
        << QByteArray("+CMGL: 1,3,,17\r\n\r\n0001000781800021F3000806010C00610075");
}

void TstGateSim::smsPduMode()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, listing);

    Simulator simulator;
    Port port;
    // The profile's smsCentre appears in the received message's PDU.
    const QString profile = simulator.writeFile(
        "pdu.json", R"({"model": 8, "network": {"smsCentre": "+27381000015"}, "sms": {"messages": [)" + message + "]}}");
    QVERIFY(startFresh(simulator, port, {"--profile", profile}));
    // AT+CMGF=0 switches to PDU mode for the rest of this test.
    QCOMPARE(port.command("AT+CMGF=0"), frame({}));
    // 4 is the PDU-mode status for all messages.
    QCOMPARE(port.command("AT+CMGL=4"), "\r\n" + listing + "\r\n\r\nOK\r\n");
    const QByteArray read = port.command("AT+CMGR=1");
    // +CMGR repeats the listing without the index and its comma. For example, "+CMGL: 1,2,,22..."
    // becomes "+CMGR: 2,,22...".
    QCOMPARE(read, "\r\n+CMGR: " + listing.mid(listing.indexOf(',') + 1) + "\r\n\r\nOK\r\n");
    // Text-mode forms are refused in PDU mode, and so is writing.
    QCOMPARE(port.command("AT+CMGL=\"ALL\""), frame({}, "ERROR"));
    QCOMPARE(port.command("AT+CMGW=+420777000111"), frame({}, "ERROR"));
}

void TstGateSim::eventMonitorReadBack()
{
    Simulator simulator;
    Port port;
    QVERIFY(startFresh(simulator, port));

    // Sets ADCL1's parameters 1 to 3, then its text with \22 escapes, then enables it with ",1".
    // RING and GPIO4 get partial settings.
    for (const QByteArray &command : QByteArrayList{
             "AT#ENAEVMONI=1", "AT#EVMONI=\"ADCL1\",0,1,1", "AT#EVMONI=\"ADCL1\",0,2,0805",
             "AT#EVMONI=\"ADCL1\",0,3,45",
             "AT#EVMONI=\"ADCL1\",0,0,\"AT+CMGF=1;#CMGS=+420777000111,\\22Battery low\\22\"",
             "AT#EVMONI=\"ADCL1\",1", "AT#EVMONI=\"RING\",0,1,08", "AT#EVMONI=\"RING\",0",
             "AT#EVMONI=\"GPIO4\",0,2,0"})
        QCOMPARE(port.command(command), frame({}));
    // An unknown monitor label is refused.
    QCOMPARE(port.command("AT#EVMONI=\"NOSUCH\",1"), frame({}, "ERROR"));

    const QByteArray listing = port.command("AT#EVMONI?");
    // The read-back turns \22 into plain quotes and shows the enable flag, the text, and then
    // parameters 1, 2 and 3.
    QVERIFY2(listing.contains("\r\n#EVMONI: \"ADCL1\",1,\"AT+CMGF=1;#CMGS=+420777000111,\"Battery low\"\",1,0805,45\r\n"),
             listing.constData());
    // RING was disabled and has no text, so its text field lists as empty quotes.
    QVERIFY2(listing.contains("\r\n#EVMONI: \"RING\",0,\"\",08\r\n"), listing.constData());
    QVERIFY2(listing.contains("\r\n#EVMONI: \"GPIO4\",0,\"\",4,0,2\r\n"), listing.constData());
    QVERIFY(listing.endsWith("\r\nOK\r\n"));
}

// Each built-in gate: PARAM1 at the top of the SIM begins with the model
// digit, and the event monitor listing ends with the label that moves the
// tool's read on ("SMSIN" for the LTE model 9, else "CONSUME5").
void TstGateSim::builtinModels_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("simSize");
    QTest::addColumn<QByteArray>("lastMonitor");
    // Model 3 is the one with a 100-place SIM; the others have 250.
    QTest::newRow("3") << 3 << 100 << QByteArray("CONSUME5");
    QTest::newRow("6") << 6 << 250 << QByteArray("CONSUME5");
    QTest::newRow("7") << 7 << 250 << QByteArray("CONSUME5");
    QTest::newRow("8") << 8 << 250 << QByteArray("CONSUME5");
    QTest::newRow("9") << 9 << 250 << QByteArray("SMSIN");
}

void TstGateSim::builtinModels()
{
    QFETCH(int, model);
    QFETCH(int, simSize);
    QFETCH(QByteArray, lastMonitor);

    Simulator simulator;
    Port port;
    QVERIFY(startFresh(simulator, port, {"--model", QString::number(model)}));

    const QByteArray size = QByteArray::number(simSize);
    QCOMPARE(port.command("AT+CPBR=?"), frame({"+CPBR: (1-" + size + "),40,16"}));
    const QByteArray param1 = port.command("AT+CPBR=" + size);
    // PARAM1 sits at the SIM's last position and begins with the model digit and '*'.
    QVERIFY2(param1.startsWith("\r\n+CPBR: " + size + ",\"" + QByteArray::number(model) + "*"), param1.constData());
    QVERIFY2(param1.contains("#0674#3"), param1.constData());
    QVERIFY2(param1.endsWith(",129,\"PARAM1\"\r\n\r\nOK\r\n"), param1.constData());

    // The gate holds every PARAM entry PARAM1 announces, as the tool writes them.
    const int announced = param1.at(param1.indexOf("#0674#") + 6) - '0' + 10;
    const QByteArray top = QByteArray::number(simSize - announced + 1);
    QMap<int, QByteArray> names;
    // Splitting on LF leaves a CR at each line end. For "+CPBR: 250,...,129,\"PARAM1\"\r", the
    // position is the text before the first comma, and chopped(2) drops the closing quote and the
    // CR to leave PARAM1.
    for (const QByteArray &line : port.command("AT+CPBR=" + top + "," + size).split('\n')) {
        if (line.startsWith("+CPBR: "))
            names.insert(line.mid(7, line.indexOf(',') - 7).toInt(), line.mid(line.lastIndexOf(",\"") + 2).chopped(2));
    }
    // The range must hold exactly the announced entries, with nothing missing or extra.
    QCOMPARE(names.size(), announced);
    for (int k = 1; k <= announced; ++k)
        QCOMPARE(names.value(simSize - k + 1), "PARAM" + QByteArray::number(k));

    const QByteArray listing = port.command("AT#EVMONI?");
    // Every model lists CONSUME5, even model 9, where it is not the last entry.
    QVERIFY2(listing.contains("\r\n#EVMONI: \"CONSUME5\","), listing.constData());
    const qsizetype last = listing.lastIndexOf("\r\n#EVMONI: ");
    QVERIFY2(listing.mid(last).startsWith("\r\n#EVMONI: \"" + lastMonitor + "\","), listing.constData());
    QVERIFY(listing.endsWith("\r\n\r\nOK\r\n"));
}

// Starts every sample profile in the source tree and reads PARAM1 at the top of whatever SIM size
// the profile sets.
void TstGateSim::sampleProfilesLoad()
{
    const QString folder = QFINDTESTDATA("../../tools/gatesim/profiles");
    QVERIFY2(!folder.isEmpty(), "sample profile folder not found");
    const QFileInfoList files = QDir(folder).entryInfoList({"*.json"}, QDir::Files);
    QVERIFY(files.size() >= 5);
    for (const QFileInfo &file : files) {
        Simulator simulator;
        Port port;
        QVERIFY2(startFresh(simulator, port, {"--profile", file.filePath()}), qPrintable(file.fileName()));
        const QByteArray range = port.command("AT+CPBR=?");
        QVERIFY2(range.startsWith("\r\n+CPBR: (1-"), qPrintable(file.fileName()));
        // Offset 12 is the length of "\r\n+CPBR: (1-", so for "(1-250)" this yields "250".
        const QByteArray size = range.mid(12, range.indexOf(')') - 12);
        const QByteArray param1 = port.command("AT+CPBR=" + size);
        QVERIFY2(param1.contains(",\"PARAM1\"\r\n"), qPrintable(file.fileName() + ": " + param1));
    }
}

void TstGateSim::badProfileRefused_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QByteArray>("reason");
    // Each row gives a fragment that must appear in the simulator's error output.
    QTest::newRow("PARAM1 of another model") << QByteArray(R"({"model": 7, "simPhoneBook": {"params": ["8*04#0674#3100010001"]}})")
                                             << QByteArray("PARAM1 must begin with the model digit 7");
    QTest::newRow("* on an @ SIM") << QByteArray(R"({"model": 8, "simPhoneBook": {"params": ["8*52#0674#8100010001"]}})")
                                   << QByteArray("params[0]: holds \"*\", but this SIM stores \"@\"");
    QTest::newRow("unknown quoting") << QByteArray(R"({"simPhoneBook": {"numberQuoting": "both"}})")
                                     << QByteArray("numberQuoting: must be");
}

void TstGateSim::badProfileRefused()
{
    QFETCH(QByteArray, profile);
    QFETCH(QByteArray, reason);

    // The Simulator object only supplies the temporary folder for the profile. The binary is
    // started directly, so it must exit on its own.
    Simulator simulator;
    QProcess process;
    process.start(simulatorBinary(), {"--profile", simulator.writeFile("bad.json", profile)});
    QVERIFY(process.waitForFinished(5000));
    // A bad profile ends the process with exit code 2, and the reason goes to standard error.
    QCOMPARE(process.exitCode(), 2);
    const QByteArray error = process.readAllStandardError();
    QVERIFY2(error.contains(reason), error.constData());
}

void TstGateSim::reopeningThePortKeepsWorking()
{
    Simulator simulator;
    Port port;
    QVERIFY(startFresh(simulator, port));
    for (int round = 0; round < 3; ++round) {
        port.close();
        // The port is reopened through the link path rather than the device path first announced.
        // Each of three close-and-open rounds must still get a reply.
        QVERIFY(port.open(simulator.linkPath()));
        QCOMPARE(port.command("AT+CSQ"), frame({"+CSQ: 22,99"}));
    }
    // Closing the tool's end of the line must not stop the simulator.
    QCOMPARE(simulator.process().state(), QProcess::Running);
}

// The tests run with a non-GUI application object, which the QProcess calls in these tests rely
// on.
QTEST_GUILESS_MAIN(TstGateSim)
#include "tst_gatesim.moc"
