// The engine's message queue: first in, first out, holding copies. Everyone pushes;
// the kernel's frame loop pops until the queue answers FLUX_EMPTY.
#ifndef KACFLUXMESSAGE_H
#define KACFLUXMESSAGE_H

#include <cstdint>
#include <deque>

#include "common/kacmessage.h"
#include "flux/kacflux.h"

class KaCFluxMessage : public KaCFlux
{
public:
    KaCFluxMessage();
    ~KaCFluxMessage();

    // The chain of the message being handled goes first on the pushed message's chain:
    // what a message makes happen descends from what sent it.
    void Push(KaCMessage Message);
    // As sent by an object loaded through Chain.
    void Push(KaCMessage Message, const KaCLoadChain &Chain);
    // An empty queue is not an error: it answers FLUX_EMPTY (origin 1900) every time.
    KaCMessage Pop();
    int GetSize() const;

    // Running counts that let a pusher tell where the queue stands: messages pushed and
    // popped so far (the n-th push is popped as the n-th pop), and drains ended. The
    // frame loop pops until it is answered FLUX_EMPTY, from an empty queue or from a
    // pushed one, so each such answer ends one frame's drain.
    uint64_t GetPushCount() const { return Pushed; }
    uint64_t GetPopCount() const { return Popped; }
    uint64_t GetDrainCount() const { return Drains; }

    // The chain of the message the frame loop is handling; empty between messages.
    const KaCLoadChain &GetHandlingChain() const { return Handling; }
    void SetHandlingChain(const KaCLoadChain &Chain) { Handling = Chain; }

private:
    std::deque<KaCMessage> Messages;
    uint64_t Pushed = 0;
    uint64_t Popped = 0;
    uint64_t Drains = 0;
    KaCLoadChain Handling;
};

#endif
