/*
 * Reads and writes SMS files through TextLines: a read keeps at most twelve lines, and a write
 * always writes exactly twelve.
 */
#include "sms/SmsFile.h"

#include "app/TextLines.h"


namespace SmsFile {

std::optional<QStringList> read(const QString &path, const CodePage &codePage, QString *error)
{
    const auto lines = TextLines::readFile(path, codePage, error);
    if (!lines)
        return std::nullopt;
    return lines->mid(0, LineCount);
}

bool write(const QString &path, const QStringList &lines, const CodePage &codePage, QString *error)
{
    QStringList twelve = lines.mid(0, LineCount);
    // A short list is padded with empty lines: three lines given get nine blank ones after them.
    while (twelve.size() < LineCount)
        twelve << QString();
    return TextLines::writeFile(path, twelve, codePage, error);
}

} // namespace SmsFile
