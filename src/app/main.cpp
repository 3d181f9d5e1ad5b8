#include "app/ExecutablePath.h"
#include "app/SettingsLocation.h"
#include "app/UserPrompts.h"
#include "engine/Clock.h"
#include "link/PortMap.h"
#include "link/QtSerialLink.h"
#include "window/MainWindow.h"
#include "window/WindowLook.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStyle>

namespace {

// "--port-map 1=/dev/pts/3" entries, for this run only.
QMap<int, QString> parsePortMappings(const QStringList &values)
{
    QMap<int, QString> mappings;
    for (const QString &value : values) {
        const qsizetype eq = value.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        QString name = value.left(eq).trimmed();
        if (!name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
            name.prepend(QLatin1String("COM"));
        const int number = PortMap::numberFromName(name);
        if (number > 0)
            mappings.insert(number, value.mid(eq + 1).trimmed());
    }
    return mappings;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kordel Set"));
    installWindowLook();

    QApplication::setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Configuration tool for the GSM gate."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Use port number <n> instead of the settings file's Port."),
                                        QStringLiteral("n"));
    const QCommandLineOption mapOption(QStringLiteral("port-map"),
                                       QStringLiteral("Map port number <n> to a device for this run, e.g. 1=/dev/pts/3."),
                                       QStringLiteral("n=device"));
    parser.addOption(portOption);
    parser.addOption(mapOption);
    parser.process(app);

    // Started through a link, the program goes by the link's name.
    const QString executable =
        invokedExecutablePath(QString::fromLocal8Bit(argv[0]), QCoreApplication::applicationFilePath());
    StartContext context;
    context.executablePath = executable;
    context.settingsPath = chooseSettingsFilePath(executable);
    context.portOverride = parser.value(portOption).toInt();
    context.extraPorts = parsePortMappings(parser.values(mapOption));

    SleepingClock clock;
    QtSerialLink link;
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
