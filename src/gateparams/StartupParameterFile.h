#pragma once

#include <functional>

class CodePage;
class GateParamRecord;
class QString;

// Seeds the gate parameter record from "firm.par" at start: one slot per
// line, 15 lines, CR LF. `decode(k)` puts slot k into the controls and may
// replace it by its default; it returns false when the slot cannot be used.
namespace StartupParameterFile {

enum class Outcome {
    Read,      // the file was read and every slot decoded
    LeftEmpty, // the file exists but is empty: nothing read, nothing written
    Recreated, // missing, unreadable or undecodable: written anew from defaults
    NotWritten // as Recreated, but the new file could not be written
};

Outcome seed(const QString &path, const CodePage &codePage, GateParamRecord &record,
             const std::function<bool(int)> &decode);

} // namespace StartupParameterFile
