// Start-up and close against a temporary working folder: which files are
// read, created or left alone, and how the window comes up.
#include "support/TestFiles.h"
#include "app/IniFile.h"
#include "support/PseudoTerminal.h"
#include "support/WindowFixture.h"
#include "window/MemoLog.h"
#include "window/RadioGroup.h"
#include "phonebook/PhoneBookModel.h"
#include "window/widgets/PhoneBookTable.h"
#include "window/widgets/SearchAnimation.h"

#include "ui_CallPage.h"
#include "ui_EventsPage.h"
#include "ui_MainWindow.h"
#include "ui_MonitorPage.h"
#include "ui_PhonePage.h"
#include "ui_StartPage.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>


// Each test runs in a new temporary folder, which is also made the current folder, with a fresh
// WindowFixture. The fixture gives access to the window, the dialog answers and errors in prompts,
// and the serial link.
class StartupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<WindowFixture> f;
    QString previousDir;

    QString path(const QString &name) const { return dir->filePath(name); }
    // Only the executable name changes between tests: executableNameSelectsTheRate passes other
    // names. The settings file always lies in the temporary folder.
    StartContext context(const QString &exeName = QStringLiteral("KordelSet")) const
    {
        StartContext c;
        c.executablePath = path(exeName);
        c.settingsPath = path(QStringLiteral("KordelSet.ini"));
        return c;
    }
    // false means start-up ended early, for example after a cancelled port dialog or a failed port
    // open.
    bool start(const StartContext &c)
    {
        return f->window->formCreate(c);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir->path());
        f = std::make_unique<WindowFixture>();
        // The port dialog answers port 2 unless a test changes it.
        // cancelledPortSelectionEndsWithoutTouchingFiles sets 0 to cancel.
        f->prompts.portToChoose = 2;
    }
    void cleanup()
    {
        // The fixture is destroyed first, then the old folder is made current again, and only then
        // is the temporary folder removed.
        f.reset();
        QDir::setCurrent(previousDir);
        dir.reset();
    }

    void firstStartInAnEmptyFolder()
    {
        // The folder is empty: there is no settings file, parameter file or phone book.
        QVERIFY(start(context()));
        QCOMPARE(f->prompts.portDialogs, 1);
        QCOMPARE(f->link.comNumber(), 2);
        QCOMPARE(f->window->rememberedPort(), 2);
        QCOMPARE(f->link.sentCommands(), QList<QByteArray>{"ATE0\r\n"});
        QCOMPARE(f->window->pos(), QPoint(200, 200));
        // The status panel shows the version and the built-in language name "Eng" joined together.
        QCOMPARE(f->window->statusPanel(4)->text(), QStringLiteral("Ver: 31.0Eng"));
        QCOMPARE(f->window->windowTitle(), QStringLiteral("KordelSet"));
        QVERIFY(QFile::exists(path(QStringLiteral("firm.par"))));
        // A fresh start-up phone book: 17 blank rows, written as empty lines.
        QCOMPARE(readFile(path(QStringLiteral("blank.phb"))), QByteArray("\r\n").repeated(17));
        QCOMPARE(f->window->phoneUi().PhoneBook1->phoneBookModel()->lines(), QStringList(17, QString()));
        // Start-up itself does not create the settings file; formClose writes it.
        QVERIFY(!QFile::exists(path(QStringLiteral("KordelSet.ini"))));

        f->window->formClose();
        QVERIFY(f->link.closes > 0);
        IniFile ini(path(QStringLiteral("KordelSet.ini")));
        QVERIFY(ini.load());
        const QStringList keys = ini.keys(QStringLiteral("Form"));
        for (const char *key : {"Top", "Left", "MaxLengthNumber"})
            QVERIFY2(keys.contains(QLatin1String(key), Qt::CaseInsensitive), key);
        // These Form keys are not written on close when the file did not have them.
        // closeKeepsWhatItDoesNotOwn shows that existing ones are kept.
        for (const char *key : {"Test", "Port", "PSET", "Loader"})
            QVERIFY2(!keys.contains(QLatin1String(key), Qt::CaseInsensitive), key);
        // Top is 200, the same as the start-up position checked above.
        QCOMPARE(ini.readInteger(QStringLiteral("Form"), QStringLiteral("Top"), -1), 200);
        QCOMPARE(ini.readString(QStringLiteral("Language"), QStringLiteral("Language"), QString()),
                 QStringLiteral("Eng"));
    }

    void cancelledPortSelectionEndsWithoutTouchingFiles()
    {
        f->prompts.portToChoose = 0;
        QVERIFY(!start(context()));
        QCOMPARE(f->prompts.errors,
                 QStringList{QStringLiteral("The ComNumber property of the TApdComPort has not been set.")});
        QCOMPARE(f->window->rememberedPort(), 0);
        // Neither start-up file nor the settings file is created when start-up ends at the port
        // dialog.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
    }

    void failedOpenEndsWithTheSystemText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shownStart");
        // Kind is stored as an int, and the test picks the matching PortError. Only the start of
        // the shown text is fixed.
        QTest::newRow("held by another program") << int(PortError::Kind::AccessDenied)
                                                 << QStringLiteral("File access denied.\n\n");
        QTest::newRow("no device") << int(PortError::Kind::NotFound) << QStringLiteral("File not found.");
    }
    void failedOpenEndsWithTheSystemText()
    {
        QFETCH(int, kind);
        QFETCH(QString, shownStart);
        f->link.failOpens(kind == int(PortError::Kind::AccessDenied) ? PortError::accessDenied()
                                                                      : PortError::notFound());
        QVERIFY(!start(context()));
        QCOMPARE(f->prompts.errors.size(), 1);
        QVERIFY2(f->prompts.errors.first().startsWith(shownStart), qPrintable(f->prompts.errors.first()));
        // A failed open stops start-up before either start-up file is written.
        QVERIFY(!QFile::exists(path(QStringLiteral("blank.phb"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("firm.par"))));
    }

    void configuredPortIsUsedWhenItExists()
    {
        // The pseudo terminal gives a device path that really exists, so the configured port can
        // open without a dialog.
        PseudoTerminal pty;
        QVERIFY(pty.isValid());
        writeFile(path(QStringLiteral("KordelSet.ini")),
                  "[Form]\r\nPort=0x3\r\n[Ports]\r\nCOM3=" + pty.devicePath().toLocal8Bit() + "\r\n");
        QVERIFY(start(context()));
        QCOMPARE(f->prompts.portDialogs, 0);
        QCOMPARE(f->link.comNumber(), 3);
        QVERIFY(!f->window->startUi().ZobrazPort->isHidden());
        QCOMPARE(f->window->startUi().ZobrazPort->text(), QStringLiteral("ComPort: 3"));
    }

    void configuredPortThatIsNotThereAsksForAnother()
    {
        // COM3 points to a path that does not exist, so the dialog asks for a port and ZobrazPort
        // stays hidden.
        writeFile(path(QStringLiteral("KordelSet.ini")),
                  "[Form]\r\nPort=3\r\n[Ports]\r\nCOM3=" + path(QStringLiteral("no-such-tty")).toLocal8Bit() + "\r\n");
        QVERIFY(start(context()));
        QCOMPARE(f->prompts.portDialogs, 1);
        QVERIFY(f->window->startUi().ZobrazPort->isHidden());
    }

    void startOptions_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<bool>("tester");
        QTest::addColumn<bool>("loader");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("pset");
        // Defaults: tester and loader modes off, MaxLengthNumber 13 and the built-in PSET list.
        QTest::newRow("defaults") << QByteArray() << false << false << 13 << QStringLiteral("0,0,-1,2,50,-20,12,6,6,18,0,32");
        QTest::newRow("Test=true is not a number") << QByteArray("Test=true") << false << false << 13
                                                   << QStringLiteral("0,0,-1,2,50,-20,12,6,6,18,0,32");
        // "Loader=$1" is read as 1, just as the Port key above accepts 0x3.
        QTest::newRow("Test=1, Loader=$1") << QByteArray("Test=1\r\nLoader=$1") << true << true << 13
                                           << QStringLiteral("0,0,-1,2,50,-20,12,6,6,18,0,32");
        // Section and key names are matched in any case, and blanks around values are trimmed: "
        // 1,2 " becomes "1,2".
        QTest::newRow("keys in any case") << QByteArray("maxlengthnumber = 20\r\npset= 1,2 ") << false << false << 20
                                          << QStringLiteral("1,2");
    }
    void startOptions()
    {
        QFETCH(QByteArray, form);
        QFETCH(bool, tester);
        QFETCH(bool, loader);
        QFETCH(int, maxLength);
        QFETCH(QString, pset);
        // The section is written as [form] in lower case, to show that section names also match in
        // any case.
        writeFile(path(QStringLiteral("KordelSet.ini")), "[form]\r\n" + form + "\r\n");
        QVERIFY(start(context()));
        const StartOptions &options = f->window->startOptions();
        QCOMPARE(options.testerMode, tester);
        QCOMPARE(options.loaderMode, loader);
        QCOMPARE(options.maxLengthNumber, maxLength);
        QCOMPARE(options.pset, pset);
        // The Tester control is shown only in tester mode.
        QCOMPARE(f->window->startUi().Tester->isHidden(), !tester);
    }

    void executableNameSelectsTheRate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("baud");
        QTest::addColumn<QString>("caption");
        // Only a name containing "LTE" in upper case selects 115200; "kordel-lte" gives 19200. The
        // caption drops the last extension: "Kordel.LTE.bin" becomes "Kordel.LTE".
        QTest::newRow("LTE") << QStringLiteral("KordelSetLTE") << 115200 << QStringLiteral("KordelSetLTE");
        QTest::newRow("lte in lower case") << QStringLiteral("kordel-lte") << 19200 << QStringLiteral("kordel-lte");
        QTest::newRow("with an extension") << QStringLiteral("Kordel.LTE.bin") << 115200 << QStringLiteral("Kordel.LTE");
    }
    void executableNameSelectsTheRate()
    {
        QFETCH(QString, name);
        QFETCH(int, baud);
        QFETCH(QString, caption);
        QVERIFY(start(context(name)));
        QCOMPARE(f->link.baudRate(), baud);
        const QStringList monitor = MemoLog::lines(f->window->monitorUi().Monitor);
        // The monitor's first line is "115200Bd" exactly when the rate is 115200.
        QCOMPARE(!monitor.isEmpty() && monitor.first() == QLatin1String("115200Bd"), baud == 115200);
        QCOMPARE(f->window->windowTitle(), caption);
    }

    void startupParameterFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("slot1");
        QTest::addColumn<QString>("slot15");
        QTest::addColumn<QByteArray>("fileAfter");
        const QByteArray head = "8*04#0674#3100010001\r\n0003#0000#0674#1#0#2\r\n";
        const QByteArray full = head
                                + "12**#****#****\r\n****#****#****\r\n****#****#****\r\n0#0#0#0#0#0#0#0#2#0\r\n"
                                  "00#06#00#00#00#00#1\r\n0601\r\n\r\n0602\r\n\r\n\r\n\r\n\r\no\r\n";
        // A short file leaves slot 15 empty and is not rewritten.
        QTest::newRow("short file") << head << QStringLiteral("8*04#0674#3100010001") << QString() << head;
        QTest::newRow("full file") << full << QStringLiteral("8*04#0674#3100010001") << QStringLiteral("o") << full;
        // A slot whose number field holds a letter cannot be decoded: the
        // file is written anew from the defaults.
        QByteArray defaults = "0*00#0674#8000000000\r\n0003#0000#0674#1#0#1\r\n";
        // The rewritten file has 15 lines: two slot lines, three star lines for slots 3 to 5, two
        // lines for slots 6 and 7, and eight empty lines for slots 8 to 15.
        for (int k = 3; k <= 5; ++k)
            defaults += "****#****#****\r\n";
        defaults += "0#0#0#0#0#0#0#0#1#0\r\n00#06#00#00#00#00#1\r\n";
        for (int k = 8; k <= 15; ++k)
            defaults += "\r\n";
        QTest::newRow("undecodable file") << QByteArray(head + "****#****#****\r\n****#****#****\r\n****#****#****\r\n"
                                                               "0#x#0#0#0#0#0#0#1#0\r\n")
                                          << QStringLiteral("0*00#0674#8000000000") << QString() << defaults;
    }
    void startupParameterFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, slot1);
        QFETCH(QString, slot15);
        QFETCH(QByteArray, fileAfter);
        writeFile(path(QStringLiteral("firm.par")), content);
        QVERIFY(start(context()));
        // gateParams slots are numbered from 1.
        QCOMPARE(f->window->gateParams().slot(1), slot1);
        QCOMPARE(f->window->gateParams().slot(15), slot15);
        QCOMPARE(readFile(path(QStringLiteral("firm.par"))), fileAfter);
        // An undecodable file is rewritten without any error shown and without showing LoadError.
        QVERIFY(f->window->frameUi().LoadError->isHidden());
        QVERIFY(f->prompts.errors.isEmpty());
    }

    void emptyParameterFileIsLeftAlone()
    {
        writeFile(path(QStringLiteral("firm.par")), QByteArray());
        QVERIFY(start(context()));
        // An empty file is kept empty rather than written anew from the defaults.
        QCOMPARE(readFile(path(QStringLiteral("firm.par"))), QByteArray());
    }

    void startupPhoneBookIsLoaded()
    {
        writeFile(path(QStringLiteral("blank.phb")), "Jan=123\r\n\r\nCALLTEST=+420777\r\n");
        QVERIFY(start(context()));
        // Lines are kept as the file has them, including the empty middle line, without the CRLF.
        QCOMPARE(f->window->phoneUi().PhoneBook1->phoneBookModel()->lines(),
                 (QStringList{QStringLiteral("Jan=123"), QString(), QStringLiteral("CALLTEST=+420777")}));
    }

    // The files are read in the code page the settings name; a character
    // that code page cannot hold cannot be typed into a cell.
    void codePageOfTheFiles_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString rCaron = QString::fromUtf8("Ji\xc5\x99\xc3\xad");
        // In the Latin-1 rows the typed name ends up as "Ji", while windows-1250 keeps it whole.
        // An unknown code page name falls back to Latin-1.
        QTest::newRow("default Latin-1") << QByteArray() << QString::fromUtf8("Ji\xc3\xb8\xc3\xad") << rCaron
                                         << "Ji";
        QTest::newRow("windows-1250") << QByteArray("CodePage=windows-1250") << rCaron << rCaron << rCaron;
        QTest::newRow("unknown is Latin-1") << QByteArray("CodePage=klingon") << QString::fromUtf8("Ji\xc3\xb8\xc3\xad")
                                            << rCaron << "Ji";
    }
    void codePageOfTheFiles()
    {
        QFETCH(QByteArray, form);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        writeFile(path(QStringLiteral("KordelSet.ini")), "[Form]\r\n" + form + "\r\n");
        writeFile(path(QStringLiteral("blank.phb")), "Ji\xf8\xed=1\r\n");
        QVERIFY(start(context()));
        PhoneBookModel &list = *f->window->phoneUi().PhoneBook1->phoneBookModel();
        // name() numbers rows from 1, so name(1) reads row 0, which setData changes below.
        QCOMPARE(list.name(1), name);
        list.setData(list.index(0, PhoneBookModel::NameColumn), typed);
        QCOMPARE(list.name(1), kept);
    }

    // The memos keep the newest lines up to `MonitorLines`; a saved
    // monitor file holds what the memo holds.
    void monitorKeepsItsNewestLines()
    {
        writeFile(path(QStringLiteral("KordelSet.ini")), "[Form]\r\nMonitorLines=100\r\n");
        QVERIFY(start(context()));
        QCOMPARE(f->window->startOptions().monitorLines, 100);
        // Clearing first removes lines written at start-up, such as the baud line.
        f->window->monitorUi().Monitor->clear();
        for (int i = 1; i <= 250; ++i)
            f->window->appendMonitor(QString::number(i));
        QStringList newest;
        for (int i = 151; i <= 250; ++i)
            newest << QString::number(i);
        QCOMPARE(MemoLog::lines(f->window->monitorUi().Monitor), newest);
        f->prompts.fileToChoose = path(QStringLiteral("log.mon"));
        f->window->monitorUi().SaveMonitor->click();
        // The saved file ends every line with CRLF, including the last, and is encoded as Latin-1.
        QCOMPARE(readFile(path(QStringLiteral("log.mon"))), (newest.join(QStringLiteral("\r\n")) + "\r\n").toLatin1());
    }

    void initialControlStates()
    {
        QVERIFY(start(context()));
        auto &frame = f->window->frameUi();
        auto &startPage = f->window->startUi();
        auto &phone = f->window->phoneUi();
        QVERIFY(frame.Cekani->isRunning());
        QVERIFY(!frame.Cekani->isHidden());
        // The casts give the initializer list one element type, QWidget pointer, so it can be
        // iterated.
        for (QWidget *hidden : {static_cast<QWidget *>(frame.LoadError), static_cast<QWidget *>(frame.OK),
                                static_cast<QWidget *>(f->window->monitorUi().TelitEchoSet),
                                static_cast<QWidget *>(f->window->monitorUi().BdSet),
                                static_cast<QWidget *>(f->window->callUi().DTMFOUT),
                                static_cast<QWidget *>(startPage.Tester), static_cast<QWidget *>(frame.LED),
                                static_cast<QWidget *>(frame.Prubeh)})
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        for (QWidget *disabled : {static_cast<QWidget *>(f->window->eventsUi().EventVoltage),
                                  static_cast<QWidget *>(startPage.Days), static_cast<QWidget *>(startPage.Restart),
                                  static_cast<QWidget *>(startPage.StatusPhone),
                                  static_cast<QWidget *>(startPage.Ringing),
                                  static_cast<QWidget *>(f->window->eventsUi().GroupBox17),
                                  static_cast<QWidget *>(startPage.CGDCONT)})
            QVERIFY2(!disabled->isEnabled(), qPrintable(disabled->objectName()));
        // DaysTC starts on the same index as the Days control of the start page.
        QCOMPARE(phone.DaysTC->currentIndex(), startPage.Days->currentIndex());
        QCOMPARE(f->window->eventsUi().VoltageBoard->text(), QStringLiteral("Voltage on board.........V"));
        QCOMPARE(f->window->gateModel().loadedCount, 0);
        QTabWidget *specialTabs = phone.PageControl4;
        // Only the first page of PageControl4 is visible at start.
        for (int i = 0; i < specialTabs->count(); ++i)
            QCOMPARE(specialTabs->isTabVisible(i), i == 0);
    }

    void closeKeepsWhatItDoesNotOwn()
    {
        // The file holds a comment line, Form keys the program does not write on its own, a custom
        // Language key and a custom section.
        const QByteArray before = "; kept by hand\r\n[Form]\r\nTest=0\r\nPort=7\r\nPSET=1,2,3\r\nTop=50\r\n"
                                  "[Language]\r\nPort1=Vstup 1\r\nMyNote=hello\r\n[Mine]\r\nx=1\r\n";
        writeFile(path(QStringLiteral("KordelSet.ini")), before);
        QVERIFY(start(context()));
        // Top=50 from the file sets the window's vertical position at start.
        QCOMPARE(f->window->pos().y(), 50);
        // The window is moved so that Left and Top on close must come from the new position, 120
        // and 130, not from the file.
        f->window->move(120, 130);
        f->window->formClose();
        IniFile ini(path(QStringLiteral("KordelSet.ini")));
        QVERIFY(ini.load());
        // Port and PSET keep the file's values.
        QCOMPARE(ini.readInteger(QStringLiteral("Form"), QStringLiteral("Port"), -1), 7);
        QCOMPARE(ini.readString(QStringLiteral("Form"), QStringLiteral("PSET"), QString()), QStringLiteral("1,2,3"));
        QCOMPARE(ini.readInteger(QStringLiteral("Form"), QStringLiteral("Top"), -1), 130);
        QCOMPARE(ini.readInteger(QStringLiteral("Form"), QStringLiteral("Left"), -1), 120);
        QCOMPARE(ini.readString(QStringLiteral("Language"), QStringLiteral("Port1"), QString()),
                 QStringLiteral("Vstup 1"));
        QCOMPARE(ini.readString(QStringLiteral("Language"), QStringLiteral("MyNote"), QString()), QStringLiteral("hello"));
        QCOMPARE(ini.readInteger(QStringLiteral("Mine"), QStringLiteral("x"), -1), 1);
        QVERIFY(readFile(path(QStringLiteral("KordelSet.ini"))).contains("; kept by hand"));
    }

    void closeWhenTheSettingsCannotBeWritten()
    {
        // A regular file named like a folder makes the settings path impossible to create.
        writeFile(path(QStringLiteral("blocker")), "a file, not a folder");
        StartContext c = context();
        c.settingsPath = path(QStringLiteral("blocker/KordelSet.ini"));
        QVERIFY(start(c));
        f->window->formClose(); // must not throw or hang
        // The link is closed even though saving the settings fails.
        QVERIFY(f->link.closes > 0);
    }

    void startupFilesThatCannotBeWrittenAreReported()
    {
        // Folders where the files belong: neither can be read nor written.
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("blank.phb")));
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("firm.par")));
        QVERIFY(start(context()));
        // Pending events are processed before the error prompts are counted.
        QCoreApplication::processEvents();
        QCOMPARE(f->prompts.errors.size(), 2);
        // The messages come from the language table.
        const QString folder = QDir::currentPath();
        // The phone book message has more text after the folder, so only its start is compared.
        // The parameter file message is compared whole.
        QVERIFY(f->prompts.errors.at(0).startsWith(QStringLiteral("Cannot write the start-up file blank.phb in %1. ")
                                                       .arg(folder)));
        QCOMPARE(f->prompts.errors.at(1), QStringLiteral("Cannot write the start-up file firm.par in %1.").arg(folder));
    }

    // The voltage page is greyed at start, yet the Events tab opens on it.
    void voltagePageIsGreyedButSelectable()
    {
        QVERIFY(start(context()));
        auto &events = f->window->eventsUi();
        QVERIFY(!events.EventVoltage->isEnabled());
        // The Events tab shows EventVoltage at start, and that tab stays enabled even though the
        // page is disabled.
        QCOMPARE(events.Event->currentWidget(), events.EventVoltage);
        QVERIFY(events.Event->isTabEnabled(events.Event->indexOf(events.EventVoltage)));
        // EVoltageV is disabled along with its page.
        QVERIFY(!events.EVoltageV->isEnabled());
    }

    void smsPageIsOfferedOnlyWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("offered");
        QTest::newRow("default") << QByteArray() << false;
        QTest::newRow("SmsPage=1") << QByteArray("[Form]\r\nSmsPage=1\r\n") << true;
    }
    void smsPageIsOfferedOnlyWhenAsked()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, offered);
        writeFile(path(QStringLiteral("KordelSet.ini")), settings);
        QVERIFY(start(context()));
        QTabWidget *tabs = f->window->frameUi().PageControl1;
        QWidget *page = f->window->findChild<QWidget *>(QStringLiteral("SMS"));
        // The SMS tab is visible and its page enabled only when SmsPage=1.
        QCOMPARE(tabs->isTabVisible(tabs->indexOf(page)), offered);
        QCOMPARE(page->isEnabled(), offered);
        f->window->formClose();
        // Close does not add SmsPage=0 when the key was missing.
        QVERIFY(!readFile(path(QStringLiteral("KordelSet.ini"))).contains("SmsPage=0"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot, calling init before and
// cleanup after every test.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
