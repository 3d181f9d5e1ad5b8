/*
 * Builds the program's main window from its designer forms, connects the serial link and the
 * GateSession engine to it, and runs the start and close sequences. The constructor builds the tab
 * pages, status bar and page objects, then creates the engine with those views. It wires the
 * engine's timer and the link's signals through guarded, which turns a PortError into a queued
 * message. formCreate must run afterwards: it reads the settings, opens the port, seeds the
 * startup files or, in batch, decodes every slot, and starts the timers. formClose writes a few
 * settings back, once.
 */
#include "window/MainWindow.h"

#include "app/IniFile.h"
#include "app/LanguageTable.h"
#include "app/UserPrompts.h"
#include "app/Version.h"
#include "gate/GateSession.h"
#include "engine/Clock.h"
#include "gateparams/GateParamCodec.h"
#include "gateparams/StartupParameterFile.h"
#include "link/PortErrorText.h"
#include "link/PortMap.h"
#include "link/PortOpening.h"
#include "link/SerialLink.h"
#include "window/PhoneBookPage.h"
#include "window/MemoLog.h"
#include "window/MonitorPageBinding.h"
#include "window/SmsPageBinding.h"
#include "window/RadioGroup.h"
#include "window/ToolTipRule.h"
#include "window/widgets/EventButtonIcons.h"

#include "ui_CallPage.h"
#include "ui_EventsPage.h"
#include "ui_MainWindow.h"
#include "ui_MonitorPage.h"
#include "ui_PhonePage.h"
#include "ui_SmsPage.h"
#include "ui_StartPage.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

// These are relative names; the startup error messages give QDir::currentPath as their folder.
const char kStartupPhoneBook[] = "blank.phb";
const char kStartupParameters[] = "firm.par";

// The status bar's version panel, before the language name is appended.
QString versionPanelText()
{
    // formCreate appends the language name to this text in the fourth panel.
    return QStringLiteral("Ver: ") + QLatin1String(kProgramVersion);
}

// Returns null for a null page or for a page not inside a QTabWidget, and the tab calls then do
// nothing.
QTabWidget *tabSetOf(QWidget *page)
{
    // A page sits in the tab set's internal stack.
    QWidget *stack = page ? page->parentWidget() : nullptr;
    return stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
}

} // namespace

