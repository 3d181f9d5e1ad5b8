/*
 * Runs the gate write as a chain of AT commands, one per "OK". saveToGate encodes the used slots
 * and sends a bare "AT", and begin resets the step counter held in the engine state. Each okStep
 * then advances that counter and sends the command that stepCommand builds for it. A command that
 * cannot be formed is replaced by "AT" and remembered. finish reports those gaps once, then frees
 * the engine, hands over to the phone book write, or in tester mode ends the program.
 */
#include "gateparams/GateWriteChain.h"

#include "app/LanguageTexts.h"
#include "app/StartOptions.h"
#include "engine/AtArgument.h"
#include "engine/EngineContext.h"
#include "engine/EngineState.h"
#include "engine/EngineWindow.h"
#include "events/EventMonitorCommands.h"
#include "events/EventRecordControls.h"
#include "gateparams/ControlAccess.h"
#include "engine/GateModel.h"
#include "gateparams/GateParamCodec.h"
#include "gateparams/GateParamLayout.h"
#include "gateparams/GateParamRecord.h"
#include "gateparams/GateParamView.h"

namespace {

// kLastParamStep caps both the slots encoded on save and the steps whose command is a PARAM entry
// write.
constexpr int kLastParamStep = 13;
constexpr int kAccessPointStep = 46;
constexpr int kReadBackStep = 47;

} // namespace

GateWriteChain::GateWriteChain(EngineContext &engine, GateParamCodec &codec, GateParamView &view)
    : Operation(engine), m_codec(codec), m_view(view)
{
}

QString GateWriteChain::description() const
{
    return m_engine.texts().message(LanguageTexts::WritingGateSettings);
}

void GateWriteChain::abandon()
{
    m_paramWrite = false;
    m_phoneBookAfterParams = false;
}

void GateWriteChain::saveToGate()
{
    EngineState &state = m_engine.state();
    // A Save while a chain or read is running, or with no port set, does nothing.
    if (!state.idle || !m_engine.portSet())
        return;
    EngineWindow &window = m_engine.window();
    window.showLed(EngineWindow::LedColour::Yellow);
    window.showProgress(ProgressMaximum);
    // Only the slots the gate uses are encoded from the controls, at most 13; an eight-entry gate
    // encodes slots 1 to 8, and the rest keep what the record held.
    const int usedSlots = qMin(m_engine.gateModel().paramCount, kLastParamStep);
    for (int k = 1; k <= usedSlots; ++k)
        m_codec.encode(k);
    // The bare "AT" only earns the first "OK", whose okStep then sends PARAM1.
    m_engine.send("AT\r\n");
    begin(false);
    state.idle = false;
}

void GateWriteChain::begin(bool phoneBookAfter)
{
    resetRetries();
    m_unsent.clear();
    m_paramWrite = true;
    m_phoneBookAfterParams = phoneBookAfter;
    m_engine.state().stepCounter = 0;
}

QByteArray GateWriteChain::paramCommand(int n, QString *unsendable) const
{
    const EngineState &state = m_engine.state();
    const GateModel &model = m_engine.gateModel();
    const ControlAccess &controls = m_view.controls();
    QString number = m_codec.record().slot(n);
    if (n == 8) {
        const bool statusSms = controls.checked(QStringLiteral("Status"))
                               && !controls.text(QStringLiteral("StatusPhone")).isEmpty();
        // With the status SMS off or without a phone, PARAM8 is written as twenty SIM wildcards
        // instead of the encoded slot.
        if (!statusSms)
            number = QString(20, model.simWildcard);
    } else if (n > 8) {
        // An empty number control writes the twenty-asterisk empty marker, not what the slot
        // holds.
        if (controls.text(QString::fromLatin1(GateParamLayout::numberControl(n))).isEmpty())
            number = GateParamLayout::emptyMarker();
    }
    // PARAM entries fill the SIM from its top down: PARAMn sits at simSize - n + 1, so on a
    // 250-entry SIM PARAM1 is entry 250 and PARAM13 is entry 238.
    const int position = state.simSize - n + 1;
    if (position < 1) {
        *unsendable = QStringLiteral("the SIM has no position for PARAM%1").arg(n);
        return {};
    }
    const QByteArray bytes = m_engine.encode(number);
    // The number goes between the model's quote characters, so it must not hold anything that
    // would end that argument.
    if (!AtArgument::fitsUnquoted(bytes)) {
        *unsendable = QStringLiteral("PARAM%1 holds %2").arg(n).arg(AtArgument::firstUnfitting(bytes));
        return {};
    }
    const QByteArray quote = m_engine.encode(model.numberQuote);
    return "AT+CPBW=" + QByteArray::number(position) + ',' + quote + bytes + quote + ",,\"PARAM"
           + QByteArray::number(n) + "\"\r\n";
}

