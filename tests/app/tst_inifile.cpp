/*
 * Tests the INI reader and writer and the choice of where the settings file lives. init() gives
 * every test function a new temporary folder. writeFile() puts exact bytes there and fileBytes()
 * reads the result back, so tests compare whole files after load(), the read and write calls, and
 * save(). The read cases cover number formats, case of names, blanks, line ends, byte-order marks,
 * Latin-1 text and the length limit. The write cases check that untouched lines survive and that a
 * file which was not loaded is never overwritten. The location cases change XDG_CONFIG_HOME, HOME
 * and folder permissions, and restore them on exit.
 */
#include "app/IniFile.h"
#include "app/SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init() before each test function. Replacing m_dir removes the previous folder,
    // so no test sees another test's files.
    void init();

    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void readString_data();
    void readString();

    void writingKeepsEverythingElse();
    void writingMatchesExistingKeyWhateverItsCase();
    void writtenValueStaysOnOneLine();
    void writesIntegersInDecimal();
    void savingCreatesMissingFileAndFolder();
    void savingIntoUnwritablePlaceFails();
    void unreadableFileIsNeitherLoadedNorOverwritten();
    void latin1FileIsReadAndWrittenBackAsUtf8();
    void firstKeyAfterASignature_data();
    void firstKeyAfterASignature();
    void brokenSectionHeaderTakesNoLines();

    void settingsFilePath_data();
    void settingsFilePath();
    void settingsBesideWritableExecutable();
    void settingsOfInstalledProgramGoToConfigFolder_data();
    void settingsOfInstalledProgramGoToConfigFolder();

private:
    // Aborts the whole run with qFatal if the file cannot be written in full, so no test ever
    // reads half a file. The name may include a subfolder that already exists, as in
    // "bin/KordelSet.ini".
    QString writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("KordelSet.ini"));
    QByteArray fileBytes(const QString &path);

    // Held through a pointer so init() can swap in a new folder for each test.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestIniFile::writeFile(const QByteArray &bytes, const QString &name)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray TestIniFile::fileBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, so a comparison fails instead of the test
    // stopping.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void TestIniFile::readInteger_data()
{
    QTest::addColumn<QByteArray>("fileText");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected");

    // The default passed in is always 77.
    QTest::newRow("decimal") << QByteArray("[Form]\nTop=120\n") << "Form" << "Top" << 120;
    // A leading sign is allowed on decimal numbers only; see "sign before hex" below.
    QTest::newRow("negative") << QByteArray("[Form]\nTop=-20\n") << "Form" << "Top" << -20;
    QTest::newRow("plus sign") << QByteArray("[Form]\nTop=+7\n") << "Form" << "Top" << 7;
    QTest::newRow("blanks around") << QByteArray("[Form]\nTop = 12 \t\n") << "Form" << "Top" << 12;
    QTest::newRow("section and key in other case") << QByteArray("[FORM]\ntop=5\n") << "form" << "TOP" << 5;
    // A prefix of 0x, 0X or $ marks hexadecimal, so 0X1f and $1F both read as 31.
    QTest::newRow("hex 0x") << QByteArray("[Form]\nPort=0x10\n") << "Form" << "Port" << 16;
    QTest::newRow("hex 0X") << QByteArray("[Form]\nPort=0X1f\n") << "Form" << "Port" << 31;
    QTest::newRow("hex dollar") << QByteArray("[Form]\nPort=$1F\n") << "Form" << "Port" << 31;
    // A prefix with no digits, a non-hex digit, or a sign before the prefix makes the whole value
    // no number.
    QTest::newRow("0x alone is no number") << QByteArray("[Form]\nPort=0x\n") << "Form" << "Port" << 77;
    QTest::newRow("dollar alone") << QByteArray("[Form]\nPort=$\n") << "Form" << "Port" << 77;
    QTest::newRow("bad hex digit") << QByteArray("[Form]\nPort=0x1G\n") << "Form" << "Port" << 77;
    QTest::newRow("sign before hex") << QByteArray("[Form]\nPort=-0x10\n") << "Form" << "Port" << 77;
    QTest::newRow("word") << QByteArray("[Form]\nTest=true\n") << "Form" << "Test" << 77;
    // The whole trimmed value must be a number, so trailing letters or a blank inside give the
    // default.
    QTest::newRow("trailing letters") << QByteArray("[Form]\nTop=12px\n") << "Form" << "Top" << 77;
    QTest::newRow("blank inside") << QByteArray("[Form]\nTop=1 2\n") << "Form" << "Top" << 77;
    QTest::newRow("sign alone") << QByteArray("[Form]\nTop=-\n") << "Form" << "Top" << 77;
    QTest::newRow("empty value") << QByteArray("[Form]\nTop=\n") << "Form" << "Top" << 77;
    // Values are limited to the int range. 2147483648, one past the largest int, falls back to the
    // default.
    QTest::newRow("largest int") << QByteArray("[Form]\nTop=2147483647\n") << "Form" << "Top" << 2147483647;
    // Written as int(-2147483648LL) because the literal 2147483648 does not fit an int before it
    // is negated.
    QTest::newRow("smallest int") << QByteArray("[Form]\nTop=-2147483648\n") << "Form" << "Top" << int(-2147483648LL);
    QTest::newRow("beyond int") << QByteArray("[Form]\nTop=2147483648\n") << "Form" << "Top" << 77;
    QTest::newRow("missing key") << QByteArray("[Form]\nLeft=1\n") << "Form" << "Top" << 77;
    QTest::newRow("key of another section") << QByteArray("[Other]\nTop=1\n") << "Form" << "Top" << 77;
    // An empty file still loads; every read then gives its default.
    QTest::newRow("no file text") << QByteArray() << "Form" << "Top" << 77;
}

