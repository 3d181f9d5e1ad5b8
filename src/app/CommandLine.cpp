/*
 * Declares the program's options and Qt's, parses the command line before any window exists, and
 * turns it into CommandLineOptions or an error. parse() resets the previous result, answers help
 * and version before reading any value, and then readValues() checks batch rules, the trace file,
 * ports and port maps, stopping at the first bad value. answer() and refuse() print what an
 * outcome needs and give the exit status.
 */
#include "app/CommandLine.h"

#include "app/Version.h"
#include "batch/BatchAction.h"
#include "link/PortMap.h"

#include <cstdio>

namespace {

// The program's own options, one line each, in the order --help lists them.
// A description must fit on its line of the help (about 45 characters).
const QString kPort = QStringLiteral("port");
const QString kPortMap = QStringLiteral("port-map");
const QString kBatch = QStringLiteral("batch");
const QString kPassword = QStringLiteral("password");
const QString kJson = QStringLiteral("json");
const QString kLog = QStringLiteral("log");
const QString kGateJob = QStringLiteral("gate-job");
const QString kTrace = QStringLiteral("trace");

QList<QCommandLineOption> programOptions()
{
    QCommandLineOption gateJob(kGateJob, QStringLiteral("One gate of a batch run (the run starts it)."));
    // Hidden from --help but still parsed, so a batch run can pass it to the gates it starts.
    gateJob.setFlags(QCommandLineOption::HiddenFromHelp);
    return {
        {kPort, QStringLiteral("Use port <n> (a batch: <n>,<n>,...)."), QStringLiteral("n")},
        {kPortMap, QStringLiteral("Map port <n> to a device, e.g. 7=/dev/ttyUSB3."), QStringLiteral("n=device")},
        {kBatch, QStringLiteral("No window: do <action> on each port, see below."), QStringLiteral("action")},
        {kPassword, QStringLiteral("Batch: the gate password (default 0674)."), QStringLiteral("text")},
        {kJson, QStringLiteral("Batch: one JSON object per gate.")},
        {kLog, QStringLiteral("Batch: save each port's dialogue in <dir>."), QStringLiteral("dir")},
        {kTrace, QStringLiteral("Append every byte on the line to <file>."), QStringLiteral("file")},
        gateJob,
    };
}

// Qt's own options, which QApplication takes off the command line once this
// parse has let them through (a session manager restarts the program with
// -session, a user may pick -style or -platform). Listed by --help-all only.
const char *const kQtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "display",
                                       "geometry", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                       "style", "stylesheet"};
const char *const kQtFlags[] = {"reverse", "widgetcount"};

