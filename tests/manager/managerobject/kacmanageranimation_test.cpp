// The animation manager: its start-up and shut-down lines, the single instance, loading
// through its message and through the load manager, every animation stepped once a
// frame, the reloads and the messages that change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "manager/kacmanagerload.h"
#include "manager/managerobject/kacmanageranimation.h"
#include "object/object3d/kacscenefixture.h"

// This fixture has the same shape as the action-area one: a fresh animation manager, initialised
// and put in its slot for each test, with the previous slot value restored in TearDown.
class KaCManagerAnimationTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Animations.reset(KaCManagerAnimation::CreateSingleton());
        Animations->Init();
        Saved = ManagerTable[MANAGER_ANIMATION];
        ManagerTable[MANAGER_ANIMATION] = Animations.get();
    }

    void TearDown() override
    {
        ManagerTable[MANAGER_ANIMATION] = Saved;
        Animations.reset();
        SceneFixture::TearDown();
    }

    void Send(int Id, const std::vector<std::string> &Parameters = {})
    {
        KaCMessage Message(Id);
        for (const std::string &Parameter : Parameters)
            Message.AddParameter(Parameter);
        Animations->InputMessage(&Message);
    }

    // First is used wherever a test has loaded a single animation or only checks the first one in
    // the registry.
    KaCAnimation *First() { return Animations->GetFirstObject(); }

    std::unique_ptr<KaCManagerAnimation> Animations;

private:
    KaCManager *Saved = nullptr;
};

TEST_F(KaCManagerAnimationTest, StartUpShutDownAndTheSingleInstance)
{
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerAnimation::INIT SUCESS"});
    EXPECT_TRUE(LogHas("KaCManagerAnimation::INIT SUCESS"));
    EXPECT_EQ(Animations->GetPriority(), 2);
    EXPECT_TRUE(Animations->HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Animations->HasGroup(GROUP_MANAGER_ANIMATION));
    EXPECT_THROW(KaCManagerAnimation::CreateSingleton(), KaCExpSingletonCreation);
    EXPECT_FALSE(LogHas("KaCManagerAnimation::ShutDown"));
    Send(KERNEL_QUIT);
    EXPECT_TRUE(LogHas("KaCManagerAnimation::ShutDown"));
}

TEST_F(KaCManagerAnimationTest, LoadsByMessageAndThroughTheLoadManager)
{
    WriteAnimation("path.anim", "1", {Straight(0, 0.25f)});
    Send(MANAGER_ANIMATION_LOAD, {"path.anim"});
    ASSERT_EQ(Animations->GetNumberObject(), 1u);
    EXPECT_EQ(First()->GetName(), "PATH");

    KaCManagerLoad Loader;
    // LoadFile returns -1 even though the load succeeds, so the object count is what shows the
    // second load happened.
    EXPECT_EQ(Loader.LoadFile("path.anim"), -1) << "the animation manager gives no id";
    EXPECT_EQ(Animations->GetNumberObject(), 2u) << "the same file loaded twice is two animations";

    EXPECT_THROW(Send(MANAGER_ANIMATION_LOAD, {"missing.anim"}), KaCExpFileNotFound);
    EXPECT_THROW(Send(MANAGER_ANIMATION_LOAD), std::out_of_range) << "the file name is parameter 0";
    // A missing file through the load manager gives -1, whereas the same file through the
    // manager's own message throws KaCExpFileNotFound.
    EXPECT_EQ(Loader.LoadFile("missing.anim"), -1);
    EXPECT_EQ(Animations->GetNumberObject(), 2u);
}

// Every animation drives the same first camera: the last one stepped wins the frame.
TEST_F(KaCManagerAnimationTest, ProceedStepsEveryAnimationInRegistryOrder)
{
    WriteAnimation("near.anim", "1", {Straight(0, 0.25f)});
    WriteAnimation("far.anim", "1", {Straight(1000, 0.5f)});
    Animations->Load("near.anim");
    Animations->Load("far.anim");
    // near.anim is stepped first and far.anim second. Both write the first camera, so after each
    // Proceed the camera holds far.anim's value.
    Animations->Proceed();
    EXPECT_EQ(CameraAt().x, 1000.0f);
    Animations->Proceed();
    EXPECT_EQ(CameraAt().x, 1300.0f) << "far.anim at t = 1";
    for (const auto &Entry : *Animations->GetObjectMap())
        EXPECT_GT(Entry.second->GetCurveParameter(), 0.0f) << Entry.second->GetName();
}

TEST_F(KaCManagerAnimationTest, ReloadsStartOverAndResetsAndListsChangeNothing)
{
    WriteAnimation("path.anim", "2", {Straight(0, 0.25f), Straight(1000, 0.25f)});
    Animations->Load("path.anim");
    // Six steps of a 0.25-step segment carry the animation into segment 1. The resets below are
    // then checked against a non-zero state.
    for (int i = 0; i < 6; ++i)
        Animations->Proceed();
    ConsoleLines();
    // Neither reset moves the animation back, and LIST writes nothing to the console, as the empty
    // check after the loop shows.
    for (int Id : {KERNEL_RESET, MANAGER_ANIMATION_RESET, MANAGER_ANIMATION_LIST})
    {
        Send(Id);
        EXPECT_EQ(Animations->GetNumberObject(), 1u) << Id;
        EXPECT_EQ(First()->GetCurrentSegment(), 1) << Id;
    }
    EXPECT_TRUE(ConsoleLines().empty());

    for (int Id : {KERNEL_RELOAD, MANAGER_ANIMATION_RELOAD})
    {
        // A step before each reload gives the reload progress to undo. This matters even on the
        // second pass, after the first reload has already gone back to segment 0.
        Animations->Proceed();
        Send(Id);
        EXPECT_EQ(First()->GetCurrentSegment(), 0) << Id;
        EXPECT_EQ(First()->GetCurveParameter(), 0.0f) << Id;
        EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerAnimation reloaded"}) << Id;
    }
}