void TestIniFile::readInteger()
{
    QFETCH(QByteArray, fileText);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, expected);

    IniFile ini(writeFile(fileText));
    QVERIFY(ini.load());
    QCOMPARE(ini.readInteger(section, key, 77), expected);
}

void TestIniFile::readBool_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");

    // readBool() reads the value as an integer: non-zero means true, and zero (also written as
    // 0x0) means false. Words and empty values take the default.
    QTest::newRow("1") << QByteArray("1") << false << true;
    QTest::newRow("0") << QByteArray("0") << true << false;
    QTest::newRow("any non-zero") << QByteArray("-3") << false << true;
    QTest::newRow("hex zero") << QByteArray("0x0") << true << false;
    QTest::newRow("true is no number") << QByteArray("true") << false << false;
    QTest::newRow("false is no number") << QByteArray("false") << true << true;
    QTest::newRow("empty") << QByteArray("") << true << true;
}

void TestIniFile::readBool()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);

    IniFile ini(writeFile("[Form]\nTest=" + value + "\n"));
    QVERIFY(ini.load());
    QCOMPARE(ini.readBool("Form", "Test", defaultValue), expected);
    // A missing key always gives the default, whatever that default is.
    QCOMPARE(ini.readBool("Form", "Missing", defaultValue), defaultValue);
}

