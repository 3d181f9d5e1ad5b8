#include "engine/Clock.h"

#include <chrono>
#include <thread>

void SleepingClock::wait(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
