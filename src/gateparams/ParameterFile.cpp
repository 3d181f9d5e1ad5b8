/*
 * Reads and writes the gate set-up as a text file of up to 44 lines. The fifteen record slots come
 * first: they are encoded from the controls on save and decoded into them on load. After them come
 * the lines of kEventLines, each copied to or from a control or an event monitor switch. The
 * table's order is the file's line order, so save and load match only while both walk it the same
 * way. decodeSlots and wholeSetupSlots also take the tester's file into the record before a gate
 * write.
 */
#include "gateparams/ParameterFile.h"

#include "app/LanguageTexts.h"
#include "app/StartOptions.h"
#include "app/TextLines.h"
#include "engine/EngineContext.h"
#include "engine/EngineWindow.h"
#include "events/EventRecordControls.h"
#include "gateparams/ControlAccess.h"
#include "engine/GateModel.h"
#include "gateparams/GateParamCodec.h"
#include "gateparams/GateParamLayout.h"
#include "gateparams/GateParamRecord.h"

#include <optional>

namespace ParameterFile {

namespace {

// How an event line is kept: a control's text, a monitor's on/off state, or whether a port's high
// level control is checked.
enum class LineKind { Text, Monitor, InputLevel };

struct EventLine
{
    LineKind kind;
    const char *control; // Text: the control
    EventMonitor monitor; // Monitor, InputLevel: whose on/off or level
};

// Lines 16 to 44.
constexpr EventLine kEventLines[] = {
    {LineKind::Text, "EVoltageV", EventMonitor::Voltage},
    {LineKind::Text, "EVoltageDV", EventMonitor::Voltage},
    {LineKind::Text, "EVTime", EventMonitor::Voltage},
    {LineKind::Text, "EVPhone", EventMonitor::Voltage},
    {LineKind::Text, "EVSMS", EventMonitor::Voltage},
    {LineKind::Monitor, nullptr, EventMonitor::Voltage},
    {LineKind::Text, "ELPhone", EventMonitor::LogIn},
    {LineKind::Text, "ELSMS", EventMonitor::LogIn},
    {LineKind::Monitor, nullptr, EventMonitor::LogIn},
    {LineKind::Text, "ERings", EventMonitor::Ring},
    {LineKind::Text, "ERPhone", EventMonitor::Ring},
    {LineKind::Text, "ERSMS", EventMonitor::Ring},
    {LineKind::Monitor, nullptr, EventMonitor::Ring},
    {LineKind::InputLevel, nullptr, EventMonitor::Port1},
    {LineKind::Text, "P1Time", EventMonitor::Port1},
    {LineKind::Text, "EP1Phone", EventMonitor::Port1},
    {LineKind::Text, "EP1SMS", EventMonitor::Port1},
    {LineKind::Monitor, nullptr, EventMonitor::Port1},
    {LineKind::InputLevel, nullptr, EventMonitor::Port2},
    {LineKind::Text, "P2Time", EventMonitor::Port2},
    {LineKind::Text, "EP2Phone", EventMonitor::Port2},
    {LineKind::Text, "EP2SMS", EventMonitor::Port2},
    {LineKind::Monitor, nullptr, EventMonitor::Port2},
    {LineKind::InputLevel, nullptr, EventMonitor::Port3},
    {LineKind::Text, "P3Time", EventMonitor::Port3},
    {LineKind::Text, "EP3Phone", EventMonitor::Port3},
    {LineKind::Text, "EP3SMS", EventMonitor::Port3},
    {LineKind::Monitor, nullptr, EventMonitor::Port3},
    {LineKind::Text, "CGDCONT", EventMonitor::Voltage},
};

constexpr int kSlotLines = GateParamRecord::SlotCount;

QString boolText(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// "TRUE" or "FALSE" in any case, or a number: 0 is false.
std::optional<bool> toBool(const QString &text)
{
    if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    // Any number is accepted: "-1" and "0.5" read as true, and "0" and "0.0" as false; text such
    // as "yes" gives no value.
    const double number = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number != 0.0;
}

QString lineText(const EventLine &line, const ControlAccess &controls)
{
    // names() is looked up for every line, Text lines too, so each table entry carries a monitor
    // even where only its control is used.
    const EventRecordControls::Names &names = EventRecordControls::names(line.monitor);
    switch (line.kind) {
    case LineKind::Text:
        return controls.text(QString::fromLatin1(line.control));
    case LineKind::Monitor:
        return boolText(EventRecordControls::isOn(controls, line.monitor));
    case LineKind::InputLevel:
        // The level is saved as whether the high control is checked; on load, FALSE checks the low
        // one instead.
        return boolText(controls.checked(QString::fromLatin1(names.high)));
    }
    return QString();
}

// False, with the error shown, when a boolean line is not one.
bool applyLine(const EventLine &line, const QString &text, ControlAccess &controls, EngineContext &engine)
{
    // Text lines are taken as they are, empty ones too, and cannot fail.
    if (line.kind == LineKind::Text) {
        controls.setText(QString::fromLatin1(line.control), text);
        return true;
    }
    const auto value = toBool(text);
    if (!value) {
        engine.window().showError(engine.texts().message(LanguageTexts::NotABoolean).arg(text));
        return false;
    }
    if (line.kind == LineKind::Monitor) {
        EventRecordControls::setOn(controls, line.monitor, *value);
    } else {
        const EventRecordControls::Names &names = EventRecordControls::names(line.monitor);
        // Only one of the two level controls is set checked; nothing here unchecks the other.
        controls.setChecked(QString::fromLatin1(*value ? names.high : names.low), true);
    }
    return true;
}

std::optional<QStringList> readLines(const QString &path, EngineContext &engine)
{
    QString error;
    bool opened = false;
    const auto lines = TextLines::readFile(path, engine.options().codePage, &error, &opened);
    if (!lines) {
        // The message tells a file that would not open apart from one that opened but could not be
        // read.
        const QString &message = opened ? LanguageTexts::CannotReadFile : LanguageTexts::CannotOpenFile;
        engine.window().showError(engine.texts().message(message).arg(path, error));
    }
    return lines;
}

} // namespace

bool decodeSlots(const QStringList &lines, GateParamCodec &codec, GateParamRecord &record)
{
    for (int k = 1; k <= kSlotLines; ++k) {
        // A missing line is read as an empty slot. Each slot is decoded as soon as it is set, so a
        // failure leaves the slots before it decoded and those after it as they were.
        record.slot(k) = lines.value(k - 1);
        if (!codec.decode(k))
            return false;
    }
    return true;
}

std::optional<QStringList> wholeSetupSlots(const QString &path, const CodePage &codePage, QString *why)
{
    // A read failure leaves readFile's reason in why.
    const auto read = TextLines::readFile(path, codePage, why);
    if (!read)
        return std::nullopt;
    const QStringList &lines = *read;
    if (lines.isEmpty()) {
        *why = QStringLiteral("the file is empty");
        return std::nullopt;
    }
    // A slot that would fall back to its default is no set-up to write.
    for (int k = 1; k <= kSlotLines; ++k) {
        const GateParamLayout::SlotLayout *layout = GateParamLayout::layout(k);
        // Only slots with a layout (1 to 7) are checked; a missing line reads as empty and so
        // fails, while slots 8 to 15 may be of any length or absent.
        if (layout && lines.value(k - 1).size() != layout->length) {
            *why = QStringLiteral("line %1 is not a gate setting of %2 characters").arg(k).arg(layout->length);
            return std::nullopt;
        }
    }
    // A longer file gives only its first fifteen lines; the event lines are not part of a whole
    // set-up.
    return lines.mid(0, kSlotLines);
}

QString dialogFilter()
{
    return QStringLiteral("GATE parameters (*.par)");
}

bool save(const QString &path, EngineContext &engine, GateParamCodec &codec, const ControlAccess &controls)
{
    const GateParamRecord &record = codec.record();
    QStringList lines;
    for (int k = 1; k <= kSlotLines; ++k) {
        // Each slot is encoded from the controls into the codec's record and then copied out, so
        // the file holds the slots in the form they are sent to the gate.
        codec.encode(k);
        lines << record.slot(k);
    }
    // The event lines follow in table order, so load can apply them by position.
    for (const EventLine &line : kEventLines)
        lines << lineText(line, controls);
    QString error;
    if (TextLines::writeFile(path, lines, engine.options().codePage, &error))
        return true;
    engine.window().showError(engine.texts().message(LanguageTexts::CannotWriteFile).arg(path, error));
    return false;
}

bool load(const QString &path, EngineContext &engine, GateParamCodec &codec, ControlAccess &controls)
{
    GateParamRecord &record = codec.record();
    GateModel &model = engine.gateModel();
    EngineWindow &window = engine.window();
    // The slots are emptied and slots 2 to 15 are decoded from empty to reach their defaults; slot
    // 1, which sets the model state, is decoded only from the file.
    for (int k = 1; k <= kSlotLines; ++k)
        record.slot(k).clear();
    for (int k = 2; k <= kSlotLines; ++k)
        codec.decode(k);
    window.setLoadErrorVisible(false);
    model.loadedCount = 0;

    // loadedCount is set back to 0 on every return below, whichever way the load ends.
    struct ResetCount
    {
        GateModel &model;
        ~ResetCount() { model.loadedCount = 0; }
    } resetCount{model};

    const auto lines = readLines(path, engine);
    if (!lines)
        return false;
    // An empty file counts as a successful load and leaves the defaults decoded above.
    if (lines->isEmpty())
        return true;
    // A slot that cannot be decoded stops the load before any event line is applied.
    if (!decodeSlots(*lines, codec, record))
        return false;
    // Event lines are taken by position after the fifteen slots. A file of slots only leaves the
    // event page untouched, and lines past the table are ignored.
    for (int i = kSlotLines; i < lines->size() && i - kSlotLines < int(std::size(kEventLines)); ++i) {
        if (!applyLine(kEventLines[i - kSlotLines], lines->at(i), controls, engine))
            return false;
    }
    return true;
}


} // namespace ParameterFile
