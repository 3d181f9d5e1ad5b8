#pragma once

// The engine's fixed waits pace the protocol toward the module. They block
// the window's thread on purpose: no other handler runs in between, while
// the serial driver keeps buffering what arrives.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual void wait(int milliseconds) = 0;
};

class SleepingClock : public Clock
{
public:
    void wait(int milliseconds) override;
};
