// kordel-gatesim: plays the gate's GSM module on a pseudo-terminal.
#include "ControlCommand.h"
#include "GateSimulator.h"
#include "ModemProfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Prints the message on standard error and returns 2, which main passes on as the exit status for
// every usage or profile error.
int fail(const QString &message)
{
    std::fprintf(stderr, "kordel-gatesim: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("kordel-gatesim");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Plays the GSM module of a Kordel gate on a pseudo-terminal, so that Kordel Set\n"
        "can be run and tested without hardware. Prints the device path (/dev/pts/N)\n"
        "as the first line on standard output; give that path, or the --link path,\n"
        "to the tool as its serial port. Runs until SIGTERM or SIGINT. Answers at a\n"
        "module's pace (reply latency, line rate both ways, one command at a time)\n"
        "unless --no-pacing.\n\n"
        + ControlCommand::usage());
    parser.addHelpOption();
    const QCommandLineOption modelOption("model", "Use the built-in profile of gate model N (3, 6, 7, 8, 9; default 8).", "N", "8");
    const QCommandLineOption profileOption("profile", "Load the profile FILE (JSON); keys it leaves out come from the built-in profile of its model.", "FILE");
    const QCommandLineOption linkOption("link", "Keep a symbolic link PATH pointing at the device (replaced if present, removed at exit).", "PATH");
    const QCommandLineOption controlOption("control", "Read control commands from the FIFO PATH (created if missing).", "PATH");
    const QCommandLineOption faultOption("fault", "Apply a control command at start, e.g. --fault \"error AT+CSQ 2\" (repeatable).", "COMMAND");
    const QCommandLineOption exitOption("exit-after", "End by itself after SECONDS.", "SECONDS");
    const QCommandLineOption verboseOption("verbose", "Log the dialogue on standard error.");
    const QCommandLineOption noPacingOption("no-pacing", "Answer at once and whole: no reply latency, no line rate (for fast tests).");
    const QCommandLineOption noReceivePacingOption(
        "no-receive-pacing", "Read what the tool sends as soon as it is written, not at the line rate (replies stay paced).");
    parser.addOptions({modelOption, profileOption, linkOption, controlOption, faultOption, exitOption, verboseOption,
                       noPacingOption, noReceivePacingOption});
    // process deals with --help itself and rejects unknown options before any of the checks below
    // run.
    parser.process(app);

    if (!parser.positionalArguments().isEmpty())
        return fail("unexpected argument " + parser.positionalArguments().first() + " (see --help)");

    QString error;
    std::optional<ModemProfile> profile;
    // --model has a default value, but isSet is true only when it was given on the command line,
    // so the default alone never clashes with --profile.
    if (parser.isSet(profileOption)) {
        if (parser.isSet(modelOption))
            return fail("give either --model or --profile (a profile names its own model)");
        profile = ModemProfile::fromFile(parser.value(profileOption), &error);
    } else {
        bool ok = false;
        // A non-numeric model leaves ok false, so the profile is cleared and the fixed message
        // replaces error; a number outside the listed models goes to builtin, and its error text
        // is what fail shows.
        const int model = parser.value(modelOption).toInt(&ok);
        profile = ok ? ModemProfile::builtin(model, &error) : std::nullopt;
        if (!ok)
            error = "--model takes one of 3, 6, 7, 8, 9";
    }
    // fail shows whatever error holds when neither branch produced a profile.
    if (!profile)
        return fail(error);

    SimulatorOptions options;
    options.linkPath = parser.value(linkOption);
    options.controlPath = parser.value(controlOption);
    options.verbose = parser.isSet(verboseOption);
    // Both flags are stored as positive settings, so pacing stays on unless it is switched off.
    options.paced = !parser.isSet(noPacingOption);
    options.pacedReceive = !parser.isSet(noReceivePacingOption);
    if (parser.isSet(exitOption)) {
        bool ok = false;
        const double seconds = parser.value(exitOption).toDouble(&ok);
        if (!ok || seconds < 0)
            return fail("--exit-after takes a number of seconds");
        // Fractions are accepted: 1.5 gives 1500 ms, and 0 is accepted too.
        options.exitAfterMs = qint64(seconds * 1000);
    }
    // Each --fault is parsed up front, in command-line order, so one bad command stops start-up
    // before the simulator is even built.
    for (const QString &text : parser.values(faultOption)) {
        const std::optional<ControlCommand> command = ControlCommand::parse(text.toUtf8(), &error);
        // A parse failure that leaves no message is reported as an empty command.
        if (!command)
            return fail(error.isEmpty() ? "empty --fault" : error);
        options.faults.append(*command);
    }

    // Verbose mode names the chosen profile before the simulator starts.
    if (options.verbose)
        std::fprintf(stderr, "kordel-gatesim: %s\n", qPrintable(profile->name));
    GateSimulator simulator(*profile, options);
    // run's result becomes the process exit status.
    return simulator.run();
}