QByteArray GateWriteChain::stepCommand(int step, QString *unsendable) const
{
    if (step >= 1 && step <= kLastParamStep)
        return paramCommand(step, unsendable);
    // The event monitor steps build their commands from the event page as it stands at this step,
    // in the code page of the settings.
    if (step >= EventMonitorCommands::FirstStep && step <= EventMonitorCommands::LastStep)
        return EventMonitorCommands::command(step, EventRecordControls::read(m_view.controls()),
                                             m_engine.options().codePage, unsendable);
    if (step == kAccessPointStep) {
        const QString accessPoint = m_view.controls().text(QStringLiteral("CGDCONT"));
        // Models other than 9, or an empty access point, send a bare "AT" so that the step still
        // gets an "OK" and the chain moves on.
        if (!m_engine.gateModel().isModel9 || accessPoint.isEmpty())
            return "AT\r\n";
        const QByteArray bytes = m_engine.encode(accessPoint);
        if (!AtArgument::fitsQuoted(bytes)) {
            *unsendable = QStringLiteral("the access point holds a double quote or a control character");
            return {};
        }
        return "AT+CGDCONT=1,\"IPV4V6\",\"" + bytes + "\"\r\n";
    }
    if (step == kReadBackStep)
        return "AT#EVMONI?\r\n";
    // Any other step has no command; okStep takes the empty result as the end of the chain.
    return {};
}

GateWriteChain::Step GateWriteChain::okStep()
{
    EngineState &state = m_engine.state();
    EngineWindow &window = m_engine.window();
    state.idle = false;
    // The progress bar shows the step that has just been acknowledged, before the counter moves
    // on.
    window.setProgress(state.stepCounter);
    ++state.stepCounter;
    // After the last PARAM entry the gate uses, the counter jumps to the first event monitor step;
    // with paramCount 12, the "OK" of step 12 lands on FirstStep instead of 13.
    if (state.stepCounter == m_engine.gateModel().paramCount + 1)
        state.stepCounter = EventMonitorCommands::FirstStep;
    window.showLed(EngineWindow::LedColour::Yellow);
    m_engine.wait(StepPause);
    window.appendMonitor(QStringLiteral("write command no:") + QString::number(state.stepCounter));

    QString unsendable;
    const QByteArray command = stepCommand(state.stepCounter, &unsendable);
    // An unsendable step is skipped with a bare "AT", so its "OK" still drives the next step.
    if (!unsendable.isEmpty()) {
        skipUnsendable(state.stepCounter, unsendable);
        return Step::Running;
    }
    if (command.isEmpty())
        return finish();
    m_engine.send(command);
    return Step::Running;
}

void GateWriteChain::skipUnsendable(int step, const QString &unsendable)
{
    m_unsent << unsendable;
    m_engine.window().appendMonitor(QStringLiteral("[write command no:%1 not sent: %2]").arg(step).arg(unsendable));
    m_engine.send("AT\r\n");
}

GateWriteChain::Step GateWriteChain::finish()
{
    m_paramWrite = false;
    EngineState &state = m_engine.state();
    // What could not be written is said once; the write does not count as done.
    if (!m_unsent.isEmpty()) {
        m_engine.window().showError(
            m_engine.texts().message(LanguageTexts::NotSendable).arg(m_unsent.join(QStringLiteral("; "))));
        m_unsent.clear();
        // Without a phone book write to follow, the chain stops here without showing the OK label
        // or ending a tester run.
        if (!m_phoneBookAfterParams) {
            state.idle = true;
            return Step::Finished;
        }
    }
    // The phone book write follows even after a gap; the step counter restarts at 0 for it and the
    // engine stays busy.
    if (m_phoneBookAfterParams) {
        m_phoneBookAfterParams = false;
        state.stepCounter = 0;
        return Step::PhoneBookNext;
    }
    state.idle = true;
    m_engine.window().setOkLabelVisible(true);
    if (m_engine.options().testerMode) {
        // The port goes first, so that nothing more is read or sent while
        // the sound plays.
        m_engine.releasePort();
        m_view.playSavedSound();
        m_engine.wait(1000);
        m_view.endProgram();
    }
    return Step::Finished;
}
