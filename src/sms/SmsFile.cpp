#include "sms/SmsFile.h"

#include "app/TextLines.h"

#include <QFile>

namespace SmsFile {

std::optional<QStringList> read(const QString &path, const CodePage &codePage, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    return TextLines::split(bytes, codePage).mid(0, LineCount);
}

bool write(const QString &path, const QStringList &lines, const CodePage &codePage, QString *error)
{
    QStringList twelve = lines.mid(0, LineCount);
    while (twelve.size() < LineCount)
        twelve << QString();
    return TextLines::writeFile(path, twelve, codePage, error);
}

} // namespace SmsFile
