#pragma once

#include <QString>

class EngineContext;

// One multi-command operation (gate write, phone book write, SMS save or
// delete). It holds its own flags, steps and retry state; the engine sends
// its next command on each "OK", re-sends a step after a silent polling tick
// and gives the operation up when the module stays silent.
class Operation
{
public:
    // Silent polling ticks without progress before the operation is given up.
    static constexpr int MaxSilentTicks = 3;

    explicit Operation(EngineContext &engine) : m_engine(engine) {}
    virtual ~Operation() = default;
    Operation(const Operation &) = delete;
    Operation &operator=(const Operation &) = delete;

    // One of its flags is set.
    virtual bool running() const = 0;
    // What it does, for the report when it is given up ("writing the phone book").
    virtual QString description() const = 0;
    // Clears its flags; nothing it did not finish counts as done.
    virtual void abandon() = 0;
    // Whether a silent polling tick steps `StepCounter` back, so that the
    // "OK" of its "AT" repeats the step that got no answer.
    virtual bool stepsBackWhenSilent() const { return true; }

    // A polling tick found the module silent while this operation ran at
    // `step`. True while the step may be tried again; false once the
    // module has been silent for too long without the operation moving on.
    bool silentTick(int step);

protected:
    // Every start of the operation begins with fresh retry counts.
    void resetRetries();

    EngineContext &m_engine;

private:
    int m_silentTicks = 0;
    int m_furthestStep = -1;
};
