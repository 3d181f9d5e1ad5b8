// The settings file reader (IniFile) on fuzzed files, read as the window
// reads it at start and written back as it writes it at close. Beside the
// sanitizers it checks that
//   - writing keeps every key of every section with its value, those the
//     program does not know included, so the file read back gives the
//     same values (but for the three the program writes);
//   - a second close writes the same file as the first (blank lines aside);
//   - an echo profile the program accepts goes out as an AT#PSET= of the
//     tool's grammar.
#include "CommandGrammar.h"
#include "FuzzSupport.h"

#include "app/IniFile.h"
#include "engine/ServiceCommands.h"
#include "link/PortMap.h"

#include <QFile>
#include <QSet>

namespace {

const QString kForm = QStringLiteral("Form");

void fail(const QString &kind, const QString &details = QString())
{
    FuzzSupport::finding("settings", kind, details);
}

// As MainWindow::formCreate reads the file.
void readAtStart(const IniFile &ini)
{
    for (const char *key : {"Top", "Left", "MaxLengthNumber", "Port"})
        ini.readInteger(kForm, QString::fromLatin1(key), 0);
    for (const char *key : {"Test", "Loader", "SmsPage"})
        ini.readBool(kForm, QString::fromLatin1(key), false);
    const QString pset = ini.readString(kForm, QStringLiteral("PSET"), QString());
    if (ServiceCommands::isValidEchoProfile(pset)) {
        if (const auto why = CommandGrammar::commandFault("AT#PSET=" + pset.toLatin1()))
            fail(QStringLiteral("an accepted echo profile goes out broken: ") + *why,
                 CommandGrammar::printable(pset.toLatin1()));
    }
    PortMap ports;
    const QString section = QStringLiteral("Ports");
    for (const QString &key : ini.keys(section))
        ports.setOverride(PortMap::numberFromName(key), ini.readString(section, key, QString()));
}

// As MainWindow::formClose writes it (the language table aside).
QByteArray writeAtClose(const QString &path)
{
    IniFile ini(path);
    if (!ini.load())
        FuzzSupport::broken(QStringLiteral("the settings file cannot be loaded at close"));
    for (const char *key : {"Top", "Left", "MaxLengthNumber"})
        ini.writeInteger(kForm, QString::fromLatin1(key), ini.readInteger(kForm, QString::fromLatin1(key), 7));
    if (!ini.save())
        FuzzSupport::broken(QStringLiteral("the settings file cannot be saved"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        FuzzSupport::broken(QStringLiteral("the saved settings file cannot be read"));
    return file.readAll();
}

// The sections a file names, by the plain rule a person reads it with; a
// name the reader takes another way only finds no keys.
QStringList sectionsNamed(const QByteArray &text)
{
    QStringList sections{kForm, QStringLiteral("Ports"), QStringLiteral("Language"), QStringLiteral("Messages"),
                         QStringLiteral("Help"), QString()};
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const qsizetype end = trimmed.indexOf(']');
        // As a C string, which is how the names reach the reader.
        if (trimmed.startsWith('[') && end > 0)
            sections << QString::fromUtf8(QByteArray(trimmed.mid(1, end - 1).constData())).trimmed();
    }
    sections.removeDuplicates();
    return sections;
}

QByteArrayList withoutBlankLines(const QByteArray &text)
{
    QByteArrayList lines;
    for (const QByteArray &line : text.split('\n')) {
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

void compare(const IniFile &before, const IniFile &after, const QStringList &sections)
{
    static const QSet<QString> written{QStringLiteral("top"), QStringLiteral("left"), QStringLiteral("maxlengthnumber")};
    for (const QString &section : sections) {
        const QStringList keys = before.keys(section);
        if (after.keys(section) != keys && section.compare(kForm, Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("the keys of a section change"),
                 QStringLiteral("[%1] from \"%2\" to \"%3\"")
                     .arg(section, keys.join(QLatin1Char('|')), after.keys(section).join(QLatin1Char('|'))));
        for (const QString &key : keys) {
            if (section.compare(kForm, Qt::CaseInsensitive) == 0 && written.contains(key.toLower()))
                continue;
            const QString was = before.readString(section, key, QStringLiteral("(none)"));
            const QString is = after.readString(section, key, QStringLiteral("(none)"));
            if (was != is)
                fail(QStringLiteral("a value changes"),
                     QStringLiteral("[%1] %2 from \"%3\" to \"%4\"").arg(section, key, was, is));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::input(data, size);
    const QString path = FuzzSupport::inputFile(bytes, QStringLiteral("KordelSet.ini"));

    IniFile original(path);
    if (!original.load())
        return 0;
    readAtStart(original);

    const QByteArray once = writeAtClose(path);
    IniFile reread(path);
    if (!reread.load()) {
        fail(QStringLiteral("the file the program wrote cannot be loaded"));
        return 0;
    }
    readAtStart(reread);
    compare(original, reread, sectionsNamed(bytes));

    const QByteArray twice = writeAtClose(path);
    if (withoutBlankLines(twice) != withoutBlankLines(once))
        fail(QStringLiteral("a second close writes another file"),
             CommandGrammar::printable(once) + QLatin1Char('\n') + CommandGrammar::printable(twice));
    return 0;
}
