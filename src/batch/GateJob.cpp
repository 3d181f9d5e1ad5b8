/*
 * Drives one gate through the window's own buttons, the way a user would. start() hooks check() to
 * the link's data and to a 50 ms timer, and runUpTick() to the engine's poll timer. check() first
 * waits out the run-up, which ends once the parameters have been read, the engine is idle and
 * every exchange has settled. It then builds the action's steps and runs them one per check, each
 * with its own predicate for when it is done. finish() runs once: it stops the timer, saves the
 * monitor log and emits a GateResult. An error caught by BatchPrompts, a refused password, a
 * disabled button or repeated idle polls end the job early.
 */
#include "batch/GateJob.h"

#include "app/LanguageTexts.h"
#include "batch/BatchPrompts.h"
#include "gate/GateSession.h"
#include "gateparams/GateParamRecord.h"
#include "gateparams/ParameterRead.h"
#include "gateparams/GateWriteChain.h"
#include "link/SerialLink.h"
#include "phonebook/PhoneBookTransfer.h"
#include "sms/SmsTransfer.h"
#include "window/MainWindow.h"

#include "ui_CallPage.h"
#include "ui_MainWindow.h"
#include "ui_MonitorPage.h"
#include "ui_PhonePage.h"
#include "ui_SmsPage.h"

#include <QDir>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Often enough that a step follows the "OK" that ends the one before at once;
// the link's notifications usually come first.
constexpr int kCheckInterval = 50;

} // namespace

GateJob::GateJob(MainWindow &window, BatchPrompts &prompts, Setup setup, QObject *parent)
    : QObject(parent), m_window(window), m_prompts(prompts), m_setup(std::move(setup))
{
    m_elapsed.start();
    m_checker.setInterval(kCheckInterval);
    connect(&m_checker, &QTimer::timeout, this, &GateJob::check);
    QProgressBar *bar = m_window.frameUi().Prubeh;
    // The progress bar's moves become the job's progress signal, and none is sent after the job
    // has finished.
    connect(bar, &QProgressBar::valueChanged, this, [this, bar](int value) {
        if (!m_done)
            emit progress(value, bar->maximum());
    });
}

void GateJob::start(bool started)
{
    // The port did not open; the reason is what the prompts caught, or finish()'s default when
    // they caught nothing.
    if (!started) {
        finish(false, m_prompts.failure());
        return;
    }
    GateSession &gate = m_window.engine();
    // After the window's own handling of the bytes.
    connect(&m_window.link(), &SerialLink::bytesAvailable, this, &GateJob::check, Qt::QueuedConnection);
    // Timer1 is the engine's poll timer, so each poll tick is also a chance to count an idle
    // run-up.
    connect(gate.timer1(), &QTimer::timeout, this, &GateJob::runUpTick);
    m_checker.start();
    check();
}

bool GateJob::settled() const
{
    GateSession &gate = m_window.engine();
    const EngineState &state = gate.state();
    // Any command in flight or queued, a half-received line, a running operation, a phone book
    // read or an awaited SMS text means the engine has not settled.
    return !state.awaitingReply && state.pendingCommand.isEmpty() && state.rxLine.isEmpty()
           && !gate.operationRunning() && !gate.phoneBook().reading() && !gate.sms().textExpected();
}

bool GateJob::runUpDone() const
{
    return m_window.engine().parameterRead().completedReads() > 0 && m_window.engine().state().idle && settled();
}

void GateJob::runUpTick()
{
    // A gate that answers but whose settings never all come would keep the
    // run-up polling for ever: a few idle ticks end it.
    if (m_done || !m_runUp || !settled() || !m_window.engine().state().idle)
        return;
    if (++m_idleRunUpTicks >= MaxIdleRunUpTicks)
        finish(false, m_window.languageTexts().message(LanguageTexts::GateNotRead));
}

void GateJob::check()
{
    if (m_done)
        return;
    if (!m_prompts.failure().isEmpty()) {
        finish(false, m_prompts.failure());
        return;
    }
    GateSession &gate = m_window.engine();
    if (m_runUp) {
        // The status chain starts with the first poll; the reply to "ATE0"
        // is no reason to wait ten seconds for it.
        if (!m_polled && gate.state().okLines > 0) {
            m_polled = true;
            m_window.guarded([&gate] { gate.pollTick(); });
        }
        // Checked before runUpDone, so a refused password ends the job instead of waiting out the
        // run-up.
        if (gate.parameterRead().passwordRefused()) {
            finish(false, m_window.languageTexts().message(LanguageTexts::IncorrectPassword));
            return;
        }
        if (!runUpDone())
            return;
        m_runUp = false;
        // Built only now, once the run-up has read the gate, so a read action saves what the
        // window already holds.
        buildSteps();
        if (!m_steps.isEmpty())
            m_steps.first().run();
        return;
    }
    // One step a check: what a step shows comes back through the event loop
    // before the next one starts, and before the job ends.
    if (m_steps.isEmpty()) {
        finish(true);
        return;
    }
    if (!m_steps.first().done())
        return;
    m_steps.removeFirst();
    if (!m_steps.isEmpty())
        m_steps.first().run();
}

