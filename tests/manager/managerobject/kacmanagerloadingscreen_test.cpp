// The loading-screen manager: start-up and shut-down, loading with and without becoming
// current, the frame messages for one and three frames (stepping past an end ends the
// display), the messages with no current screen, the silent listing, and the draw step.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "manager/kacmanagerload.h"
#include "manager/managerobject/kacmanagerloadingscreen.h"
#include "object/object2d/kacoverlayfixture.h"

namespace
{
TaggedLines Screen(const std::string &Name, const std::vector<std::string> &Frames)
{
    // Number Frame always equals the number of Frame lines written, which is zero for an empty
    // list.
    TaggedLines Lines = {
        {"Object name", Name}, {"Object type", "202"}, {"Number Frame", std::to_string(Frames.size())}};
    for (const std::string &Frame : Frames)
        Lines.push_back({"Frame", Frame});
    return Lines;
}
}

class KaCManagerLoadingScreenTest : public OverlayFixture
{
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        // The files are written before Init; "none" has no frames.
        WriteContent("LoadingScreen/three.lscr", Screen("three", {"stone", "wall", "normal"}));
        WriteContent("LoadingScreen/one.lscr", Screen("one", {"stone"}));
        WriteContent("LoadingScreen/none.lscr", Screen("none", {}));
        Screens = KaCManagerLoadingScreen::CreateSingleton();
        ManagerTable[MANAGER_LOADING_SCREEN] = Screens;
        Screens->Init();
    }

    void TearDown() override
    {
        ManagerTable[MANAGER_LOADING_SCREEN] = nullptr;
        delete Screens;
        OverlayFixture::TearDown();
    }

    void Send(int Id, const std::vector<std::string> &Parameters = {})
    {
        KaCMessage Message(Id);
        for (const std::string &Parameter : Parameters)
            Message.AddParameter(Parameter);
        Screens->InputMessage(&Message);
    }

    int CurrentFrame()
    {
        KaCLoadingScreen *Current = Screens->GetCurrentObject();
        // -1 stands for no current screen, which is how these tests see a display that has ended.
        return Current != nullptr ? Current->GetCurrentFrame() : -1;
    }

    KaCManagerLoadingScreen *Screens = nullptr;
};

TEST_F(KaCManagerLoadingScreenTest, StartUpShutDownAndTheSingleInstance)
{
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerLoadingScreen::INIT SUCESS"});
    EXPECT_EQ(Screens->GetPriority(), 2);
    EXPECT_TRUE(Screens->HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Screens->HasGroup(GROUP_MANAGER_LOADINGSCREEN));
    EXPECT_THROW(KaCManagerLoadingScreen::CreateSingleton(), KaCExpSingletonCreation);
    // With no screen loaded, the listing writes nothing to the console.
    Send(MANAGER_LOADINGSCREEN_LIST);
    EXPECT_TRUE(ConsoleLines().empty());
    Send(KERNEL_QUIT);
    EXPECT_TRUE(LogHas("KaCManagerLoadingScreen::ShutDown"));
}

