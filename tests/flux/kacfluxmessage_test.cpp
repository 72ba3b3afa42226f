/*
 * Tests the message queue. Push stores a copy, and Pop returns messages in push order. Once the
 * queue is empty, Pop gives a FLUX_EMPTY reply from the empty origin in the common group. The
 * queue counts pushes, pops and drains, where each FLUX_EMPTY answer ends a drain. It also adds
 * the chain set by SetHandlingChain to each pushed message's own chain.
 */
#include <gtest/gtest.h>

#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "flux/kacfluxmessage.h"
#include "support/enginetree.h"

namespace
{
class KaCFluxMessageTest : public ::testing::Test
{
protected:
    void SetUp() override { UseEngineGlobals(); }
    KaCFluxMessage Queue;
};
}

TEST_F(KaCFluxMessageTest, MessagesComeOutInPushOrderThenTheEmptyReply)
{
    const int ids[] = {KERNEL_QUIT, MOUSE_MOTION, MANAGER_LOAD_LOAD};
    for (const int id : ids)
        Queue.Push(KaCMessage(id, MESSAGE_ORIGIN_INPUT));
    EXPECT_EQ(Queue.GetSize(), 3);

    for (const int id : ids)
    {
        const KaCMessage popped = Queue.Pop();
        EXPECT_EQ(popped.GetId(), id);
        EXPECT_EQ(popped.GetOrigin(), MESSAGE_ORIGIN_INPUT);
        // The group is the id with its last four digits cleared: an id of 300001 gives group
        // 300000.
        EXPECT_EQ(popped.GetGroup(), id - id % 10000);
    }
    // An empty queue can be popped again and again; each call gives the same parameterless empty
    // reply, and GetSize stays 0.
    for (int i = 0; i < 2; ++i)
    {
        const KaCMessage empty = Queue.Pop();
        EXPECT_EQ(empty.GetId(), FLUX_EMPTY);
        EXPECT_EQ(empty.GetOrigin(), MESSAGE_ORIGIN_FLUX_EMPTY);
        EXPECT_EQ(empty.GetGroup(), GROUP_COMMON);
        EXPECT_EQ(empty.GetNumberParameter(), 0);
    }
    EXPECT_EQ(Queue.GetSize(), 0);
}

TEST_F(KaCFluxMessageTest, TheQueueKeepsACopyWithGroupAndParameters)
{
    KaCMessage message(MANAGER_LOAD_LOAD, MESSAGE_ORIGIN_CONSOLE);
    message.AddParameter(std::string("ship.ent"));
    message.SetGroup(GROUP_MANAGER_CONSOL);
    Queue.Push(message);

    // Changes made after the push do not reach the queued copy.
    message.SetId(KERNEL_QUIT);
    message.AddParameter(2);

    const KaCMessage popped = Queue.Pop();
    EXPECT_EQ(popped.GetId(), MANAGER_LOAD_LOAD);
    EXPECT_EQ(popped.GetGroup(), GROUP_MANAGER_CONSOL);
    EXPECT_EQ(popped.GetOrigin(), MESSAGE_ORIGIN_CONSOLE);
    ASSERT_EQ(popped.GetNumberParameter(), 1);
    EXPECT_EQ(popped.GetParameterNumberAsString(0), "ship.ent");
}

TEST_F(KaCFluxMessageTest, MessagesPushedWhileDrainingComeOutInTheSameDrain)
{
    Queue.Push(KaCMessage(KEYBOARD_UP_ENTER));
    int drained = 0;
    // The loop drains until FLUX_EMPTY. The message pushed inside it comes out in the same loop,
    // making two.
    for (KaCMessage m = Queue.Pop(); m.GetId() != FLUX_EMPTY; m = Queue.Pop())
    {
        ++drained;
        if (m.GetId() == KEYBOARD_UP_ENTER)
            Queue.Push(KaCMessage(MANAGER_LOAD_LOAD));
    }
    EXPECT_EQ(drained, 2);
}

// Pushes and pops are counted one for one, and each FLUX_EMPTY answer, from an empty
// queue or from a pushed FLUX_EMPTY, ends one drain.
TEST_F(KaCFluxMessageTest, CountsPushesPopsAndEndedDrains)
{
    Queue.Push(KaCMessage(KERNEL_RESET));
    Queue.Push(KaCMessage(FLUX_EMPTY));
    Queue.Push(KaCMessage(KERNEL_RELOAD));
    EXPECT_EQ(Queue.GetPushCount(), 3u);
    EXPECT_EQ(Queue.GetPopCount(), 0u);

    struct Step
    {
        int Id;
        uint64_t Popped;
        uint64_t Drains;
    };
    // Each row is one Pop. Real messages raise the pop count and an empty queue's reply does not,
    // while every FLUX_EMPTY, pushed or made up, raises the drain count. The pushed FLUX_EMPTY is
    // pop 2 and drain 1. The two empty replies leave pops at 3 and bring drains to 2 and 3.
    const Step steps[] = {
        {KERNEL_RESET, 1, 0}, {FLUX_EMPTY, 2, 1}, {KERNEL_RELOAD, 3, 1}, {FLUX_EMPTY, 3, 2}, {FLUX_EMPTY, 3, 3},
    };
    for (const Step &step : steps)
    {
        EXPECT_EQ(Queue.Pop().GetId(), step.Id);
        EXPECT_EQ(Queue.GetPopCount(), step.Popped);
        EXPECT_EQ(Queue.GetDrainCount(), step.Drains);
    }
    EXPECT_EQ(Queue.GetPushCount(), 3u);
}

// What is pushed while a message is handled descends from it: its chain goes first on
// the pushed message's own; between messages a push keeps only its own chain.
TEST_F(KaCFluxMessageTest, APushWhileAMessageIsHandledCarriesItsChain)
{
    const KaCLoadChain Handled = KaCLoadChain().With("/area");
    const KaCLoadChain Own = KaCLoadChain().With("/timer");
    struct Case
    {
        bool Handling;
        bool WithOwn;
        bool HoldsArea;
        bool HoldsTimer;
    };
    // Each row gives whether a chain is being handled at push time and whether the push passes its
    // own chain. It then says which of the two paths the popped message should hold.
    const Case Cases[] = {
        {false, false, false, false},
        {false, true, false, true},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const Case &c : Cases)
    {
        Queue.SetHandlingChain(c.Handling ? Handled : KaCLoadChain());
        if (c.WithOwn)
            Queue.Push(KaCMessage(KERNEL_RESET), Own);
        else
            Queue.Push(KaCMessage(KERNEL_RESET));
        // The handling chain is cleared before Pop, so what the popped message holds was fixed
        // when it was pushed.
        Queue.SetHandlingChain(KaCLoadChain());
        const KaCMessage Pushed = Queue.Pop();
        EXPECT_EQ(Pushed.GetChain().Holds("/area"), c.HoldsArea) << c.Handling << c.WithOwn;
        EXPECT_EQ(Pushed.GetChain().Holds("/timer"), c.HoldsTimer) << c.Handling << c.WithOwn;
        // With neither chain, the message's chain is empty.
        EXPECT_EQ(Pushed.GetChain().Empty(), !c.HoldsArea && !c.HoldsTimer);
    }
}
