#include "app/TextLines.h"

#include <QSaveFile>

namespace TextLines {

QStringList split(const QByteArray &bytes)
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

QByteArray join(const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines)
        text += line.toLatin1() + "\r\n";
    return text;
}

bool writeFile(const QString &path, const QStringList &lines, QString *error)
{
    const QByteArray text = join(lines);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace TextLines