// Each case loads its screen through the load manager (current at once), sends the
// messages and reads the frame, -1 once none is current.
TEST_F(KaCManagerLoadingScreenTest, TheFrameMessages)
{
    struct Case
    {
        const char *File;
        std::vector<int> Sent;
        int Frame;
    };
    // With three frames, next twice gives 2, and a third next steps past frame 2 and ends the
    // display (-1); last then previous gives 2 - 1 = 1; previous from frame 0 ends it too. With
    // one frame, next already ends it while last stays on 0.
    const Case Cases[] = {
        {"three.lscr", {MANAGER_LOADINGSCREEN_NEXT_FRAME}, 1},
        {"three.lscr", {MANAGER_LOADINGSCREEN_NEXT_FRAME, MANAGER_LOADINGSCREEN_NEXT_FRAME}, 2},
        {"three.lscr", std::vector<int>(3, MANAGER_LOADINGSCREEN_NEXT_FRAME), -1},
        {"three.lscr", {MANAGER_LOADINGSCREEN_LAST_FRAME, MANAGER_LOADINGSCREEN_PREVIOUS_FRAME}, 1},
        {"three.lscr", {MANAGER_LOADINGSCREEN_LAST_FRAME, MANAGER_LOADINGSCREEN_FIRST_FRAME}, 0},
        {"three.lscr", {MANAGER_LOADINGSCREEN_PREVIOUS_FRAME}, -1},
        {"one.lscr", {MANAGER_LOADINGSCREEN_NEXT_FRAME}, -1},
        {"one.lscr", {MANAGER_LOADINGSCREEN_LAST_FRAME}, 0},
        // With none current the messages do nothing.
        {"one.lscr", {MANAGER_LOADINGSCREEN_NEXT_FRAME, MANAGER_LOADINGSCREEN_LAST_FRAME,
                      MANAGER_LOADINGSCREEN_FIRST_FRAME, MANAGER_LOADINGSCREEN_PREVIOUS_FRAME},
         -1},
    };
    KaCManagerLoad Loader;
    ManagerTable[MANAGER_LOAD] = &Loader;
    // Each case loads a fresh copy through the loader, which makes it current even after an
    // earlier case ended the display.
    for (size_t i = 0; i < sizeof(Cases) / sizeof(Cases[0]); ++i)
    {
        const Kalvadan::KaId Id = Loader.LoadFile(Cases[i].File);
        ASSERT_NE(Id, -1) << i;
        EXPECT_EQ(Screens->GetCurrentObject(), Screens->GetObject(Id)) << i;
        for (int Message : Cases[i].Sent)
            Send(Message);
        EXPECT_EQ(CurrentFrame(), Cases[i].Frame) << "case " << i;
        // A screen that stopped being current stays registered.
        EXPECT_NE(Screens->GetObject(Id), nullptr) << i;
    }
    ManagerTable[MANAGER_LOAD] = nullptr;
}

TEST_F(KaCManagerLoadingScreenTest, LoadedByMessageItIsNotDrawnMadeCurrentItIs)
{
    // Loaded by message, the screen is registered but not current, so nothing is drawn.
    Send(MANAGER_LOADINGSCREEN_LOAD, {"three"});
    EXPECT_EQ(Screens->GetNumberObject(), 1u);
    EXPECT_EQ(Screens->GetCurrentObject(), nullptr);
    EXPECT_TRUE(Capture([&] { Screens->Draw(); }).empty());
    // The failed load leaves the count at 1.
    EXPECT_THROW(Send(MANAGER_LOADINGSCREEN_LOAD, {"absent"}), KaCExpFileNotFound);
    EXPECT_EQ(Screens->GetNumberObject(), 1u);
    Screens->LoadAndSetCurrent("three");
    // Once made current, the first frame draws as one quad.
    EXPECT_EQ(Capture([&] { Screens->Draw(); }).size(), PolygonsPerQuad());
    // Either reset drops the current screen, after which Draw emits nothing.
    for (int Reset : {MANAGER_LOADINGSCREEN_RESET, KERNEL_RESET})
    {
        Screens->LoadAndSetCurrent("three");
        Send(Reset);
        EXPECT_EQ(Screens->GetCurrentObject(), nullptr) << Reset;
        EXPECT_TRUE(Capture([&] { Screens->Draw(); }).empty()) << Reset;
    }
}

TEST_F(KaCManagerLoadingScreenTest, AScreenWithoutFramesDrawsNothingAndPushesNothing)
{
    Screens->LoadAndSetCurrent("none");
    const GLint Projection = MatrixDepth(GL_PROJECTION_STACK_DEPTH);
    const GLint Modelview = MatrixDepth(GL_MODELVIEW_STACK_DEPTH);
    EXPECT_TRUE(Capture([&] { Screens->Draw(); }).empty());
    // LAST_FRAME on a screen with no frames must still leave Draw working, with both stacks
    // balanced and no message pushed.
    Send(MANAGER_LOADINGSCREEN_LAST_FRAME);
    EXPECT_NO_THROW(Screens->Draw());
    EXPECT_EQ(MatrixDepth(GL_PROJECTION_STACK_DEPTH), Projection);
    EXPECT_EQ(MatrixDepth(GL_MODELVIEW_STACK_DEPTH), Modelview);
    EXPECT_TRUE(Messages().empty());
}
