/*
 * Passes phone book file reads and writes straight to the shared text-line reader and writer,
 * using the given code page.
 */
#include "phonebook/PhoneBookFile.h"

#include "app/TextLines.h"


namespace PhoneBookFile {

std::optional<QStringList> read(const QString &path, const CodePage &codePage, QString *error)
{
    return TextLines::readFile(path, codePage, error);
}

bool write(const QString &path, const QStringList &lines, const CodePage &codePage, QString *error)
{
    return TextLines::writeFile(path, lines, codePage, error);
}

} // namespace PhoneBookFile
