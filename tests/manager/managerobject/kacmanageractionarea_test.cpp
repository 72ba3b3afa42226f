// The action-area manager: its start-up and shut-down lines, the single instance, loading
// through its message and through the load manager, every area tested once a frame, the
// list, reloads that send no second enter message, and areas whose messages would load
// their own file again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "manager/kacmanagerload.h"
#include "manager/managerobject/kacmanageractionarea.h"
#include "object/object3d/kacscenefixture.h"
#include "support/framedrain.h"

using Kalvadan::KaId;

// Each test gets a fresh action-area manager on top of the scene fixture. SetUp installs the
// manager in the action-area slot, so the load manager and messages reach it. It also points the
// shared camera position at Where, so Draw tests the areas against whatever position the test puts
// there.
class KaCManagerActionAreaTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Areas.reset(KaCManagerActionArea::CreateSingleton());
        // Init runs in SetUp, so the start-up test finds the INIT line already on the console.
        Areas->Init();
        // The slot's previous occupant is kept so TearDown can put it back.
        Saved = ManagerTable[MANAGER_ACTION_AREA];
        ManagerTable[MANAGER_ACTION_AREA] = Areas.get();
        SharedData->CameraPosition = &Where;
    }

    void TearDown() override
    {
        // The slot is restored before the manager is destroyed, so the table never holds a pointer
        // to a freed manager.
        ManagerTable[MANAGER_ACTION_AREA] = Saved;
        Areas.reset();
        SceneFixture::TearDown();
    }

    // Parameters are added in order. For MANAGER_ACTIONAREA_LOAD, parameter 0 is the file name,
    // and sending none throws std::out_of_range.
    void Send(int Id, const std::vector<std::string> &Parameters = {})
    {
        KaCMessage Message(Id);
        for (const std::string &Parameter : Parameters)
            Message.AddParameter(Parameter);
        Areas->InputMessage(&Message);
    }

    // Areas around x = 0 and x = 100, size 10, entering with their own grid message.
    void WriteTwoAreas() const
    {
        // Of the three messages, the first is the one pushed on entering. The frames test shows
        // this: leaving west for east pushes only east's message.
        WriteArea("west.AcAr", KaCVec3D(0, 0, 0), "10", Message("MANAGER_OUTPUT_TURN_ON_GRID"), Message("NO_MESSAGE"),
                  Message("NO_MESSAGE"), "WEST");
        WriteArea("east.AcAr", KaCVec3D(100, 0, 0), "10", Message("MANAGER_OUTPUT_TURN_OFF_GRID"),
                  Message("NO_MESSAGE"), Message("NO_MESSAGE"), "EAST");
    }

    std::unique_ptr<KaCManagerActionArea> Areas;
    KaCVec3D Where;

private:
    KaCManager *Saved = nullptr;
};

TEST_F(KaCManagerActionAreaTest, StartUpShutDownAndTheSingleInstance)
{
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerActionArea::INIT SUCESS"});
    EXPECT_FALSE(LogHas("KaCManagerActionArea::INIT SUCESS")) << "the console only";
    EXPECT_EQ(Areas->GetPriority(), 2);
    EXPECT_TRUE(Areas->HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Areas->HasGroup(GROUP_MANAGER_ACTIONAREA));
    EXPECT_THROW(KaCManagerActionArea::CreateSingleton(), KaCExpSingletonCreation);
    Send(KERNEL_QUIT);
    EXPECT_TRUE(LogHas("KaCManagerActionArea::ShutDown"));
}

TEST_F(KaCManagerActionAreaTest, LoadsByMessageAndThroughTheLoadManagerAndListsTheAreas)
{
    WriteTwoAreas();
    // A bare name with no extension loads the same file as "west.AcAr".
    const KaId West = Areas->Load("west");
    EXPECT_NE(West, -1);
    EXPECT_EQ(Areas->GetObject(West)->GetName(), "WEST");
    // A local load manager is enough here: LoadFile hands an .AcAr file to the action-area manager
    // and returns the id it gets.
    KaCManagerLoad Loader;
    const KaId East = Loader.LoadFile("east.AcAr");
    ASSERT_NE(East, -1) << "the load manager gives the new area's id";
    EXPECT_EQ(Areas->GetObject(East)->GetName(), "EAST");
    Send(MANAGER_ACTIONAREA_LOAD, {"west.AcAr"});
    EXPECT_EQ(Areas->GetNumberObject(), 3u) << "a second load of a file is a second area";
    EXPECT_THROW(Send(MANAGER_ACTIONAREA_LOAD, {"nowhere.AcAr"}), KaCExpFileNotFound);
    // The failed load adds no area, so the count below stays at 3.
    EXPECT_THROW(Send(MANAGER_ACTIONAREA_LOAD), std::out_of_range);
    EXPECT_EQ(Areas->GetNumberObject(), 3u);

    ConsoleLines();
    Send(MANAGER_ACTIONAREA_LIST);
    const std::vector<std::string> Listed = ConsoleLines();
    // There are three lines, one per area, in load order. Only the first two are checked, and the
    // third is the second WEST.
    ASSERT_EQ(Listed.size(), 3u);
    EXPECT_EQ(Listed[0], "Action Area name:WEST Object ID:" + std::to_string(West));
    EXPECT_EQ(Listed[1], "Action Area name:EAST Object ID:" + std::to_string(East));
}

