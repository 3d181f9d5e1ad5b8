// Text that the 8-bit files and the SIM carry, in the code page of the
// settings: every byte from 0x80 to 0xFF comes back as it went, through a
// phone book file, a parameter file and the SIM, in both code pages.
#include "app/StartOptions.h"
#include "gateparams/ParameterFile.h"
#include "phonebook/PhoneBookFile.h"
#include "phonebook/PhoneBookTransfer.h"
#include "support/GateEngineFixture.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray highBytes()
{
    QByteArray bytes;
    for (int byte = 0x80; byte <= 0xff; ++byte)
        bytes += char(byte);
    return bytes;
}

} // namespace

class CodePagesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void codePage_data()
    {
        QTest::addColumn<QString>("codePage");
        QTest::newRow("ISO-8859-1") << "ISO-8859-1";
        QTest::newRow("windows-1250") << "windows-1250";
    }

    void phoneBookFile_data() { codePage_data(); }
    void phoneBookFile()
    {
        QFETCH(QString, codePage);
        const CodePage page(codePage);
        const QString path = dir.filePath(QStringLiteral("book.phb"));
        const QByteArray bytes = "A" + highBytes() + "=1\r\n" + highBytes() + "\r\n=\r\n";
        writeFile(path, bytes);
        const auto lines = PhoneBookFile::read(path, page);
        QVERIFY(lines);
        QVERIFY(PhoneBookFile::write(path, *lines, page));
        QCOMPARE(readFile(path), bytes);
    }

    void parameterFile_data() { codePage_data(); }
    void parameterFile()
    {
        QFETCH(QString, codePage);
        GateEngineFixture f;
        StartOptions options;
        options.codePage = CodePage(codePage);
        f.engine.setOptions(&options);
        // The event texts and the access point carry the bytes; the slots
        // are the defaults of a model 8 gate.
        const QByteArray slotLines = "8*04#0674#3100010001\r\n0003#0000#0674#1#0#2\r\n****#****#****\r\n"
                                 "****#****#****\r\n****#****#****\r\n0#0#0#0#0#0#0#0#2#0\r\n00#06#00#00#00#00#1\r\n"
                                 "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
        QByteArray events = "08\r\n20\r\n60\r\n+420603\r\n" + highBytes() + "\r\nTRUE\r\n\r\nLog in\r\nFALSE\r\n"
                            "06\r\n777\r\n"
                            + highBytes().mid(0, 64) + "\r\nTRUE\r\nTRUE\r\n02\r\n111\r\nDoor\r\nTRUE\r\nFALSE\r\n05\r\n"
                            "222\r\nWindow\r\nTRUE\r\nTRUE\r\n02\r\n\r\n"
                            + highBytes().mid(64) + "\r\nFALSE\r\ninternet\r\n";
        const QString path = dir.filePath(QStringLiteral("gate.par"));
        writeFile(path, slotLines + events);
        QVERIFY(ParameterFile::load(path, f.engine.engine(), f.engine.gateCodec(), f.controls()));
        QVERIFY(ParameterFile::save(path, f.engine.engine(), f.engine.gateCodec(), f.controls()));
        const QByteArray saved = readFile(path);
        QCOMPARE(saved.mid(saved.indexOf("08\r\n20\r\n60\r\n")), events);
    }

    // A name read from the SIM goes back to it byte for byte.
    void sim_data() { codePage_data(); }
    void sim()
    {
        QFETCH(QString, codePage);
        GateEngineFixture f;
        StartOptions options;
        options.codePage = CodePage(codePage);
        f.engine.setOptions(&options);
        f.state().simSize = 12;
        f.engine.gateModel().paramCount = 10;
        f.state().idle = true;
        const QByteArray name = highBytes();
        f.engine.phoneBook().loadClick();
        f.feed("+CPBR: 1,\"+420\",145,\"" + name + "\"\r\nOK\r\n");
        QCOMPARE(f.phoneBook.lines.size(), 1);
        f.engine.phoneBook().beginWriting();
        f.link.clearSent();
        f.feed("OK\r\n");
        QCOMPARE(f.link.sentCommands().first(), "AT+CPBW=1,+420,,\"" + name + "\"\r\n");
    }
};

QTEST_GUILESS_MAIN(CodePagesTest)
#include "tst_codepages.moc"
