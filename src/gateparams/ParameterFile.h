#pragma once

#include <QString>

class ControlAccess;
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

// Encodes every slot from the controls and writes the whole file; false
// when it could not be written (the old file, if any, is left as it was).
bool save(const QString &path, GateParamCodec &codec, const GateParamRecord &record,
          const ControlAccess &controls, EngineWindow &window);

// Empties the record and decodes its defaults, then reads the file into
// the slots and the event page, line by line. A line that cannot be used
// stops the load there: the lines before it stay in effect.
bool load(const QString &path, GateParamCodec &codec, GateParamRecord &record, GateModel &model,
          ControlAccess &controls, EngineWindow &window);

// The first fifteen lines into the slots, each decoded as it is read;
// nothing from an empty file. False when the file cannot be read or a slot
// cannot be decoded.
bool readSlots(const QString &path, GateParamCodec &codec, GateParamRecord &record, EngineWindow &window);

} // namespace ParameterFile
