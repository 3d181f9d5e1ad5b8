#include "app/CommandLine.h"
#include "app/ExecutablePath.h"
#include "app/SettingsLocation.h"
#include "app/UserPrompts.h"
#include "app/Version.h"
#include "batch/BatchRun.h"
#include "engine/Clock.h"
#include "link/QtSerialLink.h"
#include "link/WireTrace.h"
#include "window/MainWindow.h"
#include "window/WindowLook.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    // The options are read before QApplication connects to the display, so
    // --help, --version and a mistake are answered on a machine without one.
    CommandLine commandLine;
    const CommandLine::Outcome outcome = commandLine.parse(argumentsOf(argc, argv));
    if (outcome != CommandLine::Outcome::Run) {
        QCoreApplication app(argc, argv); // names the program in the usage line
        return commandLine.answer(outcome);
    }
    if (commandLine.options().batch()) {
        return commandLine.options().gateJob ? BatchRun::runGateJob(argc, argv, commandLine.options())
                                             : BatchRun::run(argc, argv, commandLine.options());
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kordel Set"));
    installWindowLook();

    // The desktop entry and the icon an install puts in place; a window from
    // the build tree falls back to a stock icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(kApplicationId),
                                                 QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon)));

    // Started through a link, the program goes by the link's name.
    const QString executable =
        invokedExecutablePath(QString::fromLocal8Bit(argv[0]), QCoreApplication::applicationFilePath());
    StartContext context;
    context.executablePath = executable;
    context.settingsPath = chooseSettingsFilePath(executable);
    context.portOverride = commandLine.options().port;
    context.extraPorts = commandLine.options().portMap;

    SleepingClock clock;
    QtSerialLink link;
    WireTrace trace(commandLine.options().traceFile);
    if (!commandLine.options().traceFile.isEmpty()) {
        QString error;
        if (!trace.open(&error))
            return commandLine.refuse(QStringLiteral("Cannot append to the trace file %1: %2")
                                          .arg(commandLine.options().traceFile, error));
        link.setTrace(&trace);
    }
    DialogPrompts prompts;
    MainWindow window(link, clock, prompts);
    link.setPortChooser([&] { return prompts.choosePort(link.portMap()); });
    window.setPortMapSink([&](const PortMap &map) { link.setPortMap(map); });

    if (!window.formCreate(context))
        return 0;
    prompts.setParent(&window);
    window.show();
    return app.exec();
}
