#include "app/CommandLine.h"

#include "app/Version.h"
#include "link/PortMap.h"

#include <cstdio>

namespace {

// The program's own options, one line each, in the order --help lists them.
// A description must fit on its line of the help (about 45 characters).
const QString kPort = QStringLiteral("port");
const QString kPortMap = QStringLiteral("port-map");

QList<QCommandLineOption> programOptions()
{
    return {
        {kPort, QStringLiteral("Use port <n> instead of the settings' Port."), QStringLiteral("n")},
        {kPortMap, QStringLiteral("Map port <n> to a device, e.g. 7=/dev/ttyUSB3."), QStringLiteral("n=device")},
    };
}

// Qt's own options, which QApplication takes off the command line once this
// parse has let them through (a session manager restarts the program with
// -session, a user may pick -style or -platform). Listed by --help-all only.
const char *const kQtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "display",
                                       "geometry", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                       "style", "stylesheet"};
const char *const kQtFlags[] = {"reverse", "widgetcount"};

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
    text = text.trimmed();
    if (!text.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        text.prepend(QLatin1String("COM"));
    return PortMap::numberFromName(text);
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

CommandLine::CommandLine()
    : m_help(m_parser.addHelpOption()),
      m_version(m_parser.addVersionOption())
{
    m_parser.setApplicationDescription(QStringLiteral("Configures a Kordel GSM gate over a serial port."));
    // Qt's options are single-dash words ("-platform offscreen").
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOptions(programOptions());
    m_parser.addOptions(qtOptions());
}

CommandLine::Outcome CommandLine::parse(const QStringList &arguments)
{
    m_options = {};
    m_error.clear();
    m_helpAll = false;
    if (!m_parser.parse(arguments)) {
        m_error = m_parser.errorText();
        return Outcome::Error;
    }
    m_helpAll = m_parser.isSet(QStringLiteral("help-all"));
    if (m_parser.isSet(m_help) || m_helpAll)
        return Outcome::Help;
    if (m_parser.isSet(m_version))
        return Outcome::Version;
    if (!m_parser.positionalArguments().isEmpty()) {
        m_error = QStringLiteral("Unexpected argument '%1'.").arg(m_parser.positionalArguments().first());
        return Outcome::Error;
    }
    return readValues() ? Outcome::Run : Outcome::Error;
}

bool CommandLine::readValues()
{
    if (m_parser.isSet(kPort)) {
        m_options.port = portNumber(m_parser.value(kPort));
        if (m_options.port == 0) {
            m_error = QStringLiteral("--port takes a port number from %1 to %2, not '%3'.")
                          .arg(PortMap::FirstNumber)
                          .arg(PortMap::LastNumber)
                          .arg(m_parser.value(kPort));
            return false;
        }
    }
    for (const QString &entry : m_parser.values(kPortMap)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        const int number = eq > 0 ? portNumber(entry.left(eq)) : 0;
        const QString device = entry.mid(eq + 1).trimmed();
        if (number == 0 || device.isEmpty()) {
            m_error = QStringLiteral("--port-map takes <n>=<device> with a port number from %1 to %2, not '%3'.")
                          .arg(PortMap::FirstNumber)
                          .arg(PortMap::LastNumber)
                          .arg(entry);
            return false;
        }
        m_options.portMap.insert(number, device);
    }
    return true;
}

QString CommandLine::versionText()
{
    return QStringLiteral("KordelSet ") + QLatin1String(kProgramVersion);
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
        print(stderr, m_error + QLatin1String("\n\n") + helpText());
        return UsageError;
    case Outcome::Run:
        break;
    }
    return 0;
}