TEST_F(KaCManagerActionAreaTest, DrawTestsEveryAreaEachFrameAndResetsForgetNothing)
{
    WriteTwoAreas();
    Areas->Load("west.AcAr");
    Areas->Load("east.AcAr");
    struct Frame
    {
        KaCVec3D Camera;
        std::vector<int> Pushed;
    };
    // West covers the camera at x = 0 and x = 5. Only the first frame inside pushes its message,
    // so frame two pushes nothing. Moving to x = 100 enters east, and the return to 0 enters west
    // again.
    const Frame Frames[] = {
        {KaCVec3D(0, 0, 0), {MANAGER_OUTPUT_TURN_ON_GRID}},
        {KaCVec3D(5, 0, 0), {}},
        {KaCVec3D(100, 0, 0), {MANAGER_OUTPUT_TURN_OFF_GRID}},
        {KaCVec3D(0, 0, 0), {MANAGER_OUTPUT_TURN_ON_GRID}},
    };
    for (const Frame &f : Frames)
    {
        Where = f.Camera;
        Areas->Draw();
        EXPECT_EQ(MessageIds(), f.Pushed) << f.Camera.ToString();
        // Neither reset removes an area or makes one forget that the camera is already inside, so
        // the next frame's messages depend only on the new position.
        Send(KERNEL_RESET);
        Send(MANAGER_ACTIONAREA_RESET);
        EXPECT_EQ(Areas->GetNumberObject(), 2u);
    }
}

TEST_F(KaCManagerActionAreaTest, AReloadWhileInsideSendsNoSecondEnter)
{
    WriteTwoAreas();
    Areas->Load("west.AcAr");
    Areas->Draw();
    EXPECT_EQ(MessageIds(), std::vector<int>{MANAGER_OUTPUT_TURN_ON_GRID});
    ConsoleLines();
    // Both reload messages keep the area's inside state. The Draw after each reload therefore
    // pushes no second TURN_ON_GRID while the camera has not moved.
    for (int Id : {KERNEL_RELOAD, MANAGER_ACTIONAREA_RELOAD})
    {
        Send(Id);
        EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerActionArea reloaded"}) << Id;
        Areas->Draw();
        EXPECT_TRUE(MessageIds().empty()) << Id;
    }
}

// An area whose message loads its own file again, through the load manager or through
// its manager's message, directly or by way of another area, would double every frame:
// that load is refused and named once, and only the areas loaded otherwise stay.
TEST_F(KaCManagerActionAreaTest, AnAreaNeverLoadsItsOwnFileThroughItsMessages)
{
    const KaCVec3D Here(0, 0, 0);
    const std::string None = Message("NO_MESSAGE");
    WriteArea("self.AcAr", Here, "10", None, Message("MANAGER_LOAD_LOAD", {"self.AcAr"}), None);
    WriteArea("own.AcAr", Here, "10", None, Message("MANAGER_ACTIONAREA_LOAD", {"own"}), None);
    WriteArea("one.AcAr", Here, "10", Message("MANAGER_LOAD_LOAD", {"two.AcAr"}), None, None);
    WriteArea("two.AcAr", Here, "10", None, Message("MANAGER_ACTIONAREA_LOAD", {"one.AcAr"}), None);
    struct Case
    {
        const char *Start;
        size_t Areas;
        const char *Refused;
    };
    // "one" and "two" load each other, so both stay as areas. The refusal names the file that
    // started the loop, which is one.AcAr.
    const Case Cases[] = {{"self.AcAr", 1, "self.AcAr"}, {"own.AcAr", 1, "own.AcAr"}, {"one.AcAr", 2, "one.AcAr"}};
    KaCManagerLoad Loader;
    // The load manager goes in the table so that MANAGER_LOAD_LOAD messages pushed by the areas
    // can be routed to it. It is cleared again at the end because Loader is a local.
    ManagerTable[MANAGER_LOAD] = &Loader;
    for (const Case &c : Cases)
    {
        SCOPED_TRACE(c.Start);
        // The old manager is destroyed first because a second CreateSingleton would throw while it
        // still exists.
        Areas.reset();
        Areas.reset(KaCManagerActionArea::CreateSingleton());
        Areas->Init();
        ManagerTable[MANAGER_ACTION_AREA] = Areas.get();
        ASSERT_NE(Loader.LoadFile(c.Start), -1);
        // Six frames give a self-loading area several chances to load again. The expected counts
        // show the loop stopped.
        for (int Frame = 0; Frame < 6; ++Frame)
        {
            Areas->Draw();
            // Each drained message goes to both managers, so both MANAGER_LOAD_LOAD and
            // MANAGER_ACTIONAREA_LOAD reach their handlers in the same frame.
            EXPECT_NE(DrainFrame([&](KaCMessage &Handled) {
                          Loader.InputMessage(&Handled);
                          Areas->InputMessage(&Handled);
                      }),
                      -1);
        }
        EXPECT_EQ(Areas->GetNumberObject(), c.Areas);
        // The refused path is the file name under ../Data/Base/ActionArea/. It must appear exactly
        // once over all six frames.
        EXPECT_EQ(CountOf(LogLines(), "KaCManagerLoad::File loaded again by its own messages, refused :"
                                      "../Data/Base/ActionArea/" + std::string(c.Refused)),
                  1);
    }
    ManagerTable[MANAGER_LOAD] = nullptr;
}