// Declaring Qt's options lets this parser accept them instead of failing on an unknown option; the
// value options take a value, so in "-style fusion" the word "fusion" is not left over as a stray
// FILE.
QList<QCommandLineOption> qtOptions()
{
    QList<QCommandLineOption> options;
    for (const char *name : kQtValueOptions)
        options.append(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : kQtFlags)
        options.append(QCommandLineOption(QString::fromLatin1(name)));
    for (QCommandLineOption &option : options)
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

// Builds the list --help-all adds after the usage, since the options themselves are hidden from
// the parser's help.
QString qtOptionsText()
{
    QStringList names;
    for (const char *name : kQtValueOptions)
        names.append(QStringLiteral("-%1 <value>").arg(QLatin1String(name)));
    for (const char *name : kQtFlags)
        names.append(QStringLiteral("-%1").arg(QLatin1String(name)));
    return QStringLiteral("\nPassed on to Qt (see the Qt documentation):\n  ") + names.join(QLatin1String("\n  "))
           + QLatin1Char('\n');
}

// "7" or "COM7" -> 7; 0 for anything that is not a port number in range.
int portNumber(QString text)
{
    // " 7 " becomes "COM7"; "com7" keeps its prefix because the check ignores case.
    text = text.trimmed();
    if (!text.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        text.prepend(QLatin1String("COM"));
    return PortMap::numberFromName(text);
}

void print(std::FILE *stream, const QString &text)
{
    // Flushed at once, so the text is out before the program exits or writes on the other stream.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

// Members are built in declaration order, and m_parser comes first, so it exists when the help and
// version options are added to it.
CommandLine::CommandLine()
    : m_help(m_parser.addHelpOption()),
      m_version(m_parser.addVersionOption())
{
    m_parser.setApplicationDescription(
        QStringLiteral("Configures a Kordel GSM gate over a serial port.\n\n"
                       "Batch: KordelSet --batch ACTION [FILE] --port N[,N...]\n"
                       "  ACTION: %1.\n"
                       "  Reads write FILE (FILE-COMn... for several ports), writes read it.\n"
                       "  Exit status: 0 all gates ok, 1 a gate failed, 2 bad usage.")
            .arg(BatchActions::names().join(QStringLiteral(", "))));
    m_parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Batch: the file of the action."),
                                   QStringLiteral("[FILE]"));
    // Qt's options are single-dash words ("-platform offscreen").
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOptions(programOptions());
    m_parser.addOptions(qtOptions());
}

CommandLine::Outcome CommandLine::parse(const QStringList &arguments)
{
    // Cleared first, so an earlier parse leaves no options or error behind.
    m_options = {};
    m_error.clear();
    m_helpAll = false;
    if (!m_parser.parse(arguments)) {
        m_error = m_parser.errorText();
        return Outcome::Error;
    }
    m_helpAll = m_parser.isSet(QStringLiteral("help-all"));
    // Help and version are answered before any value is checked, so "--help --port 0" prints the
    // help and no error.
    if (m_parser.isSet(m_help) || m_helpAll)
        return Outcome::Help;
    if (m_parser.isSet(m_version))
        return Outcome::Version;
    return readValues() ? Outcome::Run : Outcome::Error;
}

bool CommandLine::readValues()
{
    if (m_parser.isSet(kBatch)) {
        m_options.batchAction = m_parser.value(kBatch);
        const auto action = BatchActions::fromName(m_options.batchAction);
        if (!action) {
            m_error = QStringLiteral("--batch takes one of %1, not '%2'.")
                          .arg(BatchActions::names().join(QStringLiteral(", ")), m_options.batchAction);
            return false;
        }
        const QStringList files = m_parser.positionalArguments();
        // The action decides the count: an action that takes a file needs exactly one FILE, any
        // other action none.
        if (files.size() != (BatchActions::takesFile(*action) ? 1 : 0)) {
            m_error = BatchActions::takesFile(*action)
                          ? QStringLiteral("--batch %1 takes one FILE.").arg(m_options.batchAction)
                          : QStringLiteral("--batch %1 takes no FILE.").arg(m_options.batchAction);
            return false;
        }
        m_options.batchFile = files.value(0);
        m_options.password = m_parser.value(kPassword);
        m_options.json = m_parser.isSet(kJson);
        m_options.logFolder = m_parser.value(kLog);
        m_options.gateJob = m_parser.isSet(kGateJob);
    } else {
        if (!m_parser.positionalArguments().isEmpty()) {
            m_error = QStringLiteral("Unexpected argument '%1'.").arg(m_parser.positionalArguments().first());
            return false;
        }
        // These options mean something only in a batch, so without --batch they are refused rather
        // than ignored.
        for (const QString &batchOnly : {kPassword, kJson, kLog, kGateJob}) {
            if (m_parser.isSet(batchOnly)) {
                m_error = QStringLiteral("--%1 goes with --batch.").arg(batchOnly);
                return false;
            }
        }
    }
    m_options.traceFile = m_parser.value(kTrace);
    // A set but empty value, as "--trace=" gives, is refused.
    if (m_parser.isSet(kTrace) && m_options.traceFile.isEmpty()) {
        m_error = QStringLiteral("--trace takes a file.");
        return false;
    }
    if (m_parser.isSet(kPort)) {
        const QString value = m_parser.value(kPort);
        // In a batch "7,COM8" gives ports 7 and 8; outside a batch the whole value is one name for
        // portNumber.
        const QStringList numbers = m_options.batch() ? value.split(QLatin1Char(',')) : QStringList{value};
        for (const QString &number : numbers) {
            const int port = portNumber(number);
            // A duplicate is refused too, so "7,7" fails; the message quotes the whole value, not
            // the bad part.
            if (port == 0 || m_options.ports.contains(port)) {
                m_error = QStringLiteral("--port takes %1 from %2 to %3, not '%4'.")
                              .arg(m_options.batch() ? QStringLiteral("port numbers") : QStringLiteral("a port number"))
                              .arg(PortMap::FirstNumber)
                              .arg(PortMap::LastNumber)
                              .arg(value);
                return false;
            }
            m_options.ports << port;
        }
        // split() always yields at least one part and each part was either added or caused a
        // return, so ports is not empty here.
        m_options.port = m_options.ports.first();
    }
    for (const QString &entry : m_parser.values(kPortMap)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        // eq must be above 0: "=/dev/ttyS0" (eq 0) and an entry with no "=" (eq -1) both get
        // number 0 and are refused.
        const int number = eq > 0 ? portNumber(entry.left(eq)) : 0;
        const QString device = entry.mid(eq + 1).trimmed();
        if (number == 0 || device.isEmpty()) {
            m_error = QStringLiteral("--port-map takes <n>=<device> with a port number from %1 to %2, not '%3'.")
                          .arg(PortMap::FirstNumber)
                          .arg(PortMap::LastNumber)
                          .arg(entry);
            return false;
        }
        // A number mapped twice keeps its last device, as QMap::insert replaces the value.
        m_options.portMap.insert(number, device);
    }
    return true;
}

QString CommandLine::versionText()
{
    return QStringLiteral("KordelSet ") + QLatin1String(kProgramVersion);
}

int CommandLine::refuse(const QString &reason)
{
    m_error = reason;
    return answer(Outcome::Error);
}

int CommandLine::answer(Outcome outcome) const
{
    switch (outcome) {
    case Outcome::Help:
        print(stdout, m_helpAll ? helpText() + qtOptionsText() : helpText());
        return 0;
    case Outcome::Version:
        print(stdout, versionText() + QLatin1Char('\n'));
        return 0;
    case Outcome::Error:
        // The usage follows the reason, separated by a blank line, all on standard error.
        print(stderr, m_error + QLatin1String("\n\n") + helpText());
        return UsageError;
    case Outcome::Run:
        break;
    }
    // Run prints nothing and reports success.
    return 0;
}
