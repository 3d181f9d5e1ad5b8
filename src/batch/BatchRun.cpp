/*
 * Runs a batch over several gates by starting this program once per port as a gate job and
 * gathering the JSON lines each job prints. run() checks the port list, reads any file to write
 * and opens each trace file before any job starts. It then feeds the file to each job's standard
 * input and turns each job's step and result lines into a progress line on standard error and one
 * result line per gate on standard output. runGateJob() is the child's side: it builds the window
 * offscreen, lets a GateJob drive it and prints the job's step and result events. The run's exit
 * code counts the failed results.
 */
#include "batch/BatchRun.h"

#include "app/CommandLine.h"
#include "app/ExecutablePath.h"
#include "app/IniFile.h"
#include "app/SettingsLocation.h"
#include "app/UserPrompts.h"
#include "batch/BatchAction.h"
#include "batch/BatchPrompts.h"
#include "batch/GateJob.h"
#include "batch/GateResult.h"
#include "engine/Clock.h"
#include "link/QtSerialLink.h"
#include "link/WireTrace.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace BatchRun {

namespace {

// The flush sends each line at once, so the parent's reader, which splits on '\n', or the user
// sees it as soon as it is made.
void printLine(std::FILE *stream, const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

QString portName(int number)
{
    return QStringLiteral("COM%1").arg(number);
}

// Where the gates stand, on one line of a terminal's standard error.
class ProgressLine
{
public:
    // Only a terminal gets the progress line, so redirected standard error carries none of its
    // escape codes.
    ProgressLine() : m_shown(isatty(STDERR_FILENO) == 1) {}

    void update(const QString &port, int step, int of)
    {
        // Keyed by port, so a gate's new step replaces its old one; QMap orders the ports as
        // strings, so "COM10" comes before "COM9".
        m_steps[port] = QStringLiteral("%1 step %2 of %3").arg(port).arg(step).arg(of);
        draw();
    }
    void remove(const QString &port)
    {
        m_steps.remove(port);
        draw();
    }
    // Before a result line goes to standard output.
    void clear()
    {
        if (m_shown && m_drawn)
            std::fputs("\r\033[K", stderr);
        m_drawn = false;
    }

private:
    void draw()
    {
        if (!m_shown)
            return;
        // The previous line is erased first, so the new one replaces it instead of following it.
        clear();
        const QStringList steps = m_steps.values();
        std::fputs(steps.join(QStringLiteral("  ")).toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        // An empty map draws nothing, so a later clear() has nothing to erase.
        m_drawn = !steps.isEmpty();
    }

    bool m_shown;
    bool m_drawn = false;
    QMap<QString, QString> m_steps;
};

// One gate's job, as the run sees it.
struct Job
{
    QString port;
    // QProcess cannot be moved, so each Job lives behind a unique_ptr and the signal handlers keep
    // a raw pointer to it.
    QProcess process;
    QElapsedTimer elapsed;
    QByteArray pending; // standard output not yet a whole line
    // Set by report(), so a gate gets one result line even when both its JSON result and its
    // finished signal arrive.
    bool reported = false;
};

// Prints to standard error and returns 2, so callers write "return usageError(...)".
int usageError(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return UsageError;
}

} // namespace

int run(int argc, char *argv[], const CommandLineOptions &options)
{
    // A core application is enough here: the parent only needs an event loop for the child
    // processes' signals.
    QCoreApplication app(argc, argv);
    // Each gate's job is this program, by the name it was started with.
    const QString executable = invokedExecutablePath(QString::fromLocal8Bit(argv[0]), app.applicationFilePath());
    const QString settingsPath = chooseSettingsFilePath(executable);
    // Dereferenced unchecked: the action name must already be a valid one.
    const BatchAction action = *BatchActions::fromName(options.batchAction);

    QList<int> ports = options.ports;
    // Without --port, the Port value of the Form section gives a single port; a missing or
    // non-positive value gives none.
    if (ports.isEmpty()) {
        IniFile settings(settingsPath);
        settings.load();
        if (const int port = settings.readInteger(QStringLiteral("Form"), QStringLiteral("Port"), 0); port > 0)
            ports << port;
    }
    if (ports.isEmpty())
        return usageError(QStringLiteral("No port: give --port, or Port in the settings file %1.").arg(settingsPath));

    // A file to write is read once, before anything is sent, and handed to
    // every gate.
    QByteArray input;
    if (BatchActions::writesGate(action)) {
        QFile file(options.batchFile);
        if (!file.open(QIODevice::ReadOnly))
            return usageError(QStringLiteral("Cannot read %1: %2").arg(options.batchFile, file.errorString()));
        input = file.readAll();
        // A read error after a successful open is also caught, so a partly read file is never sent
        // to the gates.
        if (file.error() != QFileDevice::NoError)
            return usageError(QStringLiteral("Cannot read %1: %2").arg(options.batchFile, file.errorString()));
    }

    // Each gate's trace in a file of its own when there are several.
    auto traceFor = [&](int port) {
        // With one port the trace path itself; with several, one file per port derived from it by
        // readFileFor.
        return BatchActions::readFileFor(options.traceFile, portName(port), ports.size() > 1);
    };
    // Each trace file is opened once here only to prove it can be appended to; the WireTrace is
    // dropped at once, and the job opens its own later.
    if (!options.traceFile.isEmpty()) {
        for (const int port : ports) {
            WireTrace trace(traceFor(port));
            QString error;
            if (!trace.open(&error))
                return usageError(QStringLiteral("Cannot append to the trace file %1: %2").arg(trace.path(), error));
        }
    }

    ProgressLine progress;
    // Jobs are kept until the run returns, so the pointers the handlers capture stay valid while
    // the loop runs.
    std::vector<std::unique_ptr<Job>> jobs;
    // Counts jobs that started and have not yet finished; reaching zero ends the event loop.
    int running = 0;
    int failed = 0;

    // The port, action and time are set from the parent's side, over whatever the job sent.
    // Example: 41234 ms since the job was launched gives 41.234 s, which the line prints as 41.2.
    auto report = [&](Job &job, GateResult result) {
        if (job.reported)
            return;
        job.reported = true;
        result.port = job.port;
        result.action = options.batchAction;
        result.seconds = double(job.elapsed.elapsed()) / 1000.0;
        if (!result.ok)
            ++failed;
        // The gate leaves the progress line and the line is erased, so the result stands alone;
        // the next step event redraws the others.
        progress.remove(job.port);
        progress.clear();
        printLine(stdout, options.json ? QJsonDocument(result.json()).toJson(QJsonDocument::Compact)
                                       : result.line().toLocal8Bit());
    };

    for (const int port : ports) {
        auto job = std::make_unique<Job>();
        Job *j = job.get();
        j->port = portName(port);
        // Arguments look like "--batch write-gate - --port 9 --gate-job": a write takes "-"
        // because its file comes on standard input, and a read gets its own output file per port
        // when there are several.
        QStringList arguments{QStringLiteral("--batch"), options.batchAction};
        if (BatchActions::takesFile(action)) {
            arguments << (BatchActions::writesGate(action)
                              ? QStringLiteral("-")
                              : BatchActions::readFileFor(options.batchFile, j->port, ports.size() > 1));
        }
        arguments << QStringLiteral("--port") << QString::number(port) << QStringLiteral("--gate-job");
        for (auto it = options.portMap.cbegin(); it != options.portMap.cend(); ++it)
            arguments << QStringLiteral("--port-map") << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
        if (!options.password.isEmpty())
            arguments << QStringLiteral("--password") << options.password;
        if (!options.logFolder.isEmpty())
            arguments << QStringLiteral("--log") << options.logFolder;
        if (!options.traceFile.isEmpty())
            arguments << QStringLiteral("--trace") << traceFor(port);

        // The job's own warnings are no part of the run's output.
        j->process.setStandardErrorFile(QProcess::nullDevice());
        // Output comes in arbitrary chunks; pending keeps the tail until its newline arrives, and
        // every whole line is handled in order.
        QObject::connect(&j->process, &QProcess::readyReadStandardOutput, &app, [&, j] {
            j->pending += j->process.readAllStandardOutput();
            qsizetype end;
            while ((end = j->pending.indexOf('\n')) >= 0) {
                // A line that is not JSON gives an empty object, which has neither key and is
                // skipped.
                const QJsonObject event = QJsonDocument::fromJson(j->pending.left(end)).object();
                j->pending.remove(0, end + 1);
                if (event.contains(QStringLiteral("result")))
                    report(*j, GateResult::fromJson(event.value(QStringLiteral("result")).toObject()));
                else if (event.contains(QStringLiteral("step")))
                    progress.update(j->port, event.value(QStringLiteral("step")).toInt(),
                                    event.value(QStringLiteral("of")).toInt());
            }
        });
        // A job that ends without a result line still gets one, from its crash or exit code;
        // report() ignores it when the result already came.
        QObject::connect(&j->process, &QProcess::finished, &app, [&, j](int exitCode, QProcess::ExitStatus status) {
            if (!j->reported) {
                GateResult result;
                result.reason = status == QProcess::CrashExit
                                    ? QStringLiteral("The gate's job stopped unexpectedly.")
                                    : QStringLiteral("The gate's job ended without a result (exit status %1).")
                                          .arg(exitCode);
                report(*j, result);
            }
            if (--running == 0)
                app.quit();
        });
        // Started before the launch, so the reported seconds include starting the process.
        j->elapsed.start();
        j->process.start(executable, arguments);
        // A job that cannot start is reported failed and not counted in running, since no finished
        // signal is waited for.
        if (!j->process.waitForStarted()) {
            GateResult result;
            result.reason = QStringLiteral("The gate's job could not start: %1").arg(j->process.errorString());
            report(*j, result);
            jobs.push_back(std::move(job));
            continue;
        }
        ++running;
        if (BatchActions::writesGate(action))
            j->process.write(input);
        j->process.closeWriteChannel();
        jobs.push_back(std::move(job));
    }
    // When no job started, there is no loop to run and the exit code comes from the failures
    // alone.
    if (running > 0)
        app.exec();
    // Erases what is left of the progress line before returning.
    progress.clear();
    return failed > 0 ? SomeFailed : AllOk;
}

int runGateJob(int argc, char *argv[], const CommandLineOptions &options)
{
    // The window is built but never shown: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A widget application, since the window is built from widgets even though it is never shown.
    QApplication app(argc, argv);
    const QString executable = invokedExecutablePath(QString::fromLocal8Bit(argv[0]), app.applicationFilePath());
    const QString settingsPath = chooseSettingsFilePath(executable);
    QApplication::setApplicationName(QStringLiteral("Kordel Set"));
    // As in run(), the action name must already be valid.
    const BatchAction action = *BatchActions::fromName(options.batchAction);

    // Each event is one compact JSON object on one line, the form run() splits and parses.
    auto emitEvent = [](const QJsonObject &event) {
        printLine(stdout, QJsonDocument(event).toJson(QJsonDocument::Compact));
    };

    GateJob::Setup setup;
    setup.action = action;
    setup.portName = portName(options.port);
    setup.file = options.batchFile;
    setup.logFolder = options.logFolder;
    // The file to write comes on standard input; the window's open dialog
    // is answered with a copy of it.
    QTemporaryDir folder;
    // The copy is named "input" plus the action's extension in a temporary folder that is removed
    // when this function returns; any failure here ends the job before the port is touched.
    if (BatchActions::writesGate(action)) {
        QFile in;
        QFile copy(folder.filePath(QStringLiteral("input") + BatchActions::extension(action)));
        if (!folder.isValid() || !in.open(stdin, QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly)
            || copy.write(in.readAll()) < 0) {
            GateResult result;
            result.port = setup.portName;
            result.action = options.batchAction;
            result.reason = QStringLiteral("The file to write could not be handed to the gate's job.");
            // No GateJob exists yet, so port and action are filled here.
            emitEvent({{QStringLiteral("result"), result.json()}});
            return SomeFailed;
        }
        setup.file = copy.fileName();
    }

    SleepingClock clock;
    QtSerialLink link;
    // Built in every case but only opened and attached to the link when a trace path was given.
    WireTrace trace(options.traceFile);
    QString traceError;
    if (!options.traceFile.isEmpty()) {
        if (!trace.open(&traceError)) {
            GateResult result;
            result.port = setup.portName;
            result.action = options.batchAction;
            result.reason = QStringLiteral("Cannot append to the trace file %1: %2").arg(trace.path(), traceError);
            emitEvent({{QStringLiteral("result"), result.json()}});
            return SomeFailed;
        }
        link.setTrace(&trace);
    }
    // Shared by the window, which shows its errors and dialogs through it, and by the job, which
    // reads the failure from it.
    BatchPrompts prompts;
    MainWindow window(link, clock, prompts);
    // Like BatchPrompts::choosePort, the link's chooser answers 0, so no other port is picked.
    link.setPortChooser([] { return 0; });
    window.setPortMapSink([&link](const PortMap &map) { link.setPortMap(map); });

    GateJob job(window, prompts, setup);
    // Stays 1 unless the job's finished result is ok.
    int exitCode = SomeFailed;
    QObject::connect(&job, &GateJob::progress, &app, [&emitEvent](int step, int of) {
        emitEvent({{QStringLiteral("step"), step}, {QStringLiteral("of"), of}});
    });
    // The port is closed before the loop ends, once the result line has been printed.
    QObject::connect(&job, &GateJob::finished, &app, [&](const GateResult &result) {
        emitEvent({{QStringLiteral("result"), result.json()}});
        exitCode = result.ok ? AllOk : SomeFailed;
        link.close();
        app.quit();
    });

    StartContext context;
    context.executablePath = executable;
    context.settingsPath = settingsPath;
    context.portOverride = options.port;
    context.extraPorts = options.portMap;
    context.batch = true;
    context.password = options.password;
    // formCreate reports whether the port opened; when it did not, start() finishes the job at
    // once with the prompts' failure.
    job.start(window.formCreate(context));
    // A job that already ended inside start() called quit before any loop ran, so the loop is
    // skipped.
    if (!job.isFinished())
        app.exec();
    return exitCode;
}

} // namespace BatchRun
