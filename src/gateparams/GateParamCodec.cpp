/*
 * Converts the gate parameter slots into control states and back. Slots 1 to 7 are fixed-width
 * strings split into fields by GateParamLayout, and each field's kind decides how its text becomes
 * a check, an index or the text of a named control. Slots 8 to 13 each hold one number in one edit
 * box. Decoding slot 1 also fills GateModel, and those model flags then steer how slots 2, 6 and 7
 * decode and encode, so slot 1 must be decoded first. encode walks the same layouts back, and a
 * field falls back to its current slot text when its control gives no value of the right width.
 */
#include "gateparams/GateParamCodec.h"

#include "app/LanguageTexts.h"
#include "engine/EngineWindow.h"
#include "gateparams/ControlAccess.h"
#include "engine/GateModel.h"
#include "gateparams/GateParamLayout.h"
#include "gateparams/GateParamRecord.h"

#include <optional>

using GateParamLayout::Field;
using GateParamLayout::FieldKind;

namespace {

// Fallback used when no texts are set or setTexts gets null, so m_texts is never null.
const LanguageTexts kDefaultTexts;

// Parses in base 10. Empty text or a non-digit gives nullopt rather than 0, which lets callers
// report the field.
std::optional<int> toInteger(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString name(const Field &field)
{
    return QString::fromLatin1(field.control);
}

} // namespace

GateParamCodec::GateParamCodec(GateParamRecord &record, GateModel &model, ControlAccess &controls,
                               EngineWindow &window)
    : m_record(record), m_model(model), m_controls(controls), m_window(window), m_texts(&kDefaultTexts)
{
}

void GateParamCodec::setTexts(const LanguageTexts *texts)
{
    m_texts = texts ? texts : &kDefaultTexts;
}

QString GateParamCodec::conversionError(const QString &text) const
{
    return m_texts->message(LanguageTexts::NotAnInteger).arg(text);
}

bool GateParamCodec::telitControls() const
{
    return m_model.isModel679 || m_model.isModel8;
}

void GateParamCodec::reportConversion(const QString &text)
{
    // A Quiet decode still fails on the field; it only skips the message.
    if (m_report == Report::Show)
        m_window.showError(conversionError(text));
}

bool GateParamCodec::decode(int k, Report report)
{
    // Stored for the whole decode, because reportConversion reads it inside the field loop. Slots
    // 14 and 15 match neither table and return true untouched.
    m_report = report;
    if (GateParamLayout::layout(k))
        return decodeLayout(k);
    if (GateParamLayout::numberControl(k))
        return decodeNumber(k);
    return true;
}

void GateParamCodec::setModelState(const QString &slot1)
{
    // slot1 needs at least three characters; decodeLayout calls this only after forcing the slot
    // to its 20-character length.
    const QChar digit = slot1.at(0);
    m_model.modelDigit = digit;
    m_model.isModel3 = digit == QLatin1Char('3');
    m_model.isModel679 = digit == QLatin1Char('6') || digit == QLatin1Char('7') || digit == QLatin1Char('9');
    m_model.isModel7 = digit == QLatin1Char('7');
    m_model.isModel8 = digit == QLatin1Char('8');
    m_model.isModel9 = digit == QLatin1Char('9');
    // For example, a slot starting "3*08" sets both isModel3 and isVersion308.
    m_model.isVersion308 = slot1.left(4) == QLatin1String("3*08");
    // Model 8 with a third character above '4' uses '@': "8*5…" gives '@' and "8*4…" gives '*'.
    // Every other model gets '*'.
    const bool atSign = m_model.isModel8 && slot1.at(2) > QLatin1Char('4');
    m_model.simWildcard = atSign ? QLatin1Char('@') : QLatin1Char('*');
}

bool GateParamCodec::decodeLayout(int k)
{
    const GateParamLayout::SlotLayout &slotLayout = *GateParamLayout::layout(k);
    if (k == 1)
        m_model.simWildcard = QLatin1Char('*');
    // A reference into the record, so the default replacement below also changes the stored slot.
    QString &slot = m_record.slot(k);
    if (slot.size() != slotLayout.length) {
        slot = GateParamLayout::defaultSlot(k, m_model.simWildcard);
        m_window.setLoadErrorVisible(true);
    }

    for (const Field &field : slotLayout.fields) {
        // Positions are 1-based: position 6 with width 4 reads characters 6 to 9.
        const QString value = slot.mid(field.position - 1, field.width);
        // Each number field reports its own failure. The caller then returns false, which leaves
        // the controls set by earlier fields as they are and does not count the slot as loaded.
        auto number = [&]() {
            const auto n = toInteger(value);
            if (!n)
                reportConversion(value);
            return n;
        };
        switch (field.kind) {
        case FieldKind::Fixed:
        case FieldKind::EntryCount:
        case FieldKind::RejectSms:
        case FieldKind::RestartFlag:
        case FieldKind::PulsePeriod:
            // Nothing to show here. Fixed text is constant, the others are rebuilt on encode from
            // controls or GateModel, and the pulse period is read together with the frequency.
            break;
        case FieldKind::Version:
            m_window.setStatusPanel(5, QStringLiteral("GATE Ver: ") + slot.left(4));
            // Sets the model flags from the whole slot before any later field or later slot asks
            // for them.
            setModelState(slot);
            break;
        case FieldKind::Password:
            m_model.gatePassword = value;
            break;
        case FieldKind::CheckBox:
            // Anything but "0" checks the box, so "1" and "2" both read as on.
            m_controls.setChecked(name(field), value != QLatin1String("0"));
            break;
        case FieldKind::RadioIndex:
        case FieldKind::ListIndex:
        case FieldKind::DigitIndex: {
            const auto n = number();
            if (!n)
                return false;
            m_controls.setIndex(name(field), *n);
            break;
        }
        case FieldKind::VolumeIndex: {
            const auto n = number();
            if (!n)
                return false;
            // The slot stores volume from 1 and the list counts from 0: "3" selects item 2, and
            // encode adds the 1 back.
            m_controls.setIndex(name(field), *n - 1);
            break;
        }
        case FieldKind::Text:
        case FieldKind::DirectionCode:
            m_controls.setText(name(field), value);
            break;
        case FieldKind::StatusDays: {
            const auto n = number();
            if (!n)
                return false;
            m_controls.setIndex(QStringLiteral("Days"), *n);
            // Reads the index back instead of using *n, so the decision follows what the list
            // holds after setting. For example, "00" leaves index 0, which disables Status, Days,
            // Label2 and StatusPhone.
            const int days = m_controls.index(QStringLiteral("Days"));
            const bool statusPossible = days >= 1;
            if (statusPossible)
                m_controls.setIndex(QStringLiteral("DaysTC"), days);
            for (const char *control : {"Status", "Days", "Label2", "StatusPhone"})
                m_controls.setEnabled(QString::fromLatin1(control), statusPossible);
            break;
        }
        case FieldKind::PulseFrequency:
            // Only 12 and 16 have list items (1 and 2). Any other value, such as "00", selects
            // item 0 and clears Puls's selection, so the period in characters 8 and 9 is ignored.
            if (value == QLatin1String("12") || value == QLatin1String("16")) {
                m_controls.setIndex(QStringLiteral("Pulse"), value == QLatin1String("12") ? 1 : 2);
                m_controls.setText(QStringLiteral("Puls"), slot.mid(7, 2));
            } else {
                m_controls.setIndex(QStringLiteral("Pulse"), 0);
                m_controls.setIndex(QStringLiteral("Puls"), -1);
            }
            break;
        case FieldKind::ClipIndex: {
            const auto n = number();
            if (!n)
                return false;
            m_controls.setIndex(QStringLiteral("CLIP"), *n);
            // Models 6, 7, 9 and 8 show CLIPBGB in place of the hidden CLIP, so both controls get
            // the value.
            if (telitControls())
                m_controls.setIndex(QStringLiteral("CLIPBGB"), *n);
            break;
        }
        case FieldKind::PinInUse:
            if (value != QLatin1String("0"))
                m_controls.setChecked(QStringLiteral("PINenable"), true);
            else
                m_controls.setChecked(QStringLiteral("PINdisable"), true);
            break;
        case FieldKind::DialOrDtmf:
            if (telitControls()) {
                // For these models the field is the tone-output flag, which only "1" checks, and
                // Dial stays at item 2. For other models it is Dial's item index.
                m_controls.setChecked(QStringLiteral("DTMFOUT"), value == QLatin1String("1"));
                m_controls.setIndex(QStringLiteral("Dial"), 2);
            } else {
                const auto n = number();
                if (!n)
                    return false;
                m_controls.setIndex(QStringLiteral("Dial"), *n);
            }
            break;
        case FieldKind::EchoOrRinging:
            if (telitControls()) {
                // Only the second of the two characters is the echo level: "03" gives echoN item
                // 3, which also shows TelitEchoSet.
                const QString level = value.mid(1, 1);
                const auto n = toInteger(level);
                if (!n) {
                    reportConversion(level);
                    return false;
                }
                m_controls.setIndex(QStringLiteral("echoN"), *n);
                m_controls.setShown(QStringLiteral("TelitEchoSet"), m_controls.index(QStringLiteral("echoN")) == 3);
            } else {
                // Other models keep both characters as the ringing text.
                m_controls.setText(QStringLiteral("StartRinging"), value);
            }
            break;
        }
    }

    // Runs after the whole slot, so these follow the model flags just set.
    if (k == 1) {
        m_controls.setEnabled(QStringLiteral("LTESet"), m_model.isModel9);
        m_controls.setEnabled(QStringLiteral("CGDCONT"), m_model.isModel9);
        m_controls.setPageTabShown(QStringLiteral("EventInp"), m_model.isModel8);
    }
    // One count per fully decoded slot, for the load check that compares the count with
    // paramCount.
    ++m_model.loadedCount;
    return true;
}

bool GateParamCodec::decodeNumber(int k)
{
    // Slots 8 to 13 map to StatusPhone, memGSM and mem1 to mem4.
    const QString control = QString::fromLatin1(GateParamLayout::numberControl(k));
    const QString &slot = m_record.slot(k);
    const QString status = QStringLiteral("Status");
    // An empty slot does not count as loaded; for slot 8 it also turns the status option off.
    if (slot.isEmpty()) {
        if (k == 8)
            m_controls.setChecked(status, false);
        return true;
    }
    // Setting the text runs the box's own rule, which turns the SIM's
    // wildcards into "*": a run of them is the empty marker.
    m_controls.setText(control, slot);
    // Nothing left once the box has cleaned it is no number either.
    const QString shown = m_controls.text(control);
    // For example, the 20-asterisk empty marker that encode writes comes back containing "***",
    // and it is cleared so the box shows nothing.
    const bool empty = shown.isEmpty() || shown.contains(QLatin1String("***"));
    if (empty)
        m_controls.setText(control, QString());
    if (k == 8) {
        // Checking the status option puts its period at "03"; a period that
        // slot 2 has just brought (files decode slot 2 before slot 8) stays.
        const QString days = QStringLiteral("Days");
        const int period = m_controls.index(days);
        m_controls.setChecked(status, !empty);
        // Restores only a real period (item 1 or above) that checking changed, and DaysTC follows
        // it as in slot 2.
        if (!empty && period >= 1 && m_controls.index(days) != period) {
            m_controls.setIndex(days, period);
            m_controls.setIndex(QStringLiteral("DaysTC"), period);
        }
    }
    ++m_model.loadedCount;
    if (k == 9) {
        const QString &slot1 = m_record.slot(1);
        // Character 14 of slot 1 is the reject-SMS field. The option stays off while memGSM, this
        // slot's box, is empty, which matches how encode rebuilds that field.
        const bool rejectOn = slot1.size() >= 14 && slot1.at(13) != QLatin1Char('0');
        m_controls.setChecked(QStringLiteral("rejectSMS"),
                              rejectOn && !m_controls.text(QStringLiteral("memGSM")).isEmpty());
    }
    return true;
}

void GateParamCodec::encode(int k)
{
    if (GateParamLayout::layout(k)) {
        // Layout slots are rebuilt whole from the controls and replace the text that came in.
        m_record.slot(k) = encodeLayout(k);
        return;
    }
    const char *control = GateParamLayout::numberControl(k);
    if (!control)
        return;
    QString number = m_controls.text(QString::fromLatin1(control));
    // Slot 8 follows the status option: when it is off, the empty marker is written even if a
    // number is typed. Slots 9 to 13 write the marker only when the box is empty. An empty slot 8
    // with the option on stays an empty string.
    if (k == 8 && !m_controls.checked(QStringLiteral("Status")))
        number = GateParamLayout::emptyMarker();
    else if (k > 8 && number.isEmpty())
        number = GateParamLayout::emptyMarker();
    m_record.slot(k) = number;
}

QString GateParamCodec::encodeLayout(int k) const
{
    const GateParamLayout::SlotLayout &slotLayout = *GateParamLayout::layout(k);
    QString slot;
    for (const Field &field : slotLayout.fields) {
        const std::optional<QString> value = encodeField(field);
        // A field whose control shows no value of its width (a list item the
        // form does not have, a radio group without selection) is written
        // back as it came, so the slot keeps its width and the gate its value.
        slot += value && value->size() == field.width ? *value : fieldAsItCame(slotLayout, field);
    }
    return slot;
}

QString GateParamCodec::fieldAsItCame(const GateParamLayout::SlotLayout &slotLayout, const Field &field) const
{
    // Reads the record, not the controls. For example, a 2-character text in Pass falls back to
    // characters 6 to 9 of the current slot 1.
    QString slot = m_record.slot(slotLayout.slot);
    if (slot.size() != slotLayout.length)
        slot = GateParamLayout::defaultSlot(slotLayout.slot, m_model.simWildcard);
    return slot.mid(field.position - 1, field.width);
}

std::optional<QString> GateParamCodec::encodeField(const Field &field) const
{
    const QString control = name(field);
    // An index of -1 is no value at all.
    auto indexed = [this](const QString &name, int offset = 0) -> std::optional<QString> {
        const int index = m_controls.index(name);
        if (index < 0)
            return std::nullopt;
        return QString::number(index + offset);
    };
    switch (field.kind) {
    case FieldKind::Fixed:
        // For Fixed fields the layout's control string is the literal text, such as "#" or "#00#".
        return control;
    case FieldKind::Version:
        // Version is carried over from the stored slot 1, not read from any control.
        return m_record.slot(1).left(5);
    case FieldKind::Password:
    case FieldKind::Text:
        return m_controls.text(control);
    case FieldKind::StatusDays:
        // Days with no selection gives no value. Otherwise it gives its item text, which is used
        // only if it is two characters wide.
        if (m_controls.index(control) < 0)
            return std::nullopt;
        return m_controls.text(control);
    case FieldKind::EntryCount:
        // Only the last digit fits: 8 entries give "8", and 10 give "0".
        return QString::number(m_model.paramCount).right(1);
    case FieldKind::CheckBox:
    case FieldKind::PinInUse:
        return flag(m_controls.checked(control));
    case FieldKind::RadioIndex:
    case FieldKind::DigitIndex:
        return indexed(control);
    case FieldKind::VolumeIndex:
        return indexed(control, 1);
    case FieldKind::ListIndex: {
        const auto index = indexed(control);
        if (!index)
            return std::nullopt;
        // Pads to two digits: index 5 gives "05" and index 12 gives "12".
        return (QLatin1Char('0') + *index).right(2);
    }
    case FieldKind::DirectionCode:
        // Turns the box's '*' back into the SIM's own wildcard, for example '@' on a model 8 that
        // decoded '@'.
        return QString(m_controls.text(control)).replace(QLatin1Char('*'), m_model.simWildcard);
    case FieldKind::RejectSms:
        // Mirrors the slot 9 decode: the field stays "0" while memGSM is empty.
        return flag(m_controls.checked(control) && !m_controls.text(QStringLiteral("memGSM")).isEmpty());
    case FieldKind::RestartFlag:
        return m_controls.checked(control) ? QStringLiteral("10") : QStringLiteral("00");
    case FieldKind::PulseFrequency: {
        const int pulses = m_controls.index(control);
        // Item 1 gives "12" and item 2 gives "16". Anything else, including no selection, gives
        // "00", and these are the values decode accepts.
        return pulses == 1 ? QStringLiteral("12") : pulses == 2 ? QStringLiteral("16") : QStringLiteral("00");
    }
    case FieldKind::PulsePeriod: {
        const int pulses = m_controls.index(QStringLiteral("Pulse"));
        // The period is written only when a frequency is chosen; otherwise "00".
        return pulses == 1 || pulses == 2 ? m_controls.text(control) : QStringLiteral("00");
    }
    case FieldKind::ClipIndex:
        return indexed(telitControls() ? QStringLiteral("CLIPBGB") : control);
    case FieldKind::DialOrDtmf:
        if (telitControls())
            return flag(m_controls.checked(QStringLiteral("DTMFOUT")));
        return indexed(control);
    case FieldKind::EchoOrRinging:
        if (!telitControls())
            return m_controls.text(control);
        if (m_controls.index(QStringLiteral("echoN")) < 0)
            return std::nullopt;
        // A zero followed by echoN's text, so "3" gives "03". A longer text fails the width check,
        // and the field keeps its old value.
        return QLatin1Char('0') + m_controls.text(QStringLiteral("echoN"));
    }
    // Reached only for a kind the switch does not name.
    return std::nullopt;
}
