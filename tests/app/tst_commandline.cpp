// The command line: the options' values, the mistakes that end the program
// with its usage, and --help and --version answered by the built program on
// a machine without a display.
#include "app/CommandLine.h"
#include "app/Version.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class CommandLineTest : public QObject
{
    Q_OBJECT

    // The program's name comes first, as in argv.
    static QStringList commandLine(const QStringList &options)
    {
        // parse() is given a list shaped like argv, so the options follow a program name.
        return QStringList{QStringLiteral("KordelSet")} + options;
    }

    // QMap iterates in ascending key order, so the result is sorted by port. For example, {50:
    // "/run/gate", 3: "/dev/pts/4"} gives ["3=/dev/pts/4", "50=/run/gate"], whatever order the
    // options came in.
    static QStringList portMapEntries(const QMap<int, QString> &map)
    {
        QStringList entries;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            entries.append(QStringLiteral("%1=%2").arg(it.key()).arg(it.value()));
        return entries;
    }

private slots:
    void readsTheOptions_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("port");
        QTest::addColumn<QStringList>("portMap");
        // With no options, port stays 0 and the map stays empty.
        QTest::newRow("none") << QStringList() << 0 << QStringList();
        QTest::newRow("port") << QStringList{"--port", "7"} << 7 << QStringList();
        // A COM name gives the same port number as the bare number, here 50.
        QTest::newRow("port by name") << QStringList{"--port=COM50"} << 50 << QStringList();
        QTest::newRow("single dash") << QStringList{"-port", "9"} << 9 << QStringList();
        QTest::newRow("port map") << QStringList{"--port-map", "7=/dev/ttyUSB3"} << 0
                                  << QStringList{"7=/dev/ttyUSB3"};
        // Blanks on both sides of the map entry are dropped, and the lower-case name com50 is
        // accepted. The expected list is sorted by port, not by the order the options were given.
        QTest::newRow("several maps, spaces trimmed")
            << QStringList{"--port", "50", "--port-map", " com50 = /run/gate ", "--port-map", "3=/dev/pts/4"} << 50
            << QStringList{"3=/dev/pts/4", "50=/run/gate"};
        // Only the first '=' splits the entry, and the rest stays part of the device path.
        QTest::newRow("a device path holding '='") << QStringList{"--port-map", "4=/tmp/a=b"} << 0
                                                   << QStringList{"4=/tmp/a=b"};
        // Left on the command line for QApplication.
        QTest::newRow("Qt's own options") << QStringList{"-platform", "offscreen", "-style", "fusion", "-reverse",
                                                         "--port", "2"}
                                          << 2 << QStringList();
    }
    void readsTheOptions()
    {
        QFETCH(QStringList, options);
        QFETCH(int, port);
        QFETCH(QStringList, portMap);
        CommandLine line;
        // Each row must parse to Run before its values are compared.
        QCOMPARE(line.parse(commandLine(options)), CommandLine::Outcome::Run);
        QCOMPARE(line.options().port, port);
        QCOMPARE(portMapEntries(line.options().portMap), portMap);
    }

    void refusesBadOptions_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("reason");
        // Each reason is a substring of errorText(). The port range named here is 1 to 50, which
        // is why 0 and 51 are refused below.
        QTest::newRow("port not a number") << QStringList{"--port", "abc"} << "--port takes a port number from 1 to 50";
        // From this row on, most reasons check only the part that quotes the refused value back,
        // "not '<value>'".
        QTest::newRow("port 0") << QStringList{"--port", "0"} << "not '0'";
        QTest::newRow("port out of range") << QStringList{"--port", "51"} << "not '51'";
        QTest::newRow("port without value") << QStringList{"--port"} << "Missing value after '--port'";
        QTest::newRow("map without '='") << QStringList{"--port-map", "x"} << "--port-map takes <n>=<device>";
        QTest::newRow("map without number") << QStringList{"--port-map", "=/dev/ttyS0"} << "not '=/dev/ttyS0'";
        QTest::newRow("map without device") << QStringList{"--port-map", "7="} << "not '7='";
        QTest::newRow("map out of range") << QStringList{"--port-map", "60=/dev/ttyS0"} << "not '60=/dev/ttyS0'";
        QTest::newRow("unknown option") << QStringList{"--baud", "9600"} << "Unknown option 'baud'";
        QTest::newRow("stray argument") << QStringList{"firm.par"} << "Unexpected argument 'firm.par'";
        // A comma list of ports is allowed only in a batch run. Without --batch, "7,8" is refused
        // as one bad value.
        QTest::newRow("several ports without batch") << QStringList{"--port", "7,8"} << "not '7,8'";
        QTest::newRow("batch action unknown") << QStringList{"--batch", "erase", "--port", "7"} << "not 'erase'";
        // write-gate needs a FILE, while status (next row) must have none.
        QTest::newRow("batch file missing") << QStringList{"--batch", "write-gate", "--port", "7"}
                                            << "--batch write-gate takes one FILE";
        QTest::newRow("status with a file") << QStringList{"--batch", "status", "a.par"} << "takes no FILE";
        // Inside a batch port list, a repeated port and an empty item between commas are both
        // refused.
        QTest::newRow("batch port twice") << QStringList{"--batch", "status", "--port", "7,7"} << "not '7,7'";
        QTest::newRow("batch port list with a hole") << QStringList{"--batch", "status", "--port", "7,,8"}
                                                     << "not '7,,8'";
        // --json alone is refused; in readsABatch it is accepted because --batch is also given.
        QTest::newRow("json without batch") << QStringList{"--json"} << "--json goes with --batch";
        QTest::newRow("trace without a file") << QStringList{"--trace="} << "--trace takes a file";
    }
    void refusesBadOptions()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, reason);
        CommandLine line;
        QCOMPARE(line.parse(commandLine(options)), CommandLine::Outcome::Error);
        // Compared with contains(), not equality, so wording around the reason may change. On
        // failure the whole text is printed.
        QVERIFY2(line.errorText().contains(reason), qPrintable(line.errorText()));
    }

    // A batch run: its action, its file and its ports.
    void readsABatch_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("ports");
        // With no --port, the ports list stays empty and the batch file is an empty string.
        QTest::newRow("status, ports by settings") << QStringList{"--batch", "status"} << "status" << ""
                                                   << QList<int>{};
        // The ports keep the order they were given in, and a COM name may be mixed with numbers.
        QTest::newRow("several ports") << QStringList{"--batch", "write-gate", "row.par", "--port", "9,COM10,11"}
                                       << "write-gate" << "row.par" << QList<int>{9, 10, 11};
        // Options may come before --batch, and the file is taken from the argument after the
        // action.
        QTest::newRow("file after the options")
            << QStringList{"--port", "4", "--json", "--batch", "read-sms", "out.sms"} << "read-sms" << "out.sms"
            << QList<int>{4};
    }
    void readsABatch()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, action);
        QFETCH(QString, file);
        QFETCH(QList<int>, ports);
        CommandLine line;
        QCOMPARE(line.parse(commandLine(options)), CommandLine::Outcome::Run);
        QVERIFY(line.options().batch());
        QCOMPARE(line.options().batchAction, action);
        QCOMPARE(line.options().batchFile, file);
        QCOMPARE(line.options().ports, ports);
        // port mirrors the first batch port. QList::value(0) gives 0 for an empty list, which
        // matches the first row, where no port is given.
        QCOMPARE(line.options().port, ports.value(0));
    }

    void answersHelpAndVersion_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<CommandLine::Outcome>("outcome");
        QTest::newRow("--help") << QStringList{"--help"} << CommandLine::Outcome::Help;
        QTest::newRow("-h") << QStringList{"-h"} << CommandLine::Outcome::Help;
        QTest::newRow("--help-all") << QStringList{"--help-all"} << CommandLine::Outcome::Help;
        // --help still wins when an earlier option has a bad value, so the outcome is Help rather
        // than Error.
        QTest::newRow("help before a bad value") << QStringList{"--port", "abc", "--help"}
                                                 << CommandLine::Outcome::Help;
        QTest::newRow("--version") << QStringList{"--version"} << CommandLine::Outcome::Version;
        QTest::newRow("-v") << QStringList{"-v"} << CommandLine::Outcome::Version;
    }
    void answersHelpAndVersion()
    {
        QFETCH(QStringList, options);
        QFETCH(CommandLine::Outcome, outcome);
        CommandLine line;
        QCOMPARE(line.parse(commandLine(options)), outcome);
    }

    void helpListsEachOptionOnOneLine()
    {
        const QString help = CommandLine().helpText();
        const QStringList lines = help.split(QLatin1Char('\n'));
        // The options are listed between the "Options:" line and the "Arguments:" line.
        const qsizetype options = lines.indexOf(QStringLiteral("Options:"));
        QVERIFY2(options >= 0, qPrintable(help));
        // If there is no "Arguments:" line, the length passed to mid() is -1, which takes every
        // line after "Options:".
        const qsizetype arguments = lines.indexOf(QStringLiteral("Arguments:"));
        // A description too long for its line would wrap onto a line of its own.
        for (const QString &line : lines.mid(options + 1, arguments < 0 ? -1 : arguments - options - 1))
            QVERIFY2(line.isEmpty() || line.startsWith(QLatin1String("  -")), qPrintable(help));
        // Each name and placeholder is followed by a space, so a placeholder that is cut short or
        // renamed fails the check.
        for (const char *option : {"--port <n> ", "--port-map <n=device> ", "--help ", "--version ", "--batch <action> ",
                                   "--password <text> ", "--json ", "--log <dir> ", "--trace <file> "})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        // Qt's own options such as -platform stay out of --help. The --help-all row below expects
        // them.
        QVERIFY2(!help.contains(QLatin1String("platform")), qPrintable(help));
    }

    // The built program, started as on a server or over ssh: no display, no
    // Qt platform chosen, the C locale.
    void programAnswersWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Successful answers exit with 0 and leave stderr empty; refused command lines exit with
        // 2.
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "--port-map <n=device>" << "";
        QTest::newRow("--help-all") << QStringList{"--help-all"} << 0 << "-platform <value>" << "";
        // --version prints the program name, a space, kProgramVersion and a line end.
        QTest::newRow("--version") << QStringList{"--version"} << 0
                                   << QStringLiteral("KordelSet %1\n").arg(QLatin1String(kProgramVersion)) << "";
        QTest::newRow("bad port") << QStringList{"--port", "abc"} << 2 << "" << "--port takes a port number";
        QTest::newRow("bad port map") << QStringList{"--port-map", "x"} << 2 << "" << "--port-map takes";
        QTest::newRow("unknown option") << QStringList{"--no-such-option"} << 2 << ""
                                        << "Unknown option 'no-such-option'";
    }
    void programAnswersWithoutDisplay()
    {
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // KORDEL_BUILD_DIR names the build tree, and the program is expected at src/KordelSet
        // under it.
        const QString program = QDir(qEnvironmentVariable("KORDEL_BUILD_DIR")).filePath(QStringLiteral("src/KordelSet"));
        // A missing program fails the test rather than skipping it.
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + QStringLiteral(" is not built")));
        QTemporaryDir work;
        // A default-constructed QProcessEnvironment is empty, so display and Qt platform variables
        // from the test run never reach the program. Only PATH and the values below are set.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        // HOME and the working folder are the same fresh temporary folder, so the emptiness check
        // at the end covers both.
        environment.insert(QStringLiteral("HOME"), work.path());
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(work.path());
        process.start(program, options);
        // -1 waits without a time limit.
        QVERIFY(process.waitForFinished(-1));
        const QString stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
        // A crash fails here, before the exit code is compared.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // On a wrong exit code, stderr is shown to explain why.
        QVERIFY2(process.exitCode() == status, qPrintable(stdErr));
        if (status == 0) {
            QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
            QCOMPARE(stdErr, QString());
        } else {
            // The reason, then the usage; nothing was opened or written.
            QVERIFY2(stdErr.contains(err) && stdErr.contains(QLatin1String("Usage: ")), qPrintable(stdErr));
            QCOMPARE(stdOut, QString());
            // An empty folder afterwards shows that the refused run created no file in HOME or the
            // working folder.
            QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        }
    }
};

// No QApplication is created for the test itself; only the started program chooses its Qt
// platform.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
