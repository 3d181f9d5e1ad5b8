// The engine's receive path on fuzzed bytes from the module: line assembly
// and dispatch, also while each operation runs, on virtual time. Beside the
// sanitizers it checks what goes out: whatever comes in, and whatever texts
// the boxes, files and phone book hold, every piece the engine sends must be
// one of the tool's commands or a message text at an SMS save's prompt
// (CommandGrammar).
//
// The input:
//   byte 0  the gate: bits 0-2 its model (0 and 7: none yet, as the
//           start-up parameter file leaves the window; then 3, 6, 7, 8, 8
//           with "@" as SIM wildcard, 9), bit 3 numbers quoted in AT+CPBW,
//           bits 4-5 the SIM size (unknown, 12, 20, 250), bits 6-7 the
//           PARAM entries (8, 10, 13, 14)
//   byte 1  the window: bit 0 the window's box rules clean the texts set
//           below (else they go in as they are), bit 1 the MONITOR page is
//           Active, bit 2 the engine is idle, bit 3 the status SMS is on,
//           bit 4 the GSM scan and bit 5 the signal scan are started, bit 6
//           the ring and port 3 monitors are off, bit 7 the SMS centre is
//           still to be asked for
//   then    bytes from the module, except for these control bytes (the
//           engine drops control bytes other than CR anyway):
//     0x01  the bytes so far arrive, in one received-bytes notification
//     0x02  ten silent seconds: a polling tick
//     0x03  Save of the gate settings       0x06  Save SMSs
//     0x04  Save of the phone book to SIM   0x07  Delete SMSs
//     0x05  Load of the phone book from SIM 0x08  Load SMSs
//     0x0b  Load of the gate settings
//     0x0c  a MONITOR page action, by the next byte (Gate::act)
//     0x0e  a text, by the next bytes: where it goes (textPlaces()), its
//           length, then the text itself
// The scripts' dictionary (engine.dict) holds the module's reply tokens.
//
// KORDEL_FUZZ_TRACE=1 in the environment prints every piece sent, for
// reading what an input does.
#include "CommandGrammar.h"
#include "FuzzSupport.h"
#include "ModelSlots.h"
#include "WindowRules.h"

#include "app/StartOptions.h"
#include "engine/AtEngine.h"
#include "gate/GateSession.h"
#include "engine/ServiceCommands.h"
#include "engine/GateModel.h"
#include "gateparams/GateParamCodec.h"
#include "gateparams/GateParamLayout.h"
#include "gateparams/GateParamRecord.h"
#include "gateparams/GateParamView.h"
#include "gateparams/GateWriteChain.h"
#include "gateparams/ParameterRead.h"
#include "phonebook/PhoneBookTransfer.h"
#include "sms/SmsTransfer.h"
#include "support/FakeLink.h"
#include "support/RecordingEngineWindow.h"
#include "support/VirtualClock.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kCtrlZ = 26;

enum Marker : unsigned char {
    Arrive = 0x01,
    PollTick = 0x02,
    SaveGate = 0x03,
    SavePhoneBook = 0x04,
    LoadPhoneBook = 0x05,
    SaveSms = 0x06,
    DeleteSms = 0x07,
    LoadSms = 0x08,
    LoadGate = 0x0b,
    Action = 0x0c,
    Text = 0x0e,
};

constexpr int kSimSizes[] = {0, 12, 20, 250};
constexpr int kParamCounts[] = {8, 10, 13, 14};

enum class Place { PhoneBookLine, SmsNumber, SmsText, Control, Slot, EchoProfile };

struct TextPlace
{
    Place place;
    int k = 0;                     // SMS slot or gate parameter slot
    const char *control = nullptr; // Control
};

// Where a text of the input goes: a line of the phone book ("name=number"),
// an SMS slot's number or text, a box of the window, a gate parameter slot
// as a file or the SIM leaves it, or the settings file's echo profile.
const QList<TextPlace> &textPlaces()
{
    static const QList<TextPlace> places = [] {
        QList<TextPlace> list{{Place::PhoneBookLine}, {Place::EchoProfile}};
        for (int k = 1; k <= SmsView::SlotCount; ++k)
            list << TextPlace{Place::SmsNumber, k} << TextPlace{Place::SmsText, k};
        for (int k = 1; k <= 15; ++k)
            list << TextPlace{Place::Slot, k};
        for (const char *control :
             {"EVPhone", "EVSMS", "ELPhone", "ELSMS", "ERPhone", "ERSMS", "EP1Phone", "EP1SMS", "EP2Phone", "EP2SMS",
              "EP3Phone", "EP3SMS", "EVoltageV", "EVoltageDV", "EVTime", "ERings", "P1Time", "P2Time", "P3Time",
              "CGDCONT", "StatusPhone", "memGSM", "mem1", "mem2", "mem3", "mem4", "Pass", "PIN", "Smer1", "Smer2",
              "Smer3", "Smer4", "Smer5", "Smer6", "Smer7", "Smer8", "Smer9", "Puls", "StartRinging", "echoN"})
            list << TextPlace{Place::Control, 0, control};
        return list;
    }();
    return places;
}

