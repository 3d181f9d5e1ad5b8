#include "phonebook/PhoneBookFile.h"

#include <QFile>
#include <QSaveFile>

namespace PhoneBookFile {

QStringList splitLines(const QByteArray &bytes)
{
    QStringList lines;
    QByteArray current;
    bool lineOpen = false;
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\0')
            break;
        if (c == '\r' || c == '\n') {
            lines << QString::fromLatin1(current);
            current.clear();
            lineOpen = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
            continue;
        }
        current.append(c);
        lineOpen = true;
    }
    if (lineOpen)
        lines << QString::fromLatin1(current);
    return lines;
}

std::optional<QStringList> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return splitLines(file.readAll());
}

bool write(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines) {
        file.write(line.toLatin1());
        file.write("\r\n");
    }
    return file.commit();
}

} // namespace PhoneBookFile