void TestIniFile::readString_data()
{
    QTest::addColumn<QByteArray>("fileText");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // 3000 characters, well past the 2047-character limit that reading keeps.
    const QByteArray longValue(3000, 'a');

    // The section is always "Language" and the default "(default)".
    QTest::newRow("plain") << QByteArray("[Language]\nLoad=Laden\n") << "Load" << "Laden";
    // Blanks are trimmed around the key and the value, while blanks inside the value are kept.
    QTest::newRow("blanks around") << QByteArray("[Language]\nLoad =  Laden  \n") << "Load" << "Laden";
    QTest::newRow("blanks inside kept") << QByteArray("[Language]\nLoad=a  b\n") << "Load" << "a  b";
    QTest::newRow("case of names") << QByteArray("[LANGUAGE]\nlOAD=Laden\n") << "Load" << "Laden";
    QTest::newRow("empty value") << QByteArray("[Language]\nLoad=\n") << "Load" << "";
    QTest::newRow("blank value") << QByteArray("[Language]\nLoad=   \n") << "Load" << "";
    QTest::newRow("missing") << QByteArray("[Language]\nSave=x\n") << "Load" << "(default)";
    // Quotes are not stripped or parsed; they stay in the value as typed.
    QTest::newRow("quotes are part of the value")
        << QByteArray("[Language]\nTitleCaptions=\"My name\",Phone\n") << "TitleCaptions" << "\"My name\",Phone";
    // "<<<END" has no meaning: the value is the marker itself, and the line after it is read as a
    // key in its own right.
    QTest::newRow("multi-line marker is plain text")
        << QByteArray("[Language]\nLoad=<<<END\nSave=x\nEND\n") << "Load" << "<<<END";
    QTest::newRow("line after multi-line marker is a key")
        << QByteArray("[Language]\nLoad=<<<END\nSave=x\nEND\n") << "Save" << "x";
    // The CR of a CRLF line end is not part of the value.
    QTest::newRow("Windows line ends") << QByteArray("[Language]\r\nLoad=Laden\r\nSave=x\r\n") << "Load" << "Laden";
    QTest::newRow("UTF-8") << QByteArray("[Language]\nLoad=Na\xc4\x8d\xc3\xadst\n") << "Load"
                           << QString::fromUtf8("Na\xc4\x8d\xc3\xadst");
    // A UTF-8 signature at the start is skipped, so the section is still found.
    QTest::newRow("UTF-8 with signature") << QByteArray("\xef\xbb\xbf[Language]\nLoad=x\n") << "Load" << "x";
    // Text that is not valid UTF-8 is read as Latin-1 even after a UTF-8 signature.
    QTest::newRow("signature before Latin-1 text")
        << QByteArray("\xef\xbb\xbf[Language]\nLoad=Caf\xe9\n") << "Load" << QString::fromUtf8("Caf\xc3\xa9");
    // 2047 characters are read in full; anything longer is cut to that length.
    QTest::newRow("longest value") << QByteArray("[Language]\nLoad=" + longValue.left(2047) + "\n") << "Load"
                                   << QString(longValue.left(2047));
    QTest::newRow("longer value cut") << QByteArray("[Language]\nLoad=" + longValue + "\n") << "Load"
                                      << QString(longValue.left(2047));
    // A line starting with ";" is a comment, so its key is never found.
    QTest::newRow("comment line") << QByteArray("[Language]\n;Load=x\n") << "Load" << "(default)";
}

void TestIniFile::readString()
{
    QFETCH(QByteArray, fileText);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    IniFile ini(writeFile(fileText));
    QVERIFY(ini.load());
    // The section is always "Language" and the default is "(default)".
    QCOMPARE(ini.readString("Language", key, "(default)"), expected);
}

void TestIniFile::writingKeepsEverythingElse()
{
    // Reading would cut this value at 2047 characters, but writing the file keeps it whole.
    const QByteArray untouchedLongValue(3000, 'z');
    const QString path = writeFile("; written by hand\n"
                                   "\n"
                                   "[Form]\n"
                                   "Left=5\n"
                                   "Top=1\n"
                                   "Note = kept as typed \n"
                                   "Multi=<<<END\n"
                                   "Long="
                                   + untouchedLongValue
                                   + "\n"
                                     "\n"
                                     "; my own section\n"
                                     "[Mine]\n"
                                     "Colour=blue\n");
    IniFile ini(path);
    QVERIFY(ini.load());
    // Top is changed where it stands. MaxLengthNumber is a new key, added at the end of [Form]
    // after Long. [Language] is a new section, added at the end of the file.
    ini.writeInteger("Form", "Top", 250);
    ini.writeInteger("Form", "MaxLengthNumber", 13);
    ini.writeString("Language", "Load", "Laden");
    QVERIFY(ini.save());

    const QByteArray text = fileBytes(path);
    QVERIFY2(text.contains("; written by hand\n"), text.constData());
    QVERIFY(text.contains("; my own section\n[Mine]\nColour=blue\n"));
    // Unchanged lines are written back in the form name=value: "Note = kept as typed " loses its
    // outer blanks, and "Multi=<<<END" stays a plain value.
    QVERIFY(text.contains("[Form]\nLeft=5\nTop=250\nNote=kept as typed\nMulti=<<<END\nLong=" + untouchedLongValue
                          + "\nMaxLengthNumber=13\n"));
    QVERIFY(text.contains("[Language]\nLoad=Laden\n"));
    QVERIFY(text.indexOf("[Mine]") < text.indexOf("[Language]"));

    IniFile reread(path);
    QVERIFY(reread.load());
    // keys() lists names in file order, with the new key last.
    QCOMPARE(reread.keys("Form"), QStringList({"Left", "Top", "Note", "Multi", "Long", "MaxLengthNumber"}));
    QCOMPARE(reread.readInteger("Form", "Top", 0), 250);
}

