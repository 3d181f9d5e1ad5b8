#include "app/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

// Only the narrow (UTF-8) reader is used; it needs no conversion library.
// Its template code is compiled here rather than taken from a library.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <limits>
#include <string>

struct IniFile::Data
{
    // Section and key names match regardless of case. No "<<<TAG" multi-line
    // values: such a line is an ordinary value, written back as it was.
    CSimpleIniA ini;

    Data()
    {
        ini.SetUnicode(true);
        ini.SetMultiKey(false);
        ini.SetMultiLine(false);
        ini.SetSpaces(false);
    }
};

namespace {

QByteArray toUtf8Text(QByteArray bytes)
{
    // A byte-order mark is no part of the first name, whatever follows it.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = utf8.decode(bytes);
    if (!utf8.hasError())
        return bytes;
    // Not UTF-8: a file edited on a machine with a single-byte code page.
    return QString::fromLatin1(bytes).toUtf8();
}

// One line per line as people see them: CR LF, a lone CR and a lone LF each
// end one. A section header that is never closed on its line would take the
// lines after it into its name; it is kept as a comment instead, so that
// the keys below it stay where they stand. A byte-order mark (an editor's
// mark of UTF-8) among the blanks that begin a line is no part of a name:
// the reader would keep it in the name, where Qt's decoding of the name
// drops it, and the key listed could then not be read.
QByteArray plainLines(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size());
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != '\r' && text.at(end) != '\n')
            ++end;
        QByteArray line = text.mid(start, end - start);
        for (qsizetype name = 0; name < line.size();) {
            if (line.at(name) == ' ' || line.at(name) == '\t')
                ++name;
            else if (line.mid(name).startsWith("\xEF\xBB\xBF"))
                line.remove(name, 3);
            else
                break;
        }
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && !trimmed.contains(']'))
            result += ';';
        result += line;
        if (end >= text.size())
            break;
        result += '\n';
        start = end + (text.at(end) == '\r' && end + 1 < text.size() && text.at(end + 1) == '\n' ? 2 : 1);
    }
    return result;
}

// A written value must stay on one line to be read back as the same key.
QByteArray singleLine(const QString &value)
{
    QString line = value;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.toUtf8();
}

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (base == 16 && u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (base == 16 && u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Digits only, no sign and no blanks; false as soon as the number leaves
// the range an int can hold (one more is allowed for a negative number).
bool parseMagnitude(QStringView digits, int base, qint64 *magnitude)
{
    if (digits.isEmpty())
        return false;
    qint64 number = 0;
    for (QChar c : digits) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return false;
        number = number * base + digit;
        if (number > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    *magnitude = number;
    return true;
}

} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
    , d(std::make_unique<Data>())
{
}

IniFile::~IniFile() = default;

bool IniFile::load()
{
    d->ini.Reset();
    m_loaded = false;
    QFile file(m_path);
    if (!file.exists()) {
        m_loaded = true;
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = plainLines(toUtf8Text(file.readAll()));
    if (file.error() != QFileDevice::NoError)
        return false;
    if (d->ini.LoadData(text.constData(), size_t(text.size())) < 0)
        return false;
    m_loaded = true;
    return true;
}

bool IniFile::parseInteger(const QString &text, int *value)
{
    QStringView digits(text);
    int base = 10;
    bool negative = false;
    if (text.size() >= 3 && (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X")))) {
        base = 16;
        digits = digits.mid(2);
    } else if (text.startsWith(QLatin1Char('$'))) {
        base = 16;
        digits = digits.mid(1);
    } else if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.startsWith(QLatin1Char('-'));
        digits = digits.mid(1);
    }

    qint64 magnitude = 0;
    if (!parseMagnitude(digits, base, &magnitude))
        return false;
    const qint64 number = negative ? -magnitude : magnitude;
    if (number > std::numeric_limits<int>::max())
        return false;
    *value = static_cast<int>(number);
    return true;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value = defaultValue;
    if (!parseInteger(readString(section, key, QString()), &value))
        return defaultValue;
    return value;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const char *value = d->ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    if (!value)
        return defaultValue;
    return QString::fromUtf8(value).trimmed().left(MaxValueLength);
}

QStringList IniFile::keys(const QString &section) const
{
    CSimpleIniA::TNamesDepend names;
    d->ini.GetAllKeys(section.toUtf8().constData(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList result;
    for (const CSimpleIniA::Entry &name : names)
        result.append(QString::fromUtf8(name.pItem));
    return result;
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    d->ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(), singleLine(value).constData());
}

bool IniFile::save()
{
    if (!m_loaded && QFileInfo::exists(m_path))
        return false;

    std::string text;
    if (d->ini.Save(text) < 0)
        return false;

    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSaveFile file(m_path);
    // A writable file in a folder that is not writable can only be rewritten in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    m_loaded = true;
    return true;
}
