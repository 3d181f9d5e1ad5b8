#include "engine/Clock.h"

#include <chrono>
#include <thread>

#include <sys/prctl.h>

namespace {

// By default the kernel may wake a sleeping thread up to 50 µs late, to
// gather wake-ups; every fixed wait of the protocol would add that to the
// step. A microsecond leaves only the scheduler's own lateness.
void tightenTimerSlack()
{
    thread_local bool tightened = false;
    if (tightened)
        return;
    prctl(PR_SET_TIMERSLACK, 1000UL);
    tightened = true;
}

} // namespace

void SleepingClock::wait(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    tightenTimerSlack();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