// The bytes of the input, read front to back; past the end they read as 0.
class Input
{
public:
    explicit Input(const QByteArray &bytes) : m_bytes(bytes) {}
    bool atEnd() const { return m_at >= m_bytes.size(); }
    unsigned char next() { return atEnd() ? 0 : static_cast<unsigned char>(m_bytes.at(m_at++)); }
    QByteArray take(int count)
    {
        const QByteArray part = m_bytes.mid(m_at, count);
        m_at += part.size();
        return part;
    }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};


// The link, noting for every message text whether an SMS save was writing
// when it went out.
class WatchedLink : public FakeLink
{
public:
    using FakeLink::FakeLink;

    void send(const QByteArray &bytes) override
    {
        if (bytes.endsWith(kCtrlZ) && sms && !sms->writing())
            textsOutsideASave << bytes;
        FakeLink::send(bytes);
    }

    const SmsTransfer *sms = nullptr;
    QList<QByteArray> textsOutsideASave;
};

// The engine as the window holds it, on a fake link and virtual time.
struct Gate
{
    VirtualClock clock;
    WatchedLink link{&clock};
    RecordingEngineWindow window;
    FakePhoneBookView phoneBook;
    RuledSmsView sms;
    RuledControls controls;
    GateParamControls view{controls};
    StartOptions options;
    GateSession engine{window, link, clock, GateSession::Views{&phoneBook, &sms, &view}};

    Gate()
    {
        QObject::connect(&link, &SerialLink::bytesAvailable, &engine, [this](int count) { engine.receive(count); });
        link.sms = &engine.sms();
        controls.gateModel = &engine.gateModel();
        engine.setOptions(&options);
        GateParamCodec &codec = engine.gateCodec();
        engine.phoneBook().setGateParamCodec([&codec](int k) { codec.decode(k); }, [&codec](int k) { codec.encode(k); });
        link.setComNumber(1);
        link.send("");
        link.clearSent();
    }

    void setUp(unsigned char gate, unsigned char flags)
    {
        const bool rules = flags & 0x01;
        controls.rulesOn = rules;
        if (rules)
            controls.startAsTheForms();
        sms.rulesOn = rules;
        window.active = flags & 0x02;
        window.gsmScan = flags & 0x10;
        window.signalScan = flags & 0x20;

        EngineState &state = engine.state();
        GateModel &model = engine.gateModel();
        // The record as the start-up parameter file leaves it, slot 1 from
        // the gate of the chosen model.
        for (int k = 1; k <= GateParamRecord::SlotCount; ++k) {
            const char *slot1 = modelSlot1(gate);
            engine.gateParams().slot(k) =
                k == 1 && slot1 ? QString::fromLatin1(slot1) : GateParamLayout::defaultSlot(k, QLatin1Char('*'));
            engine.gateCodec().decode(k, GateParamCodec::Report::Quiet);
        }
        if (gate & 0x08)
            model.numberQuote = QStringLiteral("\"");
        state.simSize = kSimSizes[(gate >> 4) & 0x03];
        model.paramCount = kParamCounts[(gate >> 6) & 0x03];
        if (state.simSize > 0)
            state.operatorName = "\"T-Mobile CZ\"";
        state.idle = flags & 0x04;
        state.signalScan = flags & 0x20;
        state.centreQueried = !(flags & 0x80);
        model.loadedCount = 0;
        window.loadErrorVisible = false;

        controls.setChecked(QStringLiteral("Status"), flags & 0x08);
        controls.setChecked(QStringLiteral("Port1Hi"), true);
        controls.setChecked(QStringLiteral("Port2Lo"), true);
        controls.setChecked(QStringLiteral("Port3Hi"), true);
        if (flags & 0x40) {
            controls.setShown(QStringLiteral("EvRActivate"), false);
            controls.setShown(QStringLiteral("EvP3Activate"), false);
        }
    }

    void putText(const TextPlace &where, const QByteArray &bytes)
    {
        const QString text = QString::fromLatin1(bytes);
        switch (where.place) {
        case Place::PhoneBookLine:
            phoneBook.lines << text;
            break;
        case Place::SmsNumber:
            sms.setSlotNumber(where.k, text);
            break;
        case Place::SmsText:
            sms.setSlotText(where.k, text);
            break;
        case Place::Control:
            controls.setText(QString::fromLatin1(where.control), text);
            break;
        case Place::Slot:
            engine.gateParams().slot(where.k) = text;
            break;
        case Place::EchoProfile:
            options.pset = text;
            break;
        }
    }