void TestIniFile::writingMatchesExistingKeyWhateverItsCase()
{
    const QString path = writeFile("[FORM]\nTOP=1\n");
    IniFile ini(path);
    QVERIFY(ini.load());
    ini.writeInteger("Form", "Top", 2);
    QVERIFY(ini.save());
    // The key and section keep their case as written in the file; only the value changes.
    QCOMPARE(fileBytes(path), QByteArray("[FORM]\nTOP=2\n"));
}

void TestIniFile::writtenValueStaysOnOneLine()
{
    // The file does not exist yet; load() still succeeds, with nothing in it.
    const QString path = m_dir->filePath("KordelSet.ini");
    IniFile ini(path);
    QVERIFY(ini.load());
    // Each line break in a written value becomes one space, CRLF counting as one, so the value
    // cannot create a new key such as a stray line.
    ini.writeString("Help", "Find", "first\nsecond\r\nthird");
    ini.writeString("Help", "Sort", "x");
    QVERIFY(ini.save());

    IniFile reread(path);
    QVERIFY(reread.load());
    QCOMPARE(reread.keys("Help"), QStringList({"Find", "Sort"}));
    QCOMPARE(reread.readString("Help", "Find", QString()), QString("first second third"));
}

void TestIniFile::writesIntegersInDecimal()
{
    const QString path = writeFile("[Form]\nTop=0x10\n");
    IniFile ini(path);
    QVERIFY(ini.load());
    // 0x10 is read as 16 and written back as "16"; negative numbers are also written in decimal.
    ini.writeInteger("Form", "Top", ini.readInteger("Form", "Top", 0));
    ini.writeInteger("Form", "Left", -5);
    QVERIFY(ini.save());
    QCOMPARE(fileBytes(path), QByteArray("[Form]\nTop=16\nLeft=-5\n"));
}

void TestIniFile::savingCreatesMissingFileAndFolder()
{
    // Two folder levels below the temporary folder are missing, and save() creates them.
    const QString path = m_dir->filePath("config/KordelSet/KordelSet.ini");
    IniFile ini(path);
    QVERIFY(ini.load());
    // A file that does not exist gives the default on every read.
    QCOMPARE(ini.readInteger("Form", "Top", 200), 200);
    ini.writeInteger("Form", "Top", 200);
    QVERIFY(ini.save());
    QCOMPARE(fileBytes(path), QByteArray("[Form]\nTop=200\n"));
}

void TestIniFile::savingIntoUnwritablePlaceFails()
{
    // A plain file where a folder should be stops even root.
    const QString blocker = writeFile("not a folder", "blocker");
    // The path goes through a plain file, so load() sees no file and succeeds, but save() cannot
    // create the folder.
    IniFile ini(blocker + "/KordelSet.ini");
    QVERIFY(ini.load());
    ini.writeInteger("Form", "Top", 1);
    QVERIFY(!ini.save());
}

void TestIniFile::unreadableFileIsNeitherLoadedNorOverwritten()
{
    // A folder in the file's place exists but cannot be read as a file.
    const QString path = m_dir->filePath("KordelSet.ini");
    // load() fails when the path is a folder. The failed load then keeps save() from writing, and
    // the folder is left as it is.
    QVERIFY(QDir().mkdir(path));
    IniFile ini(path);
    QVERIFY(!ini.load());
    ini.writeInteger("Form", "Top", 1);
    QVERIFY(!ini.save());
    QVERIFY(QFileInfo(path).isDir());

    const QString existing = writeFile("[Form]\nTop=1\nMine=x\n", "existing.ini");
    // save() without a successful load() refuses to write, so the existing key Mine=x cannot be
    // lost.
    IniFile neverLoaded(existing);
    neverLoaded.writeInteger("Form", "Top", 2);
    QVERIFY(!neverLoaded.save());
    QCOMPARE(fileBytes(existing), QByteArray("[Form]\nTop=1\nMine=x\n"));
}

