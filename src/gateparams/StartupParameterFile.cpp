#include "gateparams/StartupParameterFile.h"

#include "gateparams/GateParamRecord.h"
#include "phonebook/PhoneBookFile.h"

#include <QFile>
#include <QSaveFile>

namespace StartupParameterFile {

namespace {

Outcome recreate(const QString &path, GateParamRecord &record, const std::function<bool(int)> &decode)
{
    QByteArray text;
    for (int k = 1; k <= GateParamRecord::SlotCount; ++k) {
        record.slot(k).clear();
        decode(k);
        text += record.slot(k).toLatin1() + "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return Outcome::NotWritten;
    return Outcome::Recreated;
}

} // namespace

Outcome seed(const QString &path, GateParamRecord &record, const std::function<bool(int)> &decode)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return recreate(path, record, decode);
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return Outcome::LeftEmpty;

    // Same line rules as the other text files of the tool.
    const QStringList lines = PhoneBookFile::splitLines(bytes);
    for (int k = 1; k <= GateParamRecord::SlotCount; ++k) {
        record.slot(k) = k <= lines.size() ? lines.at(k - 1) : QString();
        if (!decode(k))
            return recreate(path, record, decode);
    }
    return Outcome::Read;
}

} // namespace StartupParameterFile
