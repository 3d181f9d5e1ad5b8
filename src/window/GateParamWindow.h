#pragma once

#include "gateparams/GateParamView.h"
#include "window/WidgetControlAccess.h"

#include <QString>
#include <functional>

class GateSession;
class MainWindow;

// The window's side of the gate parameters and the event monitors: the
// controls the engine's operations read and fill, the field rules, the
// GATE, PC and Reload buttons, and the end of a tester-mode run.
class GateParamWindow : public GateParamView
{
public:
    static constexpr const char *SoundFile = "saved.wav";

    explicit GateParamWindow(MainWindow &window);

    // Once the engine exists: the rules and the buttons.
    void attach(GateSession &engine);

    // GateParamView
    ControlAccess &controls() override { return m_controls; }
    void playSavedSound() override;
    void endProgram() override;

    // How the program ends in tester mode; by default the event loop ends.
    void setProgramEnd(std::function<void()> end) { m_programEnd = std::move(end); }
    // Who chooses the parameter files; by default the window's dialogs.

    // The PC buttons without their dialogs.
    bool saveParameterFile(const QString &path);
    bool loadParameterFile(const QString &path);

private:
    void saveParamPCClick();
    void loadParamPCClick();

    MainWindow &m_window;
    GateSession *m_engine = nullptr;
    WidgetControlAccess m_controls;
    std::function<void()> m_programEnd;
};