MainWindow::MainWindow(SerialLink &link, Clock &clock, UserPrompts &prompts, QWidget *parent)
    : QMainWindow(parent),
      m_link(link),
      m_clock(clock),
      m_prompts(prompts),
      m_frame(std::make_unique<Ui::MainWindow>()),
      m_start(std::make_unique<Ui::StartPage>()),
      m_call(std::make_unique<Ui::CallPage>()),
      m_events(std::make_unique<Ui::EventsPage>()),
      m_phone(std::make_unique<Ui::PhonePage>()),
      m_monitor(std::make_unique<Ui::MonitorPage>()),
      m_sms(std::make_unique<Ui::SmsPage>())
{
    // The frame must exist first: buildPages adds its tabs to PageControl1 and buildStatusBar adds
    // its panels to StatusBar1.
    m_frame->setupUi(this);
    buildPages();
    buildStatusBar();
    applyDesignStates();
    collectBusySensitiveControls();
    // The size is fixed only after all pages and panels are in, so the window keeps its laid-out
    // size.
    setFixedSize(size());

    // Only widgets that exist at this point get the tooltip filter; widgets created later do not.
    auto *toolTips = new ToolTipRule(this);
    installEventFilter(toolTips);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(toolTips);

    // This runs after the status panels exist, so they are plain text too.
    showPlainText();

    // The page objects come before the engine because GateSession takes pointers to them as its
    // views.
    m_phoneBookPage = std::make_unique<PhoneBookPage>(*this, *m_phone);
    m_smsView = std::make_unique<SmsPageView>(*m_sms);
    GateSession::Views views;
    views.phoneBook = &m_phoneBookPage->editor();
    views.sms = m_smsView.get();
    m_gateParamWindow = std::make_unique<GateParamWindow>(*this);
    views.gateParams = m_gateParamWindow.get();
    m_engine = std::make_unique<GateSession>(m_engineWindow, m_link, m_clock, views);
    m_engine->setOptions(&m_options);
    m_engine->setTexts(&m_texts);
    // attach installs rules whose getters read the engine, so it has to follow the engine's
    // creation.
    m_gateParamWindow->attach(*m_engine);
    m_phoneBookPage->attachEngine(*m_engine);

    new MonitorPageBinding(*this);
    new SmsPageBinding(*this, *m_smsView);

    // Every timer tick, received byte count and mode click reaches the engine through guarded.
    connect(m_engine->timer1(), &QTimer::timeout, this, [this] { guarded([this] { m_engine->pollTick(); }); });
    // The remembered port follows the engine's changes of port number.
    connect(m_engine.get(), &GateSession::portNumberChanged, this, [this](int number) { m_rememberedPort = number; });
    connect(&m_link, &SerialLink::bytesAvailable, this,
            [this](int count) { guarded([this, count] { m_engine->receive(count); }); });
    connect(m_monitor->Rezim_0, &QRadioButton::clicked, this, [this] { guarded([this] { m_engine->modeChanged(); }); });
    connect(m_monitor->Rezim_1, &QRadioButton::clicked, this, [this] { guarded([this] { m_engine->modeChanged(); }); });
    connect(&m_link, &SerialLink::deviceLost, this, &MainWindow::onDeviceLost);
    connect(&m_link, &SerialLink::opened, this, &MainWindow::onLinkOpened);
    connect(&m_link, &SerialLink::writeFailed, this, &MainWindow::onWriteFailed);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildPages()
{
    struct PageEntry
    {
        QWidget *page;
        QStyle::StandardPixmap icon;
    };
    // Each page starts without a parent; addTab gives it one.
    auto make = [this](auto &ui) {
        auto *page = new QWidget;
        ui.setupUi(page);
        return page;
    };
    QWidget *startPage = make(*m_start);
    QWidget *smsPage = nullptr;
    // smsPage is assigned inside the initializer so that it can be hidden and disabled after the
    // loop.
    const PageEntry pages[] = {
        {startPage, QStyle::SP_ComputerIcon},
        {make(*m_call), QStyle::SP_DriveNetIcon},
        {make(*m_events), QStyle::SP_MessageBoxWarning},
        {make(*m_phone), QStyle::SP_FileDialogDetailedView},
        {make(*m_monitor), QStyle::SP_FileDialogContentsView},
        {smsPage = make(*m_sms), QStyle::SP_FileIcon},
    };
    for (const PageEntry &entry : pages) {
        const QString text = entry.page->windowTitle();
        // The tab text is the page's window title from its form.
        m_frame->PageControl1->addTab(entry.page, style()->standardIcon(entry.icon), text);
    }
    // The SMS page exists for the SMS transfer but is never offered.
    setPageTabVisible(smsPage, false);
    setPageEnabled(smsPage, false);
    m_frame->PageControl1->setCurrentWidget(startPage);

    for (QToolButton *button : findChildren<QToolButton *>()) {
        const QString name = button->objectName();
        if (name.startsWith(QLatin1String("Ev")) && name.endsWith(QLatin1String("Deactivate")))
            button->setIcon(deactivateIcon());
        else if (name.startsWith(QLatin1String("Ev")) && name.endsWith(QLatin1String("Activate")))
            button->setIcon(activateIcon());
        // Every tool button, not only the event buttons, gets an icon 4 pixels smaller than itself
        // in each direction.
        button->setIconSize(button->size() - QSize(4, 4));
    }
}

void MainWindow::buildStatusBar()
{
    // The operator's panel is narrower than designed, so that the last one,
    // which takes what the others leave, holds "GATE Ver: 8*00" in full.
    const int widths[] = {150, 170, 60, 75, 60};
    const QString texts[] = {QStringLiteral(" Operator:"), QStringLiteral(" SMS centrum:"), QStringLiteral(" SIM:"),
                             versionPanelText(), QStringLiteral("Gate Ver:")};
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(texts[i], m_frame->StatusBar1);
        // The panels are named StatusPanel1 to StatusPanel5, matching the 1-based numbers
        // statusPanel takes.
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The last panel takes what the others leave.
        if (i == 4)
            panel->setMinimumWidth(widths[i]);
        else
            panel->setFixedWidth(widths[i]);
        // A stretch of 1 makes the fifth panel take the bar's spare width.
        m_frame->StatusBar1->addWidget(panel, i == 4 ? 1 : 0);
        // The list index is the panel number minus one, and statusPanel relies on that.
        m_statusPanels << panel;
    }
}

