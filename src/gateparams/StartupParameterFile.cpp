/*
 * Fills the record's slots from the file, one line per slot, decoding each slot as it goes. A
 * missing or unreadable file, or any slot that fails to decode, makes recreate rebuild every slot
 * and write them all back. An empty file is left as it is.
 */
#include "gateparams/StartupParameterFile.h"

#include "app/TextLines.h"
#include "gateparams/GateParamRecord.h"

#include <QFile>

namespace StartupParameterFile {

namespace {

Outcome recreate(const QString &path, const CodePage &codePage, GateParamRecord &record,
                 const std::function<bool(int)> &decode)
{
    QStringList lines;
    // Each slot is cleared before decode, so decode sees an empty slot, and the line written is
    // whatever it leaves there.
    for (int k = 1; k <= GateParamRecord::SlotCount; ++k) {
        record.slot(k).clear();
        decode(k);
        lines << record.slot(k);
    }
    return TextLines::writeFile(path, lines, codePage) ? Outcome::Recreated : Outcome::NotWritten;
}

} // namespace

Outcome seed(const QString &path, const CodePage &codePage, GateParamRecord &record,
             const std::function<bool(int)> &decode)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return recreate(path, codePage, record, decode);
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return Outcome::LeftEmpty;

    const QStringList lines = TextLines::split(bytes, codePage);
    for (int k = 1; k <= GateParamRecord::SlotCount; ++k) {
        // A file with fewer lines than slots gives the later slots empty text before decode; e.g.
        // 10 lines with 15 slots leave slots 11 to 15 empty.
        record.slot(k) = k <= lines.size() ? lines.at(k - 1) : QString();
        if (!decode(k))
            return recreate(path, codePage, record, decode);
    }
    return Outcome::Read;
}

} // namespace StartupParameterFile
