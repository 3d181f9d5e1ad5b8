#include "phonebook/PhoneBookFile.h"

#include "app/TextLines.h"

#include <QFile>
#include <QSaveFile>

namespace PhoneBookFile {

std::optional<QStringList> read(const QString &path, QString *error)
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
    return TextLines::split(bytes);
}

bool write(const QString &path, const QStringList &lines, QString *error)
{
    const QByteArray text = TextLines::join(lines);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace PhoneBookFile