void MainWindow::applyDesignStates()
{
    // Designer cannot mark a child widget hidden; the forms flag those that
    // start hidden instead.
    for (QWidget *child : findChildren<QWidget *>()) {
        // The property is read as a bool, so a widget without it stays visible.
        if (child->property("hiddenAtStart").toBool())
            child->hide();
    }
}

void MainWindow::collectBusySensitiveControls()
{
    static const char *const names[] = {
        "LoadSIMPC",     "SaveSIMPC",     "LoadSMSPC",       "SaveSMSPC",  "Sort",
        "Find",          "FindNext",      "LoadPHONE",       "SavePhone",  "Test",
        "ButtonLoadSMS", "ButtonSaveSMS", "ButtonDeleteSMS", "PhoneBook1", "LoadFromGate",
        "LoadFromGate1", "SetToGate",     "SetToGate1",      "InsLine",    "DelLine",
    };
    QList<QWidget *> controls;
    for (const char *name : names) {
        // A missing control is only warned about; the lock then covers the controls that were
        // found.
        if (QWidget *control = findChild<QWidget *>(QString::fromLatin1(name)))
            controls << control;
        else
            qWarning("Busy-sensitive control %s is missing from the forms", name);
    }
    m_buttonLock.setControls(controls);
}

void MainWindow::showPlainText()
{
    // Texts come from the settings file and from the module; none of them
    // is markup.
    for (QLabel *label : findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
}

// These accessors forward to the engine, so they are valid only after the constructor has created
// it.
QTimer *MainWindow::timer1() const
{
    return m_engine->timer1();
}

QTimer *MainWindow::timer2() const
{
    return m_engine->timer2();
}

GateParamRecord &MainWindow::gateParams()
{
    return m_engine->gateParams();
}

GateModel &MainWindow::gateModel()
{
    return m_engine->gateModel();
}

QLabel *MainWindow::statusPanel(int number) const
{
    // QList::value returns a null pointer out of range: statusPanel(0) or statusPanel(6) gives
    // null, and statusPanel(1) gives the first panel.
    return m_statusPanels.value(number - 1);
}

void MainWindow::appendMonitor(const QString &line)
{
    // The memo's block count, set in formCreate from MonitorLines, caps how many lines it keeps.
    MemoLog::appendLine(m_monitor->Monitor, line);
}

void MainWindow::appendGsmMonitor(const QString &line)
{
    MemoLog::appendLine(m_monitor->GSMmonitor, line);
}

void MainWindow::setPageTabVisible(QWidget *page, bool visible)
{
    if (QTabWidget *tabs = tabSetOf(page))
        tabs->setTabVisible(tabs->indexOf(page), visible);
}

void MainWindow::setPageEnabled(QWidget *page, bool enabled)
{
    // The page alone, not its tab: a disabled tab could not be selected.
    page->setEnabled(enabled);
}

bool MainWindow::decodeGateParam(int slot)
{
    return m_engine->gateCodec().decode(slot);
}

void MainWindow::encodeGateParam(int slot)
{
    m_engine->gateCodec().encode(slot);
}

// Only PortError is caught here; any other exception passes to the caller.
void MainWindow::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const PortError &error) {
        reportPortError(error);
    }
}

