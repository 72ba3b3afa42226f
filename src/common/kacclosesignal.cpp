/*
 * SIGTERM and SIGINT share one handler that only raises a flag, which KaTakeCloseRequest reads and
 * then clears.
 */
#include "common/kacclosesignal.h"

#include <initializer_list>

#include <signal.h>

namespace
{
volatile sig_atomic_t CloseRequested = 0;

void RequestClose(int)
{
    CloseRequested = 1;
}
}

void KaCatchCloseSignals(void)
{
    for (const int signalNumber : {SIGTERM, SIGINT})
    {
        struct sigaction close = {};
        close.sa_handler = RequestClose;
        sigemptyset(&close.sa_mask);
        // Reads and writes under way go on rather than fail with EINTR.
        close.sa_flags = SA_RESTART;
        sigaction(signalNumber, &close, nullptr);
    }
}

bool KaTakeCloseRequest(void)
{
    if (!CloseRequested)
        return false;
    // Several signals that come before one take still count as a single request.
    CloseRequested = 0;
    return true;
}