void TestIniFile::latin1FileIsReadAndWrittenBackAsUtf8()
{
    // The literal is split because a hex escape takes every hex digit after it, and 'b' is one, so
    // "\xdcb" would be a single escape.
    const QString path = writeFile("[Language]\nLoad=Caf\xe9\nSave=\xdc"
                                   "bernehmen\n");
    IniFile ini(path);
    QVERIFY(ini.load());
    QCOMPARE(ini.readString("Language", "Load", QString()), QString::fromUtf8("Caf\xc3\xa9"));
    ini.writeString("Language", "Find", QString::fromUtf8("Hled\xc3\xa1n\xc3\xad"));
    QVERIFY(ini.save());
    // The Latin-1 text is written back as UTF-8, with the new Find key added last; the literal is
    // split for the same reason as above.
    QCOMPARE(fileBytes(path), QByteArray("[Language]\nLoad=Caf\xc3\xa9\nSave=\xc3\x9c"
                                         "bernehmen\nFind=Hled\xc3\xa1n\xc3\xad\n"));
}

// A byte-order mark before the first section never becomes part of a
// name: the first key is listed and read under its own name.
// A byte-order mark is no part of the name it stands before: the key listed
// is the key read.
void TestIniFile::firstKeyAfterASignature_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The signature at the file's start comes with CRLF line ends.
    QTest::newRow("at the file's start") << QByteArray("\xef\xbb\xbf[Ports]\r\nCOM7=/dev/ttyUSB3\r\n"
                                                       "[Language]\r\nLoad=Na\xe8\xedst\r\n");
    // Signatures mixed into the blanks before a key are skipped too.
    QTest::newRow("among a line's blanks") << QByteArray("[Ports]\r\n \t\xef\xbb\xbf \xef\xbb\xbf"
                                                         "COM7=/dev/ttyUSB3\r\n");
}

void TestIniFile::firstKeyAfterASignature()
{
    QFETCH(QByteArray, bytes);
    IniFile ini(writeFile(bytes));
    QVERIFY(ini.load());
    // The key name holds no signature bytes, so listing it and reading it by that name agree.
    QCOMPARE(ini.keys("Ports"), QStringList{"COM7"});
    QCOMPARE(ini.readString("Ports", "COM7", "missing"), QString("/dev/ttyUSB3"));
}

// A section header never closed on its line does not swallow the lines
// after it, and lone CRs end lines too; writing the file twice gives the
// same file.
void TestIniFile::brokenSectionHeaderTakesNoLines()
{
    // The lone CRs end the "[Form]" and "Port=7" lines. The unclosed "[Ports" line opens no
    // section, so COM7 stays in [Form] and [Language] is still found.
    const QString path = writeFile("[Form]\rPort=7\r[Ports\nCOM7=/dev/ttyUSB0\n[Language]\nLoad=Laden\n");
    IniFile ini(path);
    QVERIFY(ini.load());
    QCOMPARE(ini.readInteger("Form", "Port", 0), 7);
    QCOMPARE(ini.readString("Form", "COM7", QString()), QString("/dev/ttyUSB0"));
    QCOMPARE(ini.readString("Language", "Load", QString()), QString("Laden"));
    // A change is needed so the first save() rewrites the file; the second save(), with no change,
    // must give the same bytes.
    ini.writeInteger("Form", "Top", 5);
    QVERIFY(ini.save());
    const QByteArray once = fileBytes(path);
    IniFile again(path);
    QVERIFY(again.load());
    QVERIFY(again.save());
    QCOMPARE(fileBytes(path), once);
}

void TestIniFile::settingsFilePath_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("expected");

    // settingsFilePath() replaces only the last extension of the file name with .ini, or adds .ini
    // if there is none. A dot in a folder name does not count.
    QTest::newRow("no extension") << "/opt/kordel/KordelSet" << "/opt/kordel/KordelSet.ini";
    QTest::newRow("extension replaced") << "/opt/kordel/KordelSet.exe" << "/opt/kordel/KordelSet.ini";
    QTest::newRow("only the last extension") << "/opt/kordel/Kordel.Set.bin" << "/opt/kordel/Kordel.Set.ini";
    QTest::newRow("dot in folder name") << "/opt/kordel.d/KordelSetLTE" << "/opt/kordel.d/KordelSetLTE.ini";
}