void MainWindow::reportPortError(const PortError &error)
{
    // A lost device is reported once; the polls that try to reopen it stay
    // quiet until it is back. A send that came while the port dialog was
    // open is dropped without a word.
    if (m_deviceLost || error.kind() == PortError::Kind::Deferred)
        return;
    // The message shows from the event loop, after the handler that failed has returned.
    showErrorLater(portErrorMessage(error, m_texts));
}

void MainWindow::showMessageLater(const QString &text)
{
    // The queued call opens the dialog after the current slot returns, not in the middle of it.
    QMetaObject::invokeMethod(this, [this, text] { m_prompts.showMessage(text); }, Qt::QueuedConnection);
}

void MainWindow::showErrorLater(const QString &text)
{
    QMetaObject::invokeMethod(this, [this, text] { m_prompts.showError(text); }, Qt::QueuedConnection);
}

void MainWindow::onWriteFailed(const QString &reason)
{
    // The port is named from the link's number, for example "COM3" for 3.
    const QString port = QStringLiteral("COM") + QString::number(m_link.comNumber());
    appendMonitor(QStringLiteral("[%1 write failed: %2]").arg(port, reason));
    showErrorLater(withFullStop(reason));
}

void MainWindow::onDeviceLost(const QString &reason)
{
    // The flag makes a loss reported once; reportPortError stays silent until onLinkOpened clears
    // it.
    if (m_deviceLost)
        return;
    m_deviceLost = true;
    const QString port = QStringLiteral("COM") + QString::number(m_link.comNumber());
    appendMonitor(QStringLiteral("[%1 lost: %2]").arg(port, reason));
    // Unlike a write failure, a loss is shown at once, not queued.
    m_prompts.showError(m_texts.message(LanguageTexts::PortLost).arg(port, reason));
}

void MainWindow::onLinkOpened()
{
    // An open that follows no loss, such as the first one, adds nothing to the monitor.
    if (!m_deviceLost)
        return;
    m_deviceLost = false;
    appendMonitor(QStringLiteral("[COM%1 open again]").arg(m_link.comNumber()));
}

