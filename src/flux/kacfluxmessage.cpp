/*
 * Keeps messages in a deque and puts the handled message's chain in front of each pushed message's
 * load chain. It counts pushes, pops and drains so callers can tell how far the queue has been
 * consumed.
 */
#include "flux/kacfluxmessage.h"

#include <utility>

#include "common/kaccallstack.h"

KaCFluxMessage::KaCFluxMessage()
KA_GUARD_BEGIN
KA_GUARD_END("KaCFluxMessage::KaCFluxMessage(void)")

KaCFluxMessage::~KaCFluxMessage()
{
    KA_DESTRUCTOR_GUARD_BEGIN
    Messages.clear();
    KA_DESTRUCTOR_GUARD_END("KaCFluxMessage::~KaCFluxMessage(void)")
}

void KaCFluxMessage::Push(KaCMessage Message)
{
    KA_GUARD_BEGIN
    if (!Handling.Empty())
        Message.SetChain(Handling.Then(Message.GetChain()));
    Messages.push_back(std::move(Message));
    ++Pushed;
    KA_GUARD_END("void KaCFluxMessage::Push(KaCMessage Message)")
}

void KaCFluxMessage::Push(KaCMessage Message, const KaCLoadChain &Chain)
{
    Message.SetChain(Chain);
    Push(std::move(Message));
}

KaCMessage KaCFluxMessage::Pop()
{
    KA_GUARD_BEGIN
    if (Messages.empty())
    {
        ++Drains;
        // An empty queue answers a fresh FLUX_EMPTY message and counts a drain without changing
        // Popped.
        return KaCMessage(FLUX_EMPTY, MESSAGE_ORIGIN_FLUX_EMPTY);
    }
    KaCMessage front(std::move(Messages.front()));
    Messages.pop_front();
    ++Popped;
    // A FLUX_EMPTY that was pushed also ends a drain, after it has been counted as a pop.
    if (front.GetId() == FLUX_EMPTY)
        ++Drains;
    return front;
    KA_GUARD_END("KaCMessage KaCFluxMessage::Pop(void)")
}

int KaCFluxMessage::GetSize() const
{
    KA_GUARD_BEGIN
    return static_cast<int>(Messages.size());
    KA_GUARD_END("int KaCFluxMessage::GetSize(void)")
}
