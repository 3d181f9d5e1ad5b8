/*
 * Converts between bytes in a code page and lists of lines, and reads or writes whole files that
 * way; readFile goes through split and writeFile through join.
 */
#include "app/TextLines.h"

#include "app/CodePage.h"

#include <QFile>
#include <QSaveFile>

namespace TextLines {

QStringList split(const QByteArray &bytes, const CodePage &codePage)
{
    QStringList lines;
    QByteArray current;
    // Marks bytes after the last line end, so "a\r\n" gives one line, "a\r\nb" two, and empty
    // input none.
    bool lineOpen = false;
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\0')
            break;
        if (c == '\r' || c == '\n') {
            lines << codePage.decode(current);
            current.clear();
            lineOpen = false;
            // CR then LF is one line end, so "a\r\n\r\nb" gives "a", "", "b".
            if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
            continue;
        }
        current.append(c);
        lineOpen = true;
    }
    if (lineOpen)
        lines << codePage.decode(current);
    return lines;
}

QByteArray join(const QStringList &lines, const CodePage &codePage)
{
    QByteArray text;
    for (const QString &line : lines)
        text += codePage.encode(line) + "\r\n";
    return text;
}

std::optional<QStringList> readFile(const QString &path, const CodePage &codePage, QString *error, bool *opened)
{
    QFile file(path);
    const bool open = file.open(QIODevice::ReadOnly);
    if (opened)
        *opened = open;
    const QByteArray bytes = open ? file.readAll() : QByteArray();
    // A read error after a successful open also gives nullopt, with opened still true.
    if (!open || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return split(bytes, codePage);
}

bool writeFile(const QString &path, const QStringList &lines, const CodePage &codePage, QString *error)
{
    const QByteArray text = join(lines, codePage);
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a short write or failed commit leaves the
    // old file as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace TextLines
