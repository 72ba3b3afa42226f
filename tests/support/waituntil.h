// The one way a test waits for another process or an X server: it polls for the state it
// checks, up to one generous deadline, and judges only then. A busy machine makes the
// other side slow; a wait that is met ends at once, so the deadline costs nothing.
#ifndef TESTS_SUPPORT_WAITUNTIL_H
#define TESTS_SUPPORT_WAITUNTIL_H

#include <chrono>
#include <functional>
#include <thread>

// How long a test waits for any one state before it gives up.
constexpr int WaitSeconds = 300;

// How long an engine run may last before it is killed: well past the waits in it. Runs end
// by their own quit; on a machine busy enough, start-up alone takes minutes.
constexpr int RunLimitSeconds = 900;

// Asks Done until it holds, Pause apart, for at most Seconds; answers Done's last word.
inline bool WaitUntil(const std::function<bool()> &Done, int Seconds = WaitSeconds,
                      std::chrono::microseconds Pause = std::chrono::milliseconds(20))
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
    for (;;)
    {
        if (Done())
            return true;
        if (std::chrono::steady_clock::now() >= Deadline)
            return false;
        std::this_thread::sleep_for(Pause);
    }
}

#endif