void GateJob::click(QAbstractButton *button)
{
    if (!button->isEnabled()) {
        finish(false, QStringLiteral("The button %1 cannot be used now.").arg(button->objectName()));
        return;
    }
    // The OK count at the click; an afterClick step is done once settled with a later OK, for
    // example 12 here and 13 or more afterwards.
    m_oksAtClick = m_window.engine().state().okLines;
    button->click();
    // The button's slot runs synchronously, so an error box it shows is already in the prompts.
    if (!m_prompts.failure().isEmpty())
        finish(false, m_prompts.failure());
}

void GateJob::clickWithFile(QAbstractButton *button, const QString &file)
{
    m_prompts.setNextFile(file);
    click(button);
}

std::function<bool()> GateJob::settledAfter(const int &oks) const
{
    // oks is bound to m_oksAtClick by reference, so the predicate compares with the count taken at
    // the latest click, not at build time.
    return [this, &oks] { return settled() && m_window.engine().state().okLines > oks; };
}

void GateJob::buildSteps()
{
    const QString file = m_setup.file;
    auto atOnce = [] { return true; };
    const auto afterClick = settledAfter(m_oksAtClick);
    Ui::CallPage &call = m_window.callUi();
    Ui::PhonePage &phone = m_window.phoneUi();
    Ui::SmsPage &sms = m_window.smsUi();
    switch (m_setup.action) {
    // No steps, so the next check finishes the job successfully with the status fields.
    case BatchAction::Status:
        break;
    case BatchAction::ReadGate:
        // The gate's settings were already read in the run-up; the save dialog only writes them to
        // the file.
        m_steps << Step{[this, &call, file] { clickWithFile(call.SaveParamPC, file); }, atOnce};
        break;
    case BatchAction::WriteGate:
        // The file is loaded into the window first, then sent, and the step ends on the OK that
        // follows the send.
        m_steps << Step{[this, &call, file] { clickWithFile(call.LoadParamPC, file); }, atOnce}
                << Step{[this, &call] { click(call.SetToGate); }, afterClick};
        break;
    case BatchAction::ReadPhoneBook:
        // Phone book and SMS reads fetch from the gate first and save only once its final OK has
        // come.
        m_steps << Step{[this, &phone] { click(phone.LoadPHONE); }, afterClick}
                << Step{[this, &phone, file] { clickWithFile(phone.SaveSIMPC, file); }, atOnce};
        break;
    case BatchAction::WritePhoneBook:
        m_steps << Step{[this, &phone, file] { clickWithFile(phone.LoadSIMPC, file); }, atOnce}
                << Step{[this, &phone] { click(phone.SavePhone); }, afterClick};
        break;
    case BatchAction::ReadSms:
        m_steps << Step{[this, &sms] { click(sms.ButtonLoadSMS); }, afterClick}
                << Step{[this, &sms, file] { clickWithFile(sms.SaveSMSPC, file); }, atOnce};
        break;
    case BatchAction::WriteSms:
        m_steps << Step{[this, &sms, file] { clickWithFile(sms.LoadSMSPC, file); }, atOnce}
                << Step{[this, &sms] { click(sms.ButtonSaveSMS); }, afterClick};
        break;
    }
}

void GateJob::saveLog()
{
    if (m_setup.logFolder.isEmpty())
        return;
    // The log goes to the log folder as "COM9.mon", through the monitor page's own save button.
    m_prompts.setNextFile(QDir(m_setup.logFolder).filePath(m_setup.portName + QStringLiteral(".mon")));
    m_window.monitorUi().SaveMonitor->click();
}

void GateJob::finish(bool ok, const QString &reason)
{
    // Only the first call counts; later calls from timers or clicks do nothing.
    if (m_done)
        return;
    m_done = true;
    m_checker.stop();
    // The log is saved before the result, on failure as well as success.
    saveLog();
    GateResult result;
    result.port = m_setup.portName;
    result.action = BatchActions::name(m_setup.action);
    // A success still turns into a failure when an error was shown along the way.
    result.ok = ok && m_prompts.failure().isEmpty();
    result.seconds = double(m_elapsed.elapsed()) / 1000.0;
    // One line of output: the window's message, its line breaks as blanks.
    result.reason = (ok ? m_prompts.failure() : reason).simplified();
    if (!result.ok && result.reason.isEmpty())
        result.reason = QStringLiteral("The gate could not be reached.");
    // Only a successful status run fills the gate fields; version and model are the first four and
    // first characters of parameter slot 1.
    if (m_setup.action == BatchAction::Status && result.ok) {
        GateSession &gate = m_window.engine();
        const QString slot1 = gate.gateParams().slot(1);
        // The operator name is decoded and stripped of its double quotes.
        result.operatorName = gate.engine().decode(gate.state().operatorName).remove(QLatin1Char('"'));
        result.signalLevel = gate.state().signalLevel;
        result.simSize = gate.state().simSize;
        result.gateVersion = slot1.left(4);
        result.model = slot1.left(1);
    }
    emit finished(result);
}