    void act(unsigned char action)
    {
        ServiceCommands &service = engine.service();
        switch (action % 14) {
        case 0:
            service.version();
            break;
        case 1:
            service.profile();
            break;
        case 2:
            service.imei();
            break;
        case 3:
            service.echoProfileQuery();
            break;
        case 4:
            service.reconfigureEcho();
            break;
        case 5: {
            // The user picks one of the list's four levels.
            const int level = (action / 14) % 4;
            service.echoLevelChosen(level, QString::number(level));
            break;
        }
        case 6:
        case 7:
            window.gsmScan = action % 14 == 6;
            service.gsmScanSelected(window.gsmScan);
            break;
        case 8:
        case 9:
            window.signalScan = action % 14 == 8;
            service.signalScanSelected(window.signalScan);
            break;
        case 10:
            engine.parameterRead().reload();
            break;
        case 11:
            window.active = !window.active;
            engine.modeChanged();
            break;
        case 12:
            engine.ledTick();
            break;
        default:
            engine.setInitialState();
            break;
        }
    }

    // The button that starts an operation.
    void click(Marker button)
    {
        switch (button) {
        case SaveGate:
            engine.gateWrite().saveToGate();
            break;
        case SavePhoneBook:
            engine.phoneBook().saveClick();
            break;
        case LoadPhoneBook:
            engine.phoneBook().loadClick();
            break;
        case SaveSms:
            engine.sms().save();
            break;
        case DeleteSms:
            engine.sms().deleteAll();
            break;
        case LoadSms:
            engine.sms().load();
            break;
        case LoadGate:
            engine.parameterRead().loadFromGate();
            break;
        default:
            break;
        }
    }

    void run(Input &input)
    {
        QByteArray arriving;
        auto arrive = [&] {
            if (!arriving.isEmpty())
                link.feed(arriving);
            arriving.clear();
        };
        while (!input.atEnd()) {
            const unsigned char byte = input.next();
            switch (byte) {
            case Arrive:
                arrive();
                break;
            case PollTick:
                arrive();
                clock.wait(AtEngine::PollInterval);
                engine.pollTick();
                break;
            case SaveGate:
            case SavePhoneBook:
            case LoadPhoneBook:
            case SaveSms:
            case DeleteSms:
            case LoadSms:
            case LoadGate:
                arrive();
                // The busy lock greys every button that starts one.
                if (!window.locked)
                    click(Marker(byte));
                break;
            case Action:
                arrive();
                act(input.next());
                break;
            case Text: {
                arrive();
                const TextPlace &where = textPlaces().at(input.next() % textPlaces().size());
                putText(where, input.take(input.next()));
                break;
            }
            default:
                arriving.append(char(byte));
                break;
            }
        }
        arrive();
    }
};

bool environmentFlag(const char *name)
{
    return qEnvironmentVariableIntValue(name) != 0;
}

// What a piece is, for telling kinds of findings apart: the command up to
// its arguments, or a message text.
QString pieceName(const QByteArray &piece)
{
    if (piece.endsWith(kCtrlZ))
        return QStringLiteral("message text");
    qsizetype end = 0;
    while (end < piece.size() && end < 16 && !QByteArrayView("=?\r\n").contains(piece.at(end)))
        ++end;
    return QString::fromLatin1(piece.left(end));
}

void fault(const QString &why, const QByteArray &piece)
{
    FuzzSupport::finding("engine", why + QStringLiteral(" (") + pieceName(piece) + QLatin1Char(')'),
                         CommandGrammar::printable(piece));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input input(FuzzSupport::input(data, size));
    Gate gate;
    gate.setUp(input.next(), input.next());
    try {
        gate.run(input);
    } catch (const PortError &) {
        // The link closed for good; what went out until then is checked.
    }

    static const bool trace = environmentFlag("KORDEL_FUZZ_TRACE");
    if (trace) {
        for (const FakeLink::Sent &sent : gate.link.sent())
            std::fprintf(stderr, "%8lld ms  %s\n", static_cast<long long>(sent.at),
                         qPrintable(CommandGrammar::printable(sent.bytes)));
    }
    for (const QByteArray &text : gate.link.textsOutsideASave)
        fault(QStringLiteral("a message text sent while no SMS save writes"), text);
    if (const auto violation = CommandGrammar::check(gate.link.sentCommands()))
        fault(violation->why, violation->piece);
    return 0;
}
