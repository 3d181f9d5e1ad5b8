#pragma once

#include <QString>
#include <span>

// The character layout of the gate parameter slots: each slot of fixed
// length is a table of fields, walked left to right by the encoder and the
// decoder (GateParamCodec). Positions count from 1, as the gate's
// documentation counts them.
namespace GateParamLayout {

enum class FieldKind {
    Fixed,          // `fixed` is written; nothing is read
    Version,        // slot 1, 1-5: kept from the current slot 1; sets the model state
    Password,       // `Pass` text; decoding only sets the gate password
    EntryCount,     // last digit of the PARAM entry count; not decoded
    CheckBox,       // "1"/"0"; anything but "0" checks
    RadioIndex,     // item index of a radio group
    VolumeIndex,    // item index of a radio group, plus 1
    ListIndex,      // drop-down list: "0" and the item index, last two characters
    DigitIndex,     // item index as it is (one digit, `waitmem`)
    Text,           // the control's text
    DirectionCode,  // four-character code; "*" written as the SIM wildcard
    RejectSms,      // slot 1, 14: `rejectSMS` with `memGSM` set; read with slot 9
    RestartFlag,    // "10"/"00"; not read
    StatusDays,     // `Days`, and the status SMS controls that follow it
    PulseFrequency, // `Pulse`: "00", "12" or "16"
    PulsePeriod,    // `Puls` text, "00" without pulses; read with the frequency
    ClipIndex,      // `CLIP`, or `CLIPBGB` on models 6, 7, 9 and 8
    PinInUse,       // `PINenable` / `PINdisable`
    DialOrDtmf,     // `Dial` index, or `DTMFOUT` on models 6, 7, 9 and 8
    EchoOrRinging,  // "0" and `echoN`, or `StartRinging`, by the same models
};

struct Field
{
    int position;
    int width;
    const char *control; // the control's name, or the literal of a Fixed field
    FieldKind kind;
};

struct SlotLayout
{
    int slot;
    int length;
    std::span<const Field> fields;
};

// Slots 1 to 7; nullptr for any other slot.
const SlotLayout *layout(int slot);

// The default that replaces a slot of the wrong length; the direction
// slots 3 to 5 are built from the SIM wildcard in force.
QString defaultSlot(int slot, QChar simWildcard);

// Slots 8 to 13 hold one number each, without a fixed length.
const char *numberControl(int slot);

// Twenty "*": an empty number on the SIM.
QString emptyMarker();

} // namespace GateParamLayout
