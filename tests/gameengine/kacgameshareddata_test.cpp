/*
 * Tests the game's shared data. CreateSingleton builds one object whose Self points at itself,
 * with an empty message queue and its log not yet open; a second call prints an error line and
 * hands back the same object, and once that object is deleted a fresh one can be made. The queue
 * gives messages back in the order pushed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/kacmessage.h"
#include "common/kacmessagevocabulary.h"
#include "gameengine/kacgameshareddata.h"
#include "support/tempdir.h"

TEST(KaCGameSharedData, CreatedOnceThenAnsweredWithTheSameObjectAndALine)
{
    TempDir dir;
    testing::internal::CaptureStdout();
    KaCGameSharedData *first = KaCGameSharedData::CreateSingleton();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Self, first);
    EXPECT_EQ(first->FluxMessage.Pop().GetId(), FLUX_EMPTY);
    EXPECT_FALSE(first->Log.is_open());
    // The directory must still be empty, so creating the object writes no log file into it.
    EXPECT_TRUE(std::filesystem::is_empty(dir.GetPath())) << "the log is left for the game to open";

    testing::internal::CaptureStdout();
    KaCGameSharedData *second = KaCGameSharedData::CreateSingleton();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error singleton already created\n");
    EXPECT_EQ(second, first);

    // Deleting the singleton clears its slot, so the next call builds a new object without the
    // error line.
    delete first;
    testing::internal::CaptureStdout();
    KaCGameSharedData *third = KaCGameSharedData::CreateSingleton();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Self, third);
    delete third;
}

TEST(KaCGameSharedData, TheQueueHandsBackWhatWasPushedInOrder)
{
    KaCGameSharedData shared;
    KaCMessage first, second;
    first.SetId(KERNEL_RESET);
    second.SetId(KERNEL_QUIT);
    shared.FluxMessage.Push(first);
    shared.FluxMessage.Push(second);
    EXPECT_EQ(shared.FluxMessage.Pop().GetId(), KERNEL_RESET);
    EXPECT_EQ(shared.FluxMessage.Pop().GetId(), KERNEL_QUIT);
    // Popping an empty queue gives a message with the FLUX_EMPTY id rather than failing.
    EXPECT_EQ(shared.FluxMessage.Pop().GetId(), FLUX_EMPTY);
}
