#include "phonebook/PhoneBookFile.h"

#include "app/TextLines.h"

#include <QFile>

namespace PhoneBookFile {

std::optional<QStringList> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return TextLines::split(file.readAll());
}

bool write(const QString &path, const QStringList &lines)
{
    return TextLines::writeFile(path, lines);
}

} // namespace PhoneBookFile
