#pragma once

class ControlAccess;

// What the gate parameter operations reach of the window: its controls,
// and the end of a tester-mode run.
class GateParamView
{
public:
    virtual ~GateParamView() = default;

    virtual ControlAccess &controls() = 0;
    // Plays "saved.wav" to its end; returns at once when there is no sound
    // file or no audio device.
    virtual void playSavedSound() = 0;
    // Ends the program now, without the close sequence.
    virtual void endProgram() = 0;
};