bool MainWindow::formCreate(const StartContext &context)
{
    // The path is kept so that formClose writes the settings back to the same file.
    m_settingsPath = context.settingsPath;

    // Settings: section "Form", then the language table.
    IniFile ini(context.settingsPath);
    ini.load();
    const QString form = QStringLiteral("Form");
    // Each read falls back to the option's current value, so a missing key keeps the built-in
    // default.
    m_options.top = ini.readInteger(form, QStringLiteral("Top"), m_options.top);
    m_options.left = ini.readInteger(form, QStringLiteral("Left"), m_options.left);
    move(m_options.left, m_options.top);
    m_options.maxLengthNumber = ini.readInteger(form, QStringLiteral("MaxLengthNumber"), m_options.maxLengthNumber);
    m_options.testerMode = ini.readBool(form, QStringLiteral("Test"), m_options.testerMode);
    m_options.port = ini.readInteger(form, QStringLiteral("Port"), m_options.port);
    m_options.pset = ini.readString(form, QStringLiteral("PSET"), m_options.pset);
    m_options.loaderMode = ini.readBool(form, QStringLiteral("Loader"), m_options.loaderMode);
    m_options.smsPage = ini.readBool(form, QStringLiteral("SmsPage"), m_options.smsPage);
    // The monitor length is clamped: a value below MinMonitorLines becomes MinMonitorLines, and
    // one above MaxMonitorLines becomes MaxMonitorLines.
    m_options.monitorLines = qBound(MinMonitorLines,
                                    ini.readInteger(form, QStringLiteral("MonitorLines"), m_options.monitorLines),
                                    MaxMonitorLines);
    const QString codePage = ini.readString(form, QStringLiteral("CodePage"), CodePage::DefaultName);
    m_options.codePage = CodePage(codePage);
    // An unknown name is reported in the monitor with the name of the code page that is used
    // instead.
    if (!m_options.codePage.isKnown())
        appendMonitor(QStringLiteral("[code page %1 is not known here; files are read as %2]")
                          .arg(codePage, m_options.codePage.name()));
    for (QPlainTextEdit *memo : {m_monitor->Monitor, m_monitor->GSMmonitor})
        memo->setMaximumBlockCount(m_options.monitorLines);

    m_texts.languageName = ini.readString(QStringLiteral("Language"), QStringLiteral("Language"), m_texts.languageName);
    // Panel 4 is the version panel, which now shows the version followed by the language name.
    statusPanel(4)->setText(versionPanelText() + m_texts.languageName);
    applyLanguage(ini, this, m_texts);

    PortMap portMap;
    const QString ports = QStringLiteral("Ports");
    for (const QString &key : ini.keys(ports))
        portMap.setOverride(PortMap::numberFromName(key), ini.readString(ports, key, QString()));
    // The extra ports from the start context are set after those from the settings file.
    for (auto it = context.extraPorts.cbegin(); it != context.extraPorts.cend(); ++it)
        portMap.setOverride(it.key(), it.value());
    // A positive port from the start context replaces the port in the settings.
    if (context.portOverride > 0)
        m_options.port = context.portOverride;
    if (m_portMapSink)
        m_portMapSink(portMap);

    m_engine->clearRxLine();

    // A batch run never uses tester mode, always offers the SMS page, and fails at once when its
    // port does not exist.
    if (context.batch) {
        m_options.testerMode = false;
        m_options.smsPage = true;
        if (m_options.port <= 0 || !portExists(portMap.devicePath(m_options.port))) {
            m_prompts.showError(m_texts.message(LanguageTexts::PortMissing)
                                    .arg(QStringLiteral("COM%1").arg(m_options.port), portMap.devicePath(m_options.port)));
            return false;
        }
        if (!context.password.isEmpty())
            m_start->Pass->setText(context.password);
    }

    // The configured port, when it is there.
    if (m_options.port > 0 && portExists(portMap.devicePath(m_options.port))) {
        m_link.setComNumber(m_options.port);
        m_start->ZobrazPort->setText(QStringLiteral("ComPort: ") + QString::number(m_options.port));
        m_start->ZobrazPort->show();
    }

    // An executable whose file name contains "LTE" uses the fast baud rate, and the monitor notes
    // it.
    if (QFileInfo(context.executablePath).fileName().contains(QLatin1String("LTE"))) {
        m_link.setBaudRate(SerialLink::FastBaudRate);
        appendMonitor(QStringLiteral("115200Bd"));
    }

    // The first transmission opens the port, asking for one when none is set.
    try {
        m_link.send("ATE0\r\n");
    } catch (const PortError &error) {
        m_prompts.showError(portErrorMessage(error, m_texts));
        // A port that cannot be opened ends the start with false, before any timer runs.
        return false;
    }

    m_engine->setInitialState();
    // When no port was opened this is 0, and formCreate returns false.
    m_rememberedPort = m_link.comNumber();
    setWindowTitle(QFileInfo(context.executablePath).completeBaseName());

    if (context.batch) {
        // The gate and the batch's file fill the record; nothing of the
        // working folder is read or written.
        for (int slot = 1; slot <= GateParamRecord::SlotCount; ++slot) {
            gateParams().slot(slot).clear();
            m_engine->gateCodec().decode(slot, GateParamCodec::Report::Quiet);
        }
        setInitialControlStates();
        m_engine->startTimers();
        return m_rememberedPort != 0;
    }
    seedPhoneBook();
    const auto seeded = StartupParameterFile::seed(QString::fromLatin1(kStartupParameters), m_options.codePage, gateParams(),
                                                   [this](int slot) {
                                                       // A damaged file is replaced without a word.
                                                       return m_engine->gateCodec().decode(
                                                           slot, GateParamCodec::Report::Quiet);
                                                   });
    // Only an unwritten startup file is reported; any other outcome is silent.
    if (seeded == StartupParameterFile::Outcome::NotWritten)
        showErrorLater(m_texts.message(LanguageTexts::StartupFileNotWritten)
                           .arg(QString::fromLatin1(kStartupParameters), QDir::currentPath(), QString())
                           .trimmed());
    setInitialControlStates();
    // The timers run from here on; they fire once the event loop runs.
    m_engine->startTimers();
    return m_rememberedPort != 0;
}

