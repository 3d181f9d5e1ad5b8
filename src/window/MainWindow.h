#pragma once

#include "app/LanguageTexts.h"
#include "app/StartOptions.h"
#include "engine/GateModel.h"
#include "gateparams/GateParamRecord.h"
#include "window/ButtonLock.h"
#include "window/EngineWindowAdapter.h"
#include "window/GateParamWindow.h"
#include "window/SmsPageView.h"

#include <QMainWindow>
#include <QMap>
#include <functional>
#include <memory>

namespace Ui {
class MainWindow;
class StartPage;
class CallPage;
class EventsPage;
class PhonePage;
class MonitorPage;
class SmsPage;
} // namespace Ui

class GateSession;
class Clock;
class PhoneBookPage;
class PortError;
class PortMap;
class QLabel;
class QTimer;
class SerialLink;
class UserPrompts;

// What the start-up needs to know about the running program.
struct StartContext
{
    QString executablePath; // the window caption and the baud rate follow its name
    QString settingsPath;   // the settings file, read at start and written at close
    // For this run only, from the command line: a port number used instead
    // of the settings' `Port` (0: none), and devices for port numbers that
    // come on top of the settings' section "Ports".
    int portOverride = 0;
    QMap<int, QString> extraPorts;
    // One gate of a batch run: only the given port is opened (a missing one
    // fails at once, with no port dialog), tester mode stays off, the SMS
    // page is offered, no start-up file is read or written, and the gate
    // password is `password` when one is given.
    bool batch = false;
    QString password;
};

// The one window of the program, `TForm1`. It owns the controls, the engine
// and the start options for the whole run; start-up and close run here.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Called by start-up with the "Ports" section of the settings file, so the
    // link learns how port numbers map to devices.
    using PortMapSink = std::function<void(const PortMap &)>;

    // The bounds of `[Form] MonitorLines`.
    static constexpr int MinMonitorLines = 100;
    static constexpr int MaxMonitorLines = 1000000;

    MainWindow(SerialLink &link, Clock &clock, UserPrompts &prompts, QWidget *parent = nullptr);
    ~MainWindow() override;

    void setPortMapSink(PortMapSink sink) { m_portMapSink = std::move(sink); }

    // The start-up sequence. Returns true when the program should go on to
    // show the window, that is when a port number was noted at its end.
    bool formCreate(const StartContext &context);
    // The close sequence: writes the settings file back and releases the port.
    void formClose();

    // Runs a handler that talks to the port; a port failure ends the handler
    // and is shown to the user once the handler has returned.
    void guarded(const std::function<void()> &handler);
    void reportPortError(const PortError &error);

    // Message boxes that open once the running handler has returned, so a
    // box never holds back received bytes.
    void showMessageLater(const QString &text);
    void showErrorLater(const QString &text);

    void lockButtons() { m_buttonLock.lock(); }
    void unlockButtons() { m_buttonLock.unlock(); }
    bool buttonsLocked() const { return m_buttonLock.isLocked(); }
    const QList<QWidget *> &busySensitiveControls() const { return m_buttonLock.controls(); }

    Ui::MainWindow &frameUi() { return *m_frame; }
    Ui::StartPage &startUi() { return *m_start; }
    Ui::CallPage &callUi() { return *m_call; }
    Ui::EventsPage &eventsUi() { return *m_events; }
    Ui::PhonePage &phoneUi() { return *m_phone; }
    Ui::MonitorPage &monitorUi() { return *m_monitor; }
    Ui::SmsPage &smsUi() { return *m_sms; }

    // Status bar panels 1..5.
    QLabel *statusPanel(int number) const;
    QTimer *timer1() const;
    QTimer *timer2() const;

    void appendMonitor(const QString &line);
    void appendGsmMonitor(const QString &line);

    GateSession &engine() { return *m_engine; }
    PhoneBookPage &phoneBookPage() { return *m_phoneBookPage; }
    SerialLink &link() { return m_link; }
    UserPrompts &prompts() { return m_prompts; }
    const StartOptions &startOptions() const { return m_options; }
    const LanguageTexts &languageTexts() const { return m_texts; }
    GateParamRecord &gateParams();
    GateModel &gateModel();
    int rememberedPort() const { return m_rememberedPort; }
    void setRememberedPort(int port) { m_rememberedPort = port; }
    QString settingsPath() const { return m_settingsPath; }

    // Decodes one gate parameter slot into the controls, and encodes it back
    // from them (GateParamCodec). Decoding shows its errors.
    bool decodeGateParam(int slot);
    void encodeGateParam(int slot);
    GateParamWindow &gateParamWindow() { return *m_gateParamWindow; }

    // Shows or hides the tab of a page of a tab set.
    static void setPageTabVisible(QWidget *page, bool visible);
    // Greys a page's controls or makes them usable again; its tab stays
    // selectable either way.
    static void setPageEnabled(QWidget *page, bool enabled);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPages();
    void buildStatusBar();
    void applyDesignStates();
    void collectBusySensitiveControls();
    void setInitialControlStates();
    void seedPhoneBook();
    void onDeviceLost(const QString &reason);
    void onLinkOpened();
    void onWriteFailed(const QString &reason);
    void showPlainText();

    SerialLink &m_link;
    Clock &m_clock;
    UserPrompts &m_prompts;
    std::unique_ptr<Ui::MainWindow> m_frame;
    std::unique_ptr<Ui::StartPage> m_start;
    std::unique_ptr<Ui::CallPage> m_call;
    std::unique_ptr<Ui::EventsPage> m_events;
    std::unique_ptr<Ui::PhonePage> m_phone;
    std::unique_ptr<Ui::MonitorPage> m_monitor;
    std::unique_ptr<Ui::SmsPage> m_sms;
    EngineWindowAdapter m_engineWindow{*this};
    std::unique_ptr<PhoneBookPage> m_phoneBookPage;
    std::unique_ptr<SmsPageView> m_smsView;
    std::unique_ptr<GateParamWindow> m_gateParamWindow;
    std::unique_ptr<GateSession> m_engine;
    QList<QLabel *> m_statusPanels;
    ButtonLock m_buttonLock;
    PortMapSink m_portMapSink;

    StartOptions m_options;
    LanguageTexts m_texts;
    int m_rememberedPort = 0;
    QString m_settingsPath;
    bool m_closed = false;
    bool m_deviceLost = false;
};
