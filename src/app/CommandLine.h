#pragma once

#include <QCommandLineParser>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// What the command line asks of this run.
struct CommandLineOptions
{
    // A port number used instead of the settings file's `Port` (0: none).
    int port = 0;
    // Devices for port numbers, on top of the settings file's section "Ports".
    QMap<int, QString> portMap;

    // A batch run: its action ("write-gate"), its file, and every port it
    // names (the first is `port`).
    QString batchAction;
    QString batchFile;
    QList<int> ports;
    QString password;
    bool json = false;
    QString logFolder;
    // One gate of a batch run, started by the run itself.
    bool gateJob = false;
    // Every byte on the line goes to this file too.
    QString traceFile;

    bool batch() const { return !batchAction.isEmpty(); }
};

// The program's options, declared in one place and read before any window
// (or display connection) exists, so that --help, --version and a mistyped
// option are answered on a machine without a display.
class CommandLine
{
public:
    enum class Outcome { Run, Help, Version, Error };
    // The exit status for a bad option or value.
    static constexpr int UsageError = 2;

    CommandLine();

    // `arguments` is the whole command line, the program's name first.
    Outcome parse(const QStringList &arguments);

    // Meaningful after parse() returned Run.
    const CommandLineOptions &options() const { return m_options; }
    // Why parse() returned Error.
    QString errorText() const { return m_error; }
    QString helpText() const { return m_parser.helpText(); }
    static QString versionText();

    // Prints what a Help, Version or Error outcome asks for (the usage after
    // an error, on standard error; Qt's own options too after --help-all) and
    // returns the program's exit status.
    int answer(Outcome outcome) const;
    // A value found unusable after the parse (a file that cannot be
    // opened): the reason and the usage on standard error; the exit status.
    int refuse(const QString &reason);

private:
    bool readValues();

    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    CommandLineOptions m_options;
    QString m_error;
    bool m_helpAll = false;
};
