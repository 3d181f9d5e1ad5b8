// The gate slot decoder on fuzzed slots, with controls that behave like the
// window's (their box rules, lists and radio groups). A slot comes from the
// SIM or a parameter file and goes back to the SIM as the number of a PARAM
// entry once the controls have been through the encoder. So beside the
// sanitizers it checks, for every slot the decoder takes without a
// conversion error, that the slot it encodes back
//   - has the length of its layout (slots 1 to 7),
//   - holds only what a SIM number may hold ("0-9+*#" and model 8's "@"),
//   - is what it encodes to once more after being decoded: the controls
//     keep what they show.
//
// The input: byte 0 the slot (low nibble: 0 to 14 for slots 1 to 15) and
// the gate model (bits 4-6: 0 and 7 none yet, then 3, 6, 7, 8, 8 with "@"
// as SIM wildcard, 9); the rest is the slot's text.
#include "CommandGrammar.h"
#include "FuzzSupport.h"
#include "ModelSlots.h"
#include "WindowRules.h"

#include "engine/GateModel.h"
#include "gateparams/GateParamCodec.h"
#include "gateparams/GateParamLayout.h"
#include "gateparams/GateParamRecord.h"
#include "support/RecordingEngineWindow.h"

namespace {


struct Codec
{
    GateParamRecord record;
    GateModel model;
    RuledControls controls;
    RecordingEngineWindow window;
    GateParamCodec codec{record, model, controls, window};

    explicit Codec(const char *slot1)
    {
        controls.rulesOn = true;
        controls.gateModel = &model;
        controls.startAsTheForms();
        // As the start-up parameter file leaves the window.
        for (int k = 1; k <= GateParamRecord::SlotCount; ++k) {
            record.slot(k) = k == 1 && slot1 ? QString::fromLatin1(slot1) : GateParamLayout::defaultSlot(k, QLatin1Char('*'));
            codec.decode(k, GateParamCodec::Report::Quiet);
        }
    }
};

void fail(int k, const QString &what, const QString &slot, const QString &encoded)
{
    FuzzSupport::finding("gateslots", QStringLiteral("slot %1: %2").arg(k).arg(what),
                         QStringLiteral("\"%1\" encodes to \"%2\"")
                             .arg(CommandGrammar::printable(slot.toLatin1()), CommandGrammar::printable(encoded.toLatin1())));
}

bool simNumber(const QString &text)
{
    static const QString allowed = QStringLiteral("0123456789+*#@");
    for (const QChar c : text) {
        if (!allowed.contains(c))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::input(data, size);
    if (bytes.isEmpty())
        return 0;
    const auto first = static_cast<unsigned char>(bytes.at(0));
    const int k = (first & 0x0f) % 15 + 1;
    Codec c(modelSlot1(first >> 4));
    const QString slot = QString::fromLatin1(bytes.mid(1));
    c.record.slot(k) = slot;
    if (!c.codec.decode(k, GateParamCodec::Report::Quiet) || k >= 14)
        return 0;

    const GateParamLayout::SlotLayout *layout = GateParamLayout::layout(k);
    if (layout && c.record.slot(k).size() != layout->length)
        fail(k, QStringLiteral("the decoder left a slot of the wrong length in the record"), slot, c.record.slot(k));
    c.codec.encode(k);
    const QString encoded = c.record.slot(k);
    if (layout && encoded.size() != layout->length)
        fail(k, QStringLiteral("not the length of its layout (%1)").arg(layout->length), slot, encoded);
    // A slot is written back as it came, whatever it holds (the gate write
    // refuses to send what would end its argument; the engine target checks
    // that); the encoding itself never puts in a character a number cannot
    // hold.
    for (const QChar c : encoded) {
        if (!simNumber(QString(c)) && !slot.contains(c))
            fail(k, QStringLiteral("a character a SIM number cannot hold"), slot, encoded);
    }
    if (!c.codec.decode(k, GateParamCodec::Report::Quiet))
        fail(k, QStringLiteral("the encoded slot does not decode"), slot, encoded);
    c.codec.encode(k);
    if (c.record.slot(k) != encoded)
        fail(k, QStringLiteral("decoded and encoded again it changes"), slot,
             encoded + QStringLiteral("\", and then \"") + c.record.slot(k));
    return 0;
}
