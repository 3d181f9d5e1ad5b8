#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class CodePage;
class ControlAccess;
class EngineContext;
class EngineWindow;
class GateParamCodec;
class GateParamRecord;
struct GateModel;

// The gate set-up in a PC file (".par"): lines 1 to 15 the parameter
// slots, lines 16 to 43 the event record, line 44 the LTE access point;
// CR LF line ends, booleans "TRUE"/"FALSE". Files of the first fifteen
// lines only (the older form, and "firm.par" and "test.par") are read too.
// Failures are shown through the window's error box.
namespace ParameterFile {

// The filter of the open and save dialogs.
QString dialogFilter();

// Encodes every slot of the engine's record from the controls and writes
// the whole file, in the code page of the settings; false when it could not
// be written (the old file, if any, is left as it was).
bool save(const QString &path, EngineContext &engine, GateParamCodec &codec, const ControlAccess &controls);

// Empties the record and decodes its defaults, then reads the file into
// the slots and the event page, line by line. A line that cannot be used
// stops the load there: the lines before it stay in effect.
bool load(const QString &path, EngineContext &engine, GateParamCodec &codec, ControlAccess &controls);

// The first fifteen lines of a file that must hold a whole set-up (the
// tester's file): std::nullopt, with why in `why`, when it cannot be read, is
// empty, or any of slots 1 to 7 is missing or not of its length.
std::optional<QStringList> wholeSetupSlots(const QString &path, const CodePage &codePage, QString *why);

// Slots 1 to 15 from `lines` (a missing line reads as empty), each decoded
// as it is read. False when a slot cannot be decoded.
bool decodeSlots(const QStringList &lines, GateParamCodec &codec, GateParamRecord &record);

} // namespace ParameterFile