void TestIniFile::settingsFilePath()
{
    QFETCH(QString, executable);
    QFETCH(QString, expected);
    // The :: is needed because the test's own member settingsFilePath() hides the free function of
    // the same name.
    QCOMPARE(::settingsFilePath(executable), expected);
}

void TestIniFile::settingsBesideWritableExecutable()
{
    // The temporary folder is writable, so the settings go beside the executable. The executable
    // itself need not exist.
    const QString executable = m_dir->filePath("KordelSet");
    QCOMPARE(chooseSettingsFilePath(executable), m_dir->filePath("KordelSet.ini"));
}

void TestIniFile::settingsOfInstalledProgramGoToConfigFolder_data()
{
    QTest::addColumn<QString>("folderState");
    QTest::addColumn<QByteArray>("configHome"); // "<tmp>" is the temporary folder
    QTest::addColumn<QString>("expected");      // below the temporary folder

    QTest::newRow("read-only folder, XDG_CONFIG_HOME set")
        << "read-only" << QByteArray("<tmp>/xdg") << "xdg/KordelSet/KordelSet.ini";
    QTest::newRow("read-only folder, XDG_CONFIG_HOME unset")
        << "read-only" << QByteArray() << "home/.config/KordelSet/KordelSet.ini";
    // A relative XDG_CONFIG_HOME is ignored, so HOME/.config is used just as if it were unset.
    QTest::newRow("read-only folder, relative XDG_CONFIG_HOME ignored")
        << "read-only" << QByteArray("relative/xdg") << "home/.config/KordelSet/KordelSet.ini";
    // A writable settings file already beside the executable is used even though its folder is
    // read-only.
    QTest::newRow("read-only folder holding a writable file")
        << "read-only with writable file" << QByteArray("<tmp>/xdg") << "bin/KordelSet.ini";
    QTest::newRow("missing folder, XDG_CONFIG_HOME set")
        << "missing" << QByteArray("<tmp>/xdg") << "xdg/KordelSet/KordelSet.ini";
    QTest::newRow("missing folder, XDG_CONFIG_HOME unset")
        << "missing" << QByteArray() << "home/.config/KordelSet/KordelSet.ini";
}

void TestIniFile::settingsOfInstalledProgramGoToConfigFolder()
{
    QFETCH(QString, folderState);
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expected);

    const QString bin = m_dir->filePath("bin");
    // Restores owner read, write and execute at scope exit, even after a failure or QSKIP, so the
    // temporary folder can be removed.
    const auto restorePermissions = qScopeGuard([&] {
        QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    if (folderState != "missing") {
        QVERIFY(QDir().mkdir(bin));
        if (folderState == "read-only with writable file")
            writeFile("", "bin/KordelSet.ini");
        // Mode 0555: everyone may read and enter the folder, and nobody may create files in it.
        QVERIFY(QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                               | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                               | QFileDevice::ExeOther));
        // Root can write despite the mode, which would make the program choose the folder beside
        // the executable.
        if (QFileInfo(bin).isWritable())
            QSKIP("The folder stays writable after chmod 0555 (running as root).");
    }

    // Whether the variable was set at all is kept separately, so that an unset variable is unset
    // again afterwards rather than set to empty.
    const bool hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldHome = qgetenv("HOME");
    const auto restoreEnvironment = qScopeGuard([&] {
        if (hadConfigHome)
            qputenv("XDG_CONFIG_HOME", oldConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", oldHome);
    });
    if (configHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome.replace("<tmp>", QFile::encodeName(m_dir->path())));
    // HOME points to a folder that does not exist yet; choosing the path does not need it to
    // exist.
    qputenv("HOME", QFile::encodeName(m_dir->filePath("home")));

    // The expected paths are given relative to the temporary folder.
    QCOMPARE(chooseSettingsFilePath(bin + "/KordelSet"), m_dir->filePath(expected));
}

// The tests need no GUI, so the guiless main is enough.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
