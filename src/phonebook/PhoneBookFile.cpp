#include "phonebook/PhoneBookFile.h"

#include "app/TextLines.h"

#include <QFile>

namespace PhoneBookFile {

std::optional<QStringList> read(const QString &path, const CodePage &codePage, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return TextLines::split(bytes, codePage);
}

bool write(const QString &path, const QStringList &lines, const CodePage &codePage, QString *error)
{
    return TextLines::writeFile(path, lines, codePage, error);
}

} // namespace PhoneBookFile
