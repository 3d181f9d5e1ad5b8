#include "support/ToolOnGate.h"

#include "gate/GateSession.h"
#include "phonebook/PhoneBookTransfer.h"
#include "sms/SmsTransfer.h"
#include "window/MainWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

ToolOnGate::ToolOnGate() = default;

ToolOnGate::~ToolOnGate()
{
    close();
}

void ToolOnGate::writeSettings(const QByteArray &text)
{
    QFile file(QDir(m_work.path()).filePath(QStringLiteral("KordelSet.ini")));
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

bool ToolOnGate::start(const QString &gateLink)
{
    const QString workFolder = m_work.path();
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(workFolder);
    window = std::make_unique<MainWindow>(link, clock, prompts);
    window->setPortMapSink([this](const PortMap &map) { link.setPortMap(map); });
    StartContext context;
    context.executablePath = QDir(workFolder).filePath(QStringLiteral("KordelSet"));
    context.settingsPath = QDir(workFolder).filePath(QStringLiteral("KordelSet.ini"));
    context.portOverride = 50;
    context.extraPorts.insert(50, gateLink);
    const bool started = window->formCreate(context);
    window->timer1()->stop();
    window->timer2()->stop();
    return started && link.isOpen();
}

bool ToolOnGate::runUp(int timeoutMs)
{
    GateSession &engine = window->engine();
    QElapsedTimer timer;
    timer.start();
    QTest::qWait(300); // the reply to ATE0
    engine.pollTick();
    while (timer.elapsed() < timeoutMs && (engine.state().simSize == 0 || window->gateParams().slot(1).isEmpty()))
        QTest::qWait(20);
    // The parameter read, where there is one, ends with the engine idle; a
    // poll makes it so where there is none. Only a line quiet for a while
    // is polled: a poll sent into a long listing is answered after it, and
    // its reply would still be coming in when the caller goes on.
    QElapsedTimer quiet;
    quiet.start();
    qint64 received = link.bytesReceived;
    while (timer.elapsed() < timeoutMs && !engine.state().idle) {
        QTest::qWait(20);
        if (link.bytesReceived != received) {
            received = link.bytesReceived;
            quiet.restart();
        } else if (quiet.elapsed() > 2000) {
            engine.pollTick();
            quiet.restart();
        }
    }
    return engine.state().idle && engine.state().simSize > 0;
}

bool ToolOnGate::phoneBookIdle() const
{
    GateSession &engine = window->engine();
    return !window->buttonsLocked() && !engine.operationRunning() && !engine.phoneBook().reading();
}

bool ToolOnGate::settled() const
{
    GateSession &engine = window->engine();
    const EngineState &state = engine.state();
    return !window->buttonsLocked() && !engine.operationRunning() && !engine.phoneBook().reading()
           && !engine.sms().textExpected() && !state.awaitingReply && state.pendingCommand.isEmpty()
           && state.rxLine.isEmpty();
}

void ToolOnGate::close()
{
    if (window) {
        window->formClose();
        window.reset();
    }
    if (!m_previousFolder.isEmpty()) {
        QDir::setCurrent(m_previousFolder);
        m_previousFolder.clear();
    }
}
