// One frame's drain as the kernel runs it, for tests that stand in for the kernel: pops
// until the queue answers FLUX_EMPTY and hands each message to Handle with its chain as
// the one being handled, so that what Handle pushes or loads descends from it.
#ifndef TESTS_SUPPORT_FRAMEDRAIN_H
#define TESTS_SUPPORT_FRAMEDRAIN_H

#include <functional>

#include "common/kacmessage.h"
#include "common/kacshareddata.h"

// The count of messages handled, or -1 when more than Bound came: a drain that would not end.
inline int DrainFrame(const std::function<void(KaCMessage &)> &Handle, int Bound = 10000)
{
    KaCFluxMessage &Queue = SharedData->FluxMessage;
    for (int Handled = 0; Handled <= Bound; ++Handled)
    {
        KaCMessage Message = Queue.Pop();
        if (Message.GetId() == FLUX_EMPTY)
            return Handled;
        Queue.SetHandlingChain(Message.GetChain());
        Handle(Message);
        Queue.SetHandlingChain(KaCLoadChain());
    }
    return -1;
}

#endif
