/*
 * Tests KaCSharedData, a record of shared state. It holds a pointer to itself, camera and
 * screen-writing pointers that start unset, input and render records, a log stream and two message
 * queues. CreateSingleton builds one instance, and a second call prints an error and returns that
 * same instance. Once the instance is deleted, the next call builds a fresh one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/kacshareddata.h"
#include "support/tempdir.h"

TEST(KaCSharedData, ConstructionLeavesTheOwnersValuesUnsetAndTheStreamsEmpty)
{
    const std::unique_ptr<KaCSharedData> shared(new KaCSharedData());
    // Self points at the object itself, and the render record's unset mode reads as -1.
    EXPECT_EQ(shared->Self, shared.get());
    EXPECT_EQ(shared->CameraPosition, nullptr);
    EXPECT_EQ(shared->ViewVector, nullptr);
    EXPECT_EQ(shared->FacesDrawn, 0);
    EXPECT_EQ(shared->WriteOnScreen, nullptr);
    EXPECT_EQ(shared->WriteDirectOnScreen, nullptr);
    EXPECT_EQ(shared->InputInfo.GetMouseState(), nullptr);
    EXPECT_EQ(shared->InputInfo.GetJoystickState(), nullptr);
    EXPECT_EQ(shared->RenderInfo.GetRenderMode(), -1);
    EXPECT_FALSE(shared->Log.is_open());
    EXPECT_EQ(shared->FluxMessage.GetSize(), 0);
    EXPECT_EQ(shared->FluxConsol.GetSize(), 0);
}

TEST(KaCSharedData, CreateSingletonTwiceReturnsTheSameObjectAndSaysSo)
{
    testing::internal::CaptureStdout();
    KaCSharedData *first = KaCSharedData::CreateSingleton();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    testing::internal::CaptureStdout();
    KaCSharedData *second = KaCSharedData::CreateSingleton();
    // A repeat call reports on standard output instead of failing, and hands back the existing
    // instance.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error singleton already created\n");
    EXPECT_EQ(second, first);

    // Destroying it lets a later call build a new one.
    delete first;
    // The instance was deleted, so its registration is gone and this call builds a new one without
    // printing anything.
    testing::internal::CaptureStdout();
    KaCSharedData *third = KaCSharedData::CreateSingleton();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Self, third);
    delete third;
}

TEST(KaCSharedData, TheOpenedLogEmptiesKernelLogAndWritesLinesAtOnce)
{
    TempDir dir;
    dir.Write("Kernel.log", "previous run\n");
    KaCSharedData shared;
    // Opening for writing truncates the file, dropping the earlier run's line, and std::endl
    // flushes so the text is on disk while the stream is still open.
    shared.Log.open("Kernel.log");
    shared.Log << "KaCManagerId" << "::INIT SUCESS" << std::endl;
    EXPECT_EQ(dir.Read("Kernel.log"), "KaCManagerId::INIT SUCESS\n");
}