void MainWindow::seedPhoneBook()
{
    // seed returns an error text, or an empty string when it succeeds.
    const QString error = m_phoneBookPage->seed(QString::fromLatin1(kStartupPhoneBook));
    if (!error.isEmpty())
        showErrorLater(m_texts.message(LanguageTexts::StartupFileNotWritten)
                           .arg(QString::fromLatin1(kStartupPhoneBook), QDir::currentPath(), error)
                           .trimmed());
}

void MainWindow::setInitialControlStates()
{
    m_frame->Cekani->start();
    m_frame->Cekani->show();
    m_frame->LoadError->hide();
    m_frame->OK->hide();
    m_monitor->TelitEchoSet->hide();
    m_call->DTMFOUT->hide();
    // Only the page is disabled, so its tab can still be selected.
    setPageEnabled(m_events->EventVoltage, false);
    gateModel().loadedCount = 0;
    if (m_options.testerMode)
        m_start->Tester->show();
    // Days, Restart and StatusPhone take the Status box's state at this moment only; nothing here
    // keeps them in step later.
    const bool statusOn = m_start->Status->isChecked();
    m_start->Days->setEnabled(statusOn);
    m_start->Restart->setEnabled(statusOn);
    m_start->StatusPhone->setEnabled(statusOn);
    // DaysTC starts at the same index as Days.
    m_phone->DaysTC->setCurrentIndex(m_start->Days->currentIndex());
    m_events->VoltageBoard->setText(m_texts.voltageLabelPrefix + QStringLiteral(".........V"));
    // These four tabs of the phone page start hidden.
    for (QWidget *page : {m_phone->TabSheet12, m_phone->TabSheet14, m_phone->TabSheet10, m_phone->TabSheet11})
        setPageTabVisible(page, false);
    m_start->Ringing->setEnabled(false);
    m_events->GroupBox17->setEnabled(false);
    m_start->CGDCONT->setEnabled(false);
    if (m_options.smsPage) {
        // The SMS page is found by its object name "SMS" and is offered only when the smsPage
        // option is on.
        QWidget *smsPage = findChild<QWidget *>(QStringLiteral("SMS"));
        setPageTabVisible(smsPage, true);
        setPageEnabled(smsPage, true);
    }
}

void MainWindow::formClose()
{
    // Both closeEvent and any direct caller may arrive here, and the flag makes the second call do
    // nothing.
    if (m_closed)
        return;
    m_closed = true;
    // The path is empty when formCreate never ran, and then only the link is closed.
    if (!m_settingsPath.isEmpty()) {
        IniFile ini(m_settingsPath);
        // A file that is there but cannot be read is left alone rather than
        // replaced by one holding only what the program writes.
        if (!ini.load()) {
            qWarning("Could not read the settings file %s; it is left as it is", qPrintable(m_settingsPath));
            m_link.close();
            return;
        }
        const QString form = QStringLiteral("Form");
        // Only the position, MaxLengthNumber and the language texts are written; every other key
        // keeps what the loaded file held.
        ini.writeInteger(form, QStringLiteral("Top"), pos().y());
        ini.writeInteger(form, QStringLiteral("Left"), pos().x());
        ini.writeInteger(form, QStringLiteral("MaxLengthNumber"), m_options.maxLengthNumber);
        writeBackLanguage(ini, this, m_texts);
        if (!ini.save())
            qWarning("Could not write the settings file %s", qPrintable(m_settingsPath));
    }
    // The link is closed on every path, including when the settings file could not be read.
    m_link.close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    formClose();
    // The close is always accepted, even when the settings could not be saved.
    event->accept();
}
