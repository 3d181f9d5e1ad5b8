/*
 * Connects the gate-parameter engine to the window. attach must run once the GateSession exists.
 * It installs the field rules on the Start, Call and Events pages and wires the GATE, PC and
 * Reload buttons through MainWindow::guarded. Parameter files are saved and loaded through
 * ParameterFile, using the engine's codec and this window's control access.
 */
#include "window/GateParamWindow.h"

#include "gate/GateSession.h"
#include "gateparams/GateParamCodec.h"
#include "gateparams/GateWriteChain.h"
#include "gateparams/ParameterFile.h"
#include "gateparams/ParameterRead.h"
#include "app/UserPrompts.h"
#include "window/EventPageRules.h"
#include "window/MainWindow.h"
#include "window/ParameterFieldRules.h"
#include "window/SavedSound.h"

#include "ui_CallPage.h"
#include "ui_EventsPage.h"
#include "ui_StartPage.h"

#include <QCoreApplication>
#include <QPushButton>

GateParamWindow::GateParamWindow(MainWindow &window) : m_window(window), m_controls(&window)
{
}

void GateParamWindow::attach(GateSession &engine)
{
    m_engine = &engine;
    // Each getter reads the current value when it is called. The wildcard getter dereferences
    // m_engine, which is why m_engine is set first.
    const ParameterFieldRules::NumberRule numbers{
        [this] { return m_window.startOptions().maxLengthNumber; },
        [this] { return m_engine->gateModel().simWildcard; },
        [this]() -> const CodePage & { return m_window.startOptions().codePage; },
    };
    ParameterFieldRules::install(m_window, numbers);
    EventPageRules::install(m_window, numbers);

    // Every button handler runs inside guarded, so a PortError it throws becomes an error message
    // instead of leaving the slot.
    auto onClick = [this](QPushButton *button, std::function<void()> handler) {
        QObject::connect(button, &QPushButton::clicked, button,
                         [this, handler] { m_window.guarded(handler); });
    };
    Ui::CallPage &call = m_window.callUi();
    Ui::EventsPage &events = m_window.eventsUi();
    // The Call and Events pages each have their own copy of these buttons, and both copies run the
    // same operation.
    for (QPushButton *save : {call.SetToGate, events.SetToGate1})
        onClick(save, [this] { m_engine->gateWrite().saveToGate(); });
    for (QPushButton *load : {call.LoadFromGate, events.LoadFromGate1})
        onClick(load, [this] { m_engine->parameterRead().loadFromGate(); });
    for (QPushButton *save : {call.SaveParamPC, events.BitBtn2})
        onClick(save, [this] { saveParamPCClick(); });
    for (QPushButton *load : {call.LoadParamPC, events.BitBtn1})
        onClick(load, [this] { loadParamPCClick(); });
    onClick(m_window.startUi().ReLoad, [this] { m_engine->parameterRead().reload(); });
}

void GateParamWindow::playSavedSound()
{
    SavedSound::playToEnd(QString::fromLatin1(SoundFile));
}

void GateParamWindow::endProgram()
{
    // A tester-mode run ends through the installed callback when there is one; otherwise the
    // application's event loop exits with code 0.
    if (m_programEnd)
        m_programEnd();
    else
        QCoreApplication::exit(0);
}

bool GateParamWindow::saveParameterFile(const QString &path)
{
    return ParameterFile::save(path, m_engine->engine(), m_engine->gateCodec(), m_controls);
}

bool GateParamWindow::loadParameterFile(const QString &path)
{
    return ParameterFile::load(path, m_engine->engine(), m_engine->gateCodec(), m_controls);
}

void GateParamWindow::saveParamPCClick()
{
    // An empty path means the dialog was cancelled, and then nothing is saved. A failed save's
    // false result is not checked here.
    const QString path = m_window.prompts().chooseSaveFile(ParameterFile::dialogFilter());
    if (!path.isEmpty())
        saveParameterFile(path);
}

void GateParamWindow::loadParamPCClick()
{
    const QString path = m_window.prompts().chooseOpenFile(ParameterFile::dialogFilter());
    if (!path.isEmpty())
        loadParameterFile(path);
}
