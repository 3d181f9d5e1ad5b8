/*
 * Connects the MONITOR tab's controls to the engine's service commands and saves either log memo
 * to a file. The constructor binds each service button, the echo list and each radio button to one
 * call on the ServiceCommands held by the window's engine, and every such call runs through
 * MainWindow::guarded, so a port failure ends it and is reported once it returns. Saving a memo
 * does not touch the port: it asks for a path, then writes the memo's lines in the start options'
 * code page.
 */
#include "window/MonitorPageBinding.h"

#include "app/TextLines.h"
#include "app/UserPrompts.h"
#include "gate/GateSession.h"
#include "engine/ServiceCommands.h"
#include "link/SerialLink.h"
#include "window/MainWindow.h"
#include "window/MemoLog.h"
#include "window/RadioGroup.h"

#include "ui_CallPage.h"
#include "ui_MonitorPage.h"
#include "ui_StartPage.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

MonitorPageBinding::MonitorPageBinding(MainWindow &window)
    : QObject(&window), m_window(window)
{
    Ui::MonitorPage &page = window.monitorUi();
    ServiceCommands &service = window.engine().service();
    // Generic over the action's type, so one helper serves every button's own lambda; the action
    // is copied into each connection.
    auto onClick = [this](QPushButton *button, auto action) {
        connect(button, &QPushButton::clicked, this, [this, action] { m_window.guarded(action); });
    };
    onClick(page.Version, [&service] { service.version(); });
    onClick(page.Profil, [&service] { service.profile(); });
    onClick(page.IMEI, [&service] { service.imei(); });
    onClick(page.PSEL, [&service] { service.echoProfileQuery(); });
    onClick(page.EchoSet, [&service] { service.reconfigureEcho(); });

    // The echo level: the user's own choices only, not the decoding's.
    QComboBox *echo = window.callUi().echoN;
    // QComboBox::activated comes only from the user's own choice, so a program setting the index,
    // as decoding does, sends no command; the item text is read when the guarded action runs.
    connect(echo, &QComboBox::activated, this, [this, echo, &service](int index) {
        m_window.guarded([&service, echo, index] { service.echoLevelChosen(index, echo->itemText(index)); });
    });

    // Radio buttons act when their selection changes, clicked or set.
    auto onSelected = [this](QRadioButton *button, auto action) {
        // toggled fires for the button being unchecked as well as the one being checked, and for
        // changes made by code too, so this test keeps each group change to one call, the newly
        // chosen button's.
        connect(button, &QRadioButton::toggled, this, [this, action](bool checked) {
            if (checked)
                m_window.guarded(action);
        });
    };
    onSelected(page.Bd19200, [&service] { service.baudRateChosen(SerialLink::DefaultBaudRate); });
    onSelected(page.Bd115200, [&service] { service.baudRateChosen(SerialLink::FastBaudRate); });
    // In both scan groups item 0 switches the scan on and item 1 switches it off.
    onSelected(RadioGroup::item(page.GSMScan, 0), [&service] { service.gsmScanSelected(true); });
    onSelected(RadioGroup::item(page.GSMScan, 1), [&service] { service.gsmScanSelected(false); });
    onSelected(RadioGroup::item(page.SignalStrengthScan, 0), [&service] { service.signalScanSelected(true); });
    onSelected(RadioGroup::item(page.SignalStrengthScan, 1), [&service] { service.signalScanSelected(false); });

    // The memo is looked up through the window at each click rather than kept from construction.
    connect(page.SaveMonitor, &QPushButton::clicked, this, [this] { saveMemo(m_window.monitorUi().Monitor); });
    connect(page.SaveGSMMonitor, &QPushButton::clicked, this, [this] { saveMemo(m_window.monitorUi().GSMmonitor); });
}

void MonitorPageBinding::saveMemo(const QPlainTextEdit *memo)
{
    // An empty path means the user gave up choosing, and nothing is written.
    const QString path = m_window.prompts().chooseSaveFile(QStringLiteral("Monitor files (*.mon)"));
    if (path.isEmpty())
        return;
    QString error;
    // MemoLog::lines gives the counted lines, an empty first line included; a write failure is
    // shown straight away through the prompts, not deferred.
    if (!TextLines::writeFile(path, MemoLog::lines(memo), m_window.startOptions().codePage, &error))
        m_window.prompts().showError(error);
}
