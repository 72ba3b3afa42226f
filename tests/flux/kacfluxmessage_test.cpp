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
        EXPECT_EQ(popped.GetGroup(), id - id % 10000);
    }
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
    for (KaCMessage m = Queue.Pop(); m.GetId() != FLUX_EMPTY; m = Queue.Pop())
    {
        ++drained;
        if (m.GetId() == KEYBOARD_UP_ENTER)
            Queue.Push(KaCMessage(MANAGER_LOAD_LOAD));
    }
    EXPECT_EQ(drained, 2);
}
