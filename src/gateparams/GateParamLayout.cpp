/*
 * Describes how each gate parameter slot is laid out as text. Slots 1 to 7 are fixed-length
 * strings split into fields. Each field has a 1-based position, a width, a control name and a kind
 * that tells the codec how to convert it; for Fixed fields the name is the literal text instead.
 * Slots 8 to 13 each hold one number tied to a single control. defaultSlot and emptyMarker give
 * the text used when a slot is malformed or blank.
 */
#include "gateparams/GateParamLayout.h"

namespace GateParamLayout {

namespace {

using K = FieldKind;

// Fields follow each other without gaps, and the last one ends at the length given in kLayouts (19
// + 2 - 1 = 20). encodeLayout relies on this when it concatenates the fields.
constexpr Field kSlot1[] = {
    {1, 5, "", K::Version},
    {6, 4, "Pass", K::Password},
    {10, 1, "#", K::Fixed},
    {11, 1, "", K::EntryCount},
    {12, 1, "DisableAMR", K::CheckBox},
    {13, 1, "CallBack", K::CheckBox},
    {14, 1, "rejectSMS", K::RejectSms},
    {15, 1, "waitmem", K::DigitIndex},
    {16, 1, "DetLine", K::CheckBox},
    {17, 1, "0", K::Fixed},
    {18, 1, "MissCallSMS", K::CheckBox},
    {19, 2, "01", K::Fixed},
};

constexpr Field kSlot2[] = {
    {1, 2, "Restart", K::RestartFlag},
    {3, 2, "Days", K::StatusDays},
    {5, 1, "#", K::Fixed},
    {6, 2, "Pulse", K::PulseFrequency},
    {8, 2, "Puls", K::PulsePeriod},
    {10, 1, "#", K::Fixed},
    {11, 4, "PIN", K::Text},
    {15, 1, "#", K::Fixed},
    {16, 1, "CLIP", K::ClipIndex},
    {17, 1, "#", K::Fixed},
    {18, 1, "CLIR", K::CheckBox},
    {19, 1, "#", K::Fixed},
    {20, 1, "IncommingVolume", K::VolumeIndex},
};

constexpr Field kSlot3[] = {
    {1, 4, "Smer1", K::DirectionCode}, {5, 1, "#", K::Fixed},
    {6, 4, "Smer2", K::DirectionCode}, {10, 1, "#", K::Fixed},
    {11, 4, "Smer3", K::DirectionCode},
};

constexpr Field kSlot4[] = {
    {1, 4, "Smer4", K::DirectionCode}, {5, 1, "#", K::Fixed},
    {6, 4, "Smer5", K::DirectionCode}, {10, 1, "#", K::Fixed},
    {11, 4, "Smer6", K::DirectionCode},
};

constexpr Field kSlot5[] = {
    {1, 4, "Smer7", K::DirectionCode}, {5, 1, "#", K::Fixed},
    {6, 4, "Smer8", K::DirectionCode}, {10, 1, "#", K::Fixed},
    {11, 4, "Smer9", K::DirectionCode},
};

constexpr Field kSlot6[] = {
    {1, 1, "Polarita", K::CheckBox},          {2, 1, "#", K::Fixed},
    {3, 1, "PotvrZnak", K::RadioIndex},       {4, 1, "#", K::Fixed},
    {5, 1, "TypTone", K::RadioIndex},         {6, 1, "#", K::Fixed},
    {7, 1, "CheckBox1", K::CheckBox},         {8, 1, "#", K::Fixed},
    {9, 1, "MinuteBeep", K::CheckBox},        {10, 1, "#", K::Fixed},
    {11, 1, "DobaHovoru", K::CheckBox},       {12, 1, "#", K::Fixed},
    {13, 1, "PINenable", K::PinInUse},        {14, 1, "#", K::Fixed},
    {15, 1, "Dial", K::DialOrDtmf},           {16, 1, "#", K::Fixed},
    {17, 1, "OutgoingVolume", K::VolumeIndex}, {18, 1, "#", K::Fixed},
    {19, 1, "CallProgressTons", K::CheckBox},
};

// The Fixed "#00#" covers positions 9 to 12 as a single field.
constexpr Field kSlot7[] = {
    {1, 2, "StartRinging", K::EchoOrRinging}, {3, 1, "#", K::Fixed},
    {4, 2, "WaitingNum", K::ListIndex},       {6, 1, "#", K::Fixed},
    {7, 2, "WaitingDial", K::ListIndex},      {9, 4, "#00#", K::Fixed},
    {13, 2, "Digits", K::ListIndex},          {15, 1, "#", K::Fixed},
    {16, 2, "CutDeadDials", K::ListIndex},    {18, 1, "#", K::Fixed},
    {19, 1, "Login", K::RadioIndex},
};

// Slot numbers with the total lengths that decodeLayout checks and encodeLayout keeps.
const SlotLayout kLayouts[] = {
    {1, 20, kSlot1}, {2, 20, kSlot2}, {3, 14, kSlot3}, {4, 14, kSlot4},
    {5, 14, kSlot5}, {6, 19, kSlot6}, {7, 19, kSlot7},
};

// Indexed by slot minus 8, so the order must stay slot 8 through 13.
const char *const kNumberControls[] = {"StatusPhone", "memGSM", "mem1", "mem2", "mem3", "mem4"};

} // namespace

// Linear search. It returns nullptr for any slot outside 1 to 7, which is how the codec tells
// layout slots from the others.
const SlotLayout *layout(int slot)
{
    for (const SlotLayout &entry : kLayouts) {
        if (entry.slot == slot)
            return &entry;
    }
    return nullptr;
}

QString defaultSlot(int slot, QChar simWildcard)
{
    switch (slot) {
    case 1:
        // Each default has its layout's length and its Fixed characters in place; this one is 20
        // characters.
        return QStringLiteral("0*00#0674#8000000000");
    case 2:
        return QStringLiteral("0003#0000#0674#1#0#1");
    case 3:
    case 4:
    case 5: {
        // Three 4-character groups of the SIM wildcard, such as "****#****#****" when the wildcard
        // is '*'.
        const QString group(4, simWildcard);
        return group + QLatin1Char('#') + group + QLatin1Char('#') + group;
    }
    case 6:
        return QStringLiteral("0#0#0#0#0#0#0#0#1#0");
    case 7:
        return QStringLiteral("00#06#00#00#00#00#1");
    default:
        // Other slots have no default and get an empty string.
        return QString();
    }
}

const char *numberControl(int slot)
{
    // The range check keeps the index within the six names.
    return slot >= 8 && slot <= 13 ? kNumberControls[slot - 8] : nullptr;
}

QString emptyMarker()
{
    // Twenty asterisks; decodeNumber treats any run of three as empty.
    return QString(20, QLatin1Char('*'));
}

} // namespace GateParamLayout
