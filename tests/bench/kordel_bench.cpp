// kordel-bench: how fast the tool is, as the technician sees it.
//   sort   Sort of 1000 rows in the phone book grid.
//   load   Load of a 250-position SIM from the gate simulator at 19200 Bd.
//   save   Save of the same SIM, with its read-back.
//   gate   Gate write on a model 8 gate: 13 PARAM entries, the event
//          monitors and their read-back.
//   sms    SMS save of the six slots, with the listing after it.
//   gates  `KordelSet --batch write-gate` on four simulated gates at once
//          against the same on one.
// Each is run several times; the median is printed. Load, save, gate and
// sms are set against two floors (ProtocolFloor.h): the whole protocol's,
// and the simulator's own. For gates the four are set against the one.
#include "BenchPrint.h"
#include "Scenarios.h"
#include "TimedApplication.h"

#include "support/SimulatedGate.h"

#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    TimedApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kordel Set benchmark: sort, load, save, gate, sms, gates."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs of each (default 5)."),
                                        QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption buildOption(
        QStringLiteral("build"),
        QStringLiteral("Build folder holding tools/kordel-gatesim and src/KordelSet (default: this one)."),
        QStringLiteral("DIR"));
    parser.addOption(runsOption);
    parser.addOption(buildOption);
    parser.addPositionalArgument(QStringLiteral("what"),
                                 QStringLiteral("sort, load, save, gate, sms, gates, trace or all (default)"));
    parser.process(app);
    const int runs = qMax(1, parser.value(runsOption).toInt());
    const QString what = parser.positionalArguments().value(0, QStringLiteral("all"));
    static const QStringList known{"sort", "load", "save", "gate", "sms", "gates", "trace", "all"};
    if (!known.contains(what)) {
        print("unknown scenario %s: %s\n", qPrintable(what), qPrintable(known.join(QStringLiteral(", "))));
        return 2;
    }
    const auto wanted = [&what](const char *name) { return what == QLatin1String(name) || what == QLatin1String("all"); };

    SimSetup setup;
    setup.buildDir = parser.isSet(buildOption) ? parser.value(buildOption)
                                               : QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    setup.runs = runs;
    int result = 0;
    if (wanted("sort"))
        result |= benchSort(qMax(runs, 7));
    if (what == QLatin1String("sort"))
        return result;
    setup.pacing = simulatorPacing(SimulatedGate(setup.buildDir));
    print("gate simulator: %s\n", pacingDescription(setup.pacing));
    if (wanted("load") || wanted("save"))
        result |= benchPhoneBook(setup, wanted("load"), wanted("save"));
    if (wanted("gate"))
        result |= benchGateWrite(setup);
    if (wanted("sms"))
        result |= benchSmsSave(setup);
    if (wanted("gates"))
        result |= benchBatchGates(setup);
    if (wanted("trace"))
        result |= benchTracedGateWrite(setup);
    return result;
}
