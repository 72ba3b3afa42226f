// The engine's message queue: first in, first out, holding copies. Everyone pushes;
// the kernel's frame loop pops until the queue answers FLUX_EMPTY.
#ifndef KACFLUXMESSAGE_H
#define KACFLUXMESSAGE_H

#include <deque>

#include "common/kacmessage.h"
#include "flux/kacflux.h"

class KaCFluxMessage : public KaCFlux
{
public:
    KaCFluxMessage();
    ~KaCFluxMessage();

    void Push(KaCMessage Message);
    // An empty queue is not an error: it answers FLUX_EMPTY (origin 1900) every time.
    KaCMessage Pop();
    int GetSize() const;

private:
    std::deque<KaCMessage> Messages;
};

#endif
