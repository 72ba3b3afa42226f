// The window GUI manager: its groups and lines, focus and dragging, minimise, fold,
// close (out of the registry and the id manager, then freed), show and hide, the draw
// order and its failure, and a long run of windows built and closed.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerwindowgui.h"
#include "object/object2d/windowobject/kacwindowfixture.h"
#include "object/object2d/windowobject/window/kacwindowfile.h"
#include "object/object2d/windowobject/window/kacwindowmsgbox.h"
#include "object/object2d/windowobject/window/kacwindowsdk.h"
#include "object/object3d/kacglcontext.h"

using namespace Kalvadan;

namespace
{
// Draws, frees and received messages of every NotingWindow in order; SetUp clears it so each test
// reads only its own events.
std::vector<std::string> Events;

// A plain window at a chosen place that notes its draws and the messages it is given.
class NotingWindow : public KaCWindow
{
public:
    // Init first, then a 100x24 bar and a 100x100 window at (X, Y), so presses inside that square
    // reach this window.
    NotingWindow(const std::string &Label, float X, float Y) : Label(Label)
    {
        Init();
        WindowBar.SetSize(KaCVec2D(100, 24));
        SetWindowSize(KaCVec2D(100, 100));
        SetWindowPosition(KaCVec2D(X, Y));
    }
    // Records the free, so tests see when the manager deletes a window relative to other events.
    ~NotingWindow() override { Events.push_back("freed " + Label); }
    void Draw() override
    {
        Events.push_back("draw " + Label);
        // The draw is recorded before the throw, so the test sees which window failed.
        if (FailDraw)
            throw KaCException("draw failed");
    }
    void InputMessage(KaCMessage *MessagePtr) override
    {
        // Records the label and the raw message id.
        Events.push_back(Label + ":" + std::to_string(MessagePtr->GetId()));
    }
    std::string Label;
    bool FailDraw = false;
};

class WindowGUITest : public WindowFixture
{
protected:
    // The call stack and a fresh id manager, entered in the table after saving the previous entry,
    // are set up before the window manager, which records its windows with that id manager.
    void SetUp() override
    {
        WindowFixture::SetUp();
        KaCCallStack::Start();
        Events.clear();
        Previous = ManagerTable[MANAGER_ID];
        Ids.reset(new KaCManagerId());
        Ids->Init();
        ManagerTable[MANAGER_ID] = Ids.get();
        Manager.reset(new KaCManagerWindowGUI());
        Manager->Init();
    }
    void TearDown() override
    {
        // The window manager is freed first, while the id manager it uses is still in the table;
        // then the previous entry is restored.
        Manager.reset();
        ManagerTable[MANAGER_ID] = Previous;
        Ids.reset();
        WindowFixture::TearDown();
    }

    void Message(int Id, int X, int Y)
    {
        // The mouse is moved first, since the message carries no position and the manager's
        // handling of presses and motion depends on where the mouse is.
        MoveMouse(X, Y);
        KaCMessage Sent(Id);
        Manager->InputMessage(&Sent);
    }
    // Both helpers assume a window has the focus.
    KaCVec2D Place() const { return Manager->FocusedWindow->GetWindowPosition(); }
    KaCVec2D ContentPlace() const { return Manager->FocusedWindow->WindowContent.GetPosition(); }
    NotingWindow *AddNoting(const std::string &Label, float X, float Y)
    {
        // Add gives -1 on failure; on success the manager owns the window, which it frees when the
        // window is closed.
        NotingWindow *Window = new NotingWindow(Label, X, Y);
        EXPECT_NE(Manager->Add(Window), -1);
        return Window;
    }
    std::string Log()
    {
        // The log stream is flushed before the file is read, so its latest lines are on disk.
        SharedData->Log.flush();
        return Folder.Read("Kernel.log");
    }

    KaCManager *Previous = nullptr;
    std::unique_ptr<KaCManagerId> Ids;
    std::unique_ptr<KaCManagerWindowGUI> Manager;
};
}

TEST_F(WindowGUITest, InitGroupsAndKernelMessages)
{
    EXPECT_EQ(Manager->GetPriority(), 2);
    for (const int Group : {GROUP_KERNEL, GROUP_KEYBOARD_DOWN, GROUP_KEYBOARD_UP, GROUP_MOUSE, GROUP_MANAGER_WINDOWGUI})
        EXPECT_TRUE(Manager->HasGroup(Group)) << Group;
    EXPECT_FALSE(Manager->HasGroup(GROUP_JOYSTICK));
    std::vector<std::string> Console;
    // Every console line is drained and only the last is checked, the INIT line.
    while (SharedData->FluxConsol.GetSize() > 0)
        Console.push_back(SharedData->FluxConsol.Pop());
    EXPECT_EQ(Console.back(), "KaCManagerWindowGUI::INIT SUCESS");
    EXPECT_TRUE(Manager->GetShowWindows());
    EXPECT_FALSE(Manager->GetDragging());
    EXPECT_EQ(Manager->FocusedWindow, nullptr);
    // A separate singleton is created and freed beside the fixture's manager; a second create
    // while it lives throws, and once it is freed creation works again.
    std::unique_ptr<KaCManagerWindowGUI> Single(KaCManagerWindowGUI::CreateSingleton());
    EXPECT_THROW(KaCManagerWindowGUI::CreateSingleton(), KaCExpSingletonCreation);
    Single.reset();
    Single.reset(KaCManagerWindowGUI::CreateSingleton());

    Manager->CreateDemoWindow();
    // A demo window is made first, and it is still there after the reset and the reload.
    Message(KERNEL_RESET, 0, 0);
    Message(KERNEL_RELOAD, 0, 0);
    EXPECT_EQ(Manager->GetNumberObject(), 1u) << "windows survive reset and reload";
    // The quit goes on to the focused window; the mouse is over its content.
    Message(KERNEL_QUIT, 250, 400);
    // After the quit, the log from the first KaCManagerWindowGUI mention holds exactly the two
    // shutdown lines.
    const std::string Written = Log();
    EXPECT_EQ(Written.substr(Written.find("KaCManagerWindowGUI")),
              "KaCManagerWindowGUI::ShutDown\nKaCWindowContainer::ShutDown\n");
}

TEST_F(WindowGUITest, DemoWindowIsRegisteredCurrentAndFocused)
{
    Manager->CreateDemoWindow();
    KaCWindow *Demo = Manager->GetCurrentObject();
    ASSERT_NE(Demo, nullptr);
    EXPECT_EQ(Manager->FocusedWindow, Demo);
    // The demo window is registered as Windows1 in the id lookup, its bar has five parts with
    // these materials in this order, and its content sits 25 below the window's top at (200, 300).
    EXPECT_EQ(Demo->GetName(), "Windows1");
    EXPECT_EQ(Manager->GetObjectId("Windows1"), Demo->GetId());
    EXPECT_EQ(Demo->WindowBar.GetObjects().size(), 5u);
    EXPECT_EQ(Demo->WindowContent.GetObjects().size(), 1u);
    EXPECT_EQ(Place().GetX(), 200.0f);
    EXPECT_EQ(Place().GetY(), 300.0f);
    EXPECT_EQ(ContentPlace().GetY(), 325.0f);
    const char *const Materials[] = {"MATERIAL_BUTTCLOSE", "MATERIAL_BUTTMIN", "MATERIAL_BUTTMAX", "MATERIAL_BUTTBAR",
                                     "MATERIAL_BLACK"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Demo->WindowBar.GetObjects()[i]->GetMaterial(), Materials[i]);
}

TEST_F(WindowGUITest, DraggingByTheBar)
{
    Manager->CreateDemoWindow();
    Message(MOUSE_MOTION, 500, 300);
    EXPECT_EQ(Place().GetX(), 200.0f) << "no drag before a press on the bar";
    // The press at (395, 310) lands on the bar, 195 across and 10 down from the window's corner.
    Message(MOUSE_BUTTON_0_DOWN, 395, 310);
    EXPECT_TRUE(Manager->GetDragging());
    // During a drag the window takes the mouse position itself, not shifted by where the bar was
    // pressed, and the content stays 25 below.
    Message(MOUSE_MOTION, 500, 300);
    EXPECT_EQ(Place().GetX(), 500.0f);
    EXPECT_EQ(Place().GetY(), 300.0f);
    EXPECT_EQ(ContentPlace().GetX(), 500.0f);
    EXPECT_EQ(ContentPlace().GetY(), 325.0f);
    Message(MOUSE_BUTTON_0_UP, 500, 300);
    EXPECT_FALSE(Manager->GetDragging());
    // After the release, motion moves nothing.
    Message(MOUSE_MOTION, 600, 100);
    EXPECT_EQ(Place().GetX(), 500.0f);
    // A press on the content focuses nothing new and starts no drag.
    Message(MOUSE_BUTTON_0_DOWN, 600, 400);
    EXPECT_FALSE(Manager->GetDragging());
}

TEST_F(WindowGUITest, MinimiseParksAtTheCornerAndRestores)
{
    Manager->CreateDemoWindow();
    // Minimise parks the window at (0, 0) with its content hidden; the second minimise restores
    // the saved place (1, 467).
    Manager->FocusedWindow->SetWindowPosition(KaCVec2D(1, 467));
    Message(MANAGER_WINDOW_MINIMIZE_WINDOW, 0, 0);
    EXPECT_EQ(Place().GetX(), 0.0f);
    EXPECT_EQ(Place().GetY(), 0.0f);
    EXPECT_FALSE(Manager->FocusedWindow->GetShowContent());
    EXPECT_TRUE(Manager->FocusedWindow->GetMinimized());
    Message(MANAGER_WINDOW_MINIMIZE_WINDOW, 0, 0);
    EXPECT_EQ(Place().GetX(), 1.0f);
    EXPECT_EQ(Place().GetY(), 467.0f);
    EXPECT_TRUE(Manager->FocusedWindow->GetShowContent());
    EXPECT_FALSE(Manager->FocusedWindow->GetMinimized());

    // Dragged while minimised, it goes back to where the last drag step left.
    Message(MANAGER_WINDOW_MINIMIZE_WINDOW, 0, 0);
    // The parked bar is pressed and the window dragged to (100, 100) and then (120, 130), yet the
    // restore lands at (100, 100).
    Message(MOUSE_BUTTON_0_DOWN, 195, 10);
    Message(MOUSE_MOTION, 100, 100);
    Message(MOUSE_MOTION, 120, 130);
    Message(MOUSE_BUTTON_0_UP, 120, 130);
    Message(MANAGER_WINDOW_MINIMIZE_WINDOW, 0, 0);
    EXPECT_EQ(Place().GetX(), 100.0f);
    EXPECT_EQ(Place().GetY(), 100.0f);
}

TEST_F(WindowGUITest, FoldToTheBarTwiceChangesNothing)
{
    Manager->CreateDemoWindow();
    // Folding hides the content without moving the window, and folding again shows it.
    Message(MANAGER_WINDOW_MINMISE_TO_BAR_WINDOW, 0, 0);
    EXPECT_FALSE(Manager->FocusedWindow->GetShowContent());
    EXPECT_EQ(Place().GetX(), 200.0f);
    Message(MANAGER_WINDOW_MINMISE_TO_BAR_WINDOW, 0, 0);
    EXPECT_TRUE(Manager->FocusedWindow->GetShowContent());
}

// The later window in registry order takes the focus and is drawn last.
TEST_F(WindowGUITest, FocusFollowsPressesInRegistryOrder)
{
    // first covers 100 to 200 and second 150 to 250, so (170, 170) lies inside both; apart
    // overlaps neither.
    NotingWindow *First = AddNoting("first", 100, 100);
    NotingWindow *Second = AddNoting("second", 150, 150);
    AddNoting("apart", 600, 100);
    Manager->Draw();
    EXPECT_EQ(Events, (std::vector<std::string>{"draw first", "draw second", "draw apart"}));

    Events.clear();
    // The press over the overlap picks second, the later window in the registry.
    Message(MOUSE_BUTTON_0_DOWN, 170, 170);
    EXPECT_EQ(Manager->FocusedWindow, Second);
    EXPECT_EQ(Manager->GetCurrentObject(), Second);
    EXPECT_FALSE(Manager->GetDragging()) << "a press that focuses starts no drag";
    Message(MOUSE_BUTTON_0_DOWN, 700, 700);
    EXPECT_EQ(Manager->FocusedWindow, Second) << "a press on empty screen keeps the focus";
    Message(MOUSE_BUTTON_0_DOWN, 110, 110);
    EXPECT_EQ(Manager->FocusedWindow, First);
    Events.clear();
    // The focused window is drawn last; the others keep registry order.
    Manager->Draw();
    EXPECT_EQ(Events, (std::vector<std::string>{"draw second", "draw apart", "draw first"}));
    // Every press was forwarded to the window focused by then.
    Events.clear();
    // first now draws on top, and the press over the overlap reaches only first.
    Message(MOUSE_BUTTON_0_DOWN, 170, 170);
    EXPECT_EQ(Events, std::vector<std::string>{"first:130001"}) << "the focused window keeps it";
}

TEST_F(WindowGUITest, HiddenWindowsGetNothingButFocusStillMoves)
{
    NotingWindow *First = AddNoting("first", 100, 100);
    NotingWindow *Second = AddNoting("second", 400, 100);
    // With every window hidden, the draw and the press below produce no events, yet the press
    // still moves the focus to second.
    Message(MOUSE_BUTTON_0_DOWN, 110, 110);
    Message(MANAGER_WINDOW_HIDE_ALL_WINDOW, 0, 0);
    Events.clear();
    Manager->Draw();
    Message(MOUSE_BUTTON_0_DOWN, 410, 110);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(Manager->FocusedWindow, Second);
    Message(MANAGER_WINDOW_TOGGLE_SHOW_ALL_WINDOW, 0, 0);
    EXPECT_TRUE(Manager->GetShowWindows());
    Manager->Draw();
    // The toggle message itself is passed to the focused window, before the two draws.
    EXPECT_EQ(Events, (std::vector<std::string>{"second:450003", "draw first", "draw second"}));
    Message(MANAGER_WINDOW_TOGGLE_SHOW_ALL_WINDOW, 0, 0);
    EXPECT_FALSE(Manager->GetShowWindows());
    Message(MANAGER_WINDOW_SHOW_ALL_WINDOW, 0, 0);
    EXPECT_TRUE(Manager->GetShowWindows());
    (void)First;
}

TEST_F(WindowGUITest, MaximiseAndButtonPressedOnlyGoOn)
{
    NotingWindow *Only = AddNoting("only", 100, 100);
    Message(MOUSE_BUTTON_0_DOWN, 110, 110);
    Events.clear();
    // Both messages go to the focused window unchanged, and the window does not move.
    Message(MANAGER_WINDOW_MAXIMIZE_WINDOW, 0, 0);
    Message(MANAGER_WINDOW_BUTTON_PRESSED, 0, 0);
    EXPECT_EQ(Events, (std::vector<std::string>{"only:450006", "only:450008"}));
    EXPECT_EQ(Only->GetWindowPosition().GetX(), 100.0f);
}

// Out of the registry and the id manager first, then freed; nothing is forwarded.
TEST_F(WindowGUITest, CloseRemovesAndFreesTheFocusedWindow)
{
    // Closing with nothing focused does nothing.
    Message(MANAGER_WINDOW_CLOSE_WINDOW, 0, 0);
    AddNoting("kept", 600, 100);
    NotingWindow *Closed = AddNoting("closed", 100, 100);
    const KaId ClosedId = Closed->GetId();
    Message(MOUSE_BUTTON_0_DOWN, 110, 110);
    Events.clear();
    // The closed window is freed with no message forwarded; afterwards the focus and current
    // object are null, neither the manager nor the id manager knows its id, and its name lookup
    // gives -1.
    Message(MANAGER_WINDOW_CLOSE_WINDOW, 110, 110);
    EXPECT_EQ(Events, std::vector<std::string>{"freed closed"});
    EXPECT_EQ(Manager->FocusedWindow, nullptr);
    EXPECT_EQ(Manager->GetNumberObject(), 1u);
    EXPECT_EQ(Manager->GetObject(ClosedId), nullptr);
    EXPECT_EQ(Ids->GetObjectName(ClosedId), "ErrorName");
    EXPECT_EQ(Manager->GetObjectId("closed"), -1);
    EXPECT_EQ(Manager->GetCurrentObject(), nullptr);

    Events.clear();
    // The spot is empty now, so the press focuses nothing and the close has nothing to close; kept
    // is still drawn.
    Message(MOUSE_BUTTON_0_DOWN, 110, 110);
    Message(MANAGER_WINDOW_CLOSE_WINDOW, 110, 110);
    Manager->Draw();
    EXPECT_EQ(Events, std::vector<std::string>{"draw kept"});
}

// The bar's close button pushes the close message, which closes the window later in
// the same drain.
TEST_F(WindowGUITest, CloseButtonOfTheDemoWindow)
{
    Manager->CreateDemoWindow();
    // Close button at (68, 2) on the bar at (200, 300).
    Message(MOUSE_BUTTON_0_DOWN, 278, 312);
    // The press only pushes the close message onto the queue; the test delivers it to the manager
    // itself.
    const std::vector<int> Ids = Pushed();
    ASSERT_EQ(Ids, std::vector<int>{MANAGER_WINDOW_CLOSE_WINDOW});
    Message(Ids[0], 278, 312);
    EXPECT_EQ(Manager->GetNumberObject(), 0u);
    EXPECT_EQ(Manager->GetObjectId("Windows1"), -1) << "the name is free again";
    // With the window gone, the same press pushes nothing.
    Message(MOUSE_BUTTON_0_DOWN, 278, 312);
    EXPECT_TRUE(Pushed().empty());
}

TEST_F(WindowGUITest, AFailingWindowDrawEndsAsADrawFailure)
{
    NotingWindow *Bad = AddNoting("bad", 100, 100);
    AddNoting("after", 400, 100);
    Bad->FailDraw = true;
    // The window's exception comes out of Draw as KaCExpDraw, after is never drawn, and the call
    // stack log names KaCManagerWindowGUI::Draw.
    EXPECT_THROW(Manager->Draw(), KaCExpDraw);
    EXPECT_EQ(Events, std::vector<std::string>{"draw bad"});
    EXPECT_NE(Folder.Read("callstack.log").find("KaCManagerWindowGUI::Draw"), std::string::npos);
}

// Every kind of window built, drawn, focused and closed a few hundred times: the
// sanitizers see no leak and no use after free, and nothing stays recorded.
TEST_F(WindowGUITest, BuildAndCloseManyTimes)
{
    // A live GL context is needed, since the built windows are drawn.
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    for (int Round = 0; Round < 300; ++Round)
    {
        KaCWindow *Window = nullptr;
        // The demo window is added and focused by CreateDemoWindow itself; the other three kinds
        // are added here and focused by a press 150 across and 12 down from their corner.
        switch (Round % 4)
        {
        case 0:
            Manager->CreateDemoWindow();
            break;
        case 1:
        {
            KaCWindowFile *File = new KaCWindowFile();
            File->Init();
            Window = File;
            break;
        }
        case 2:
        {
            KaCWindowMsgBox *Box = new KaCWindowMsgBox();
            Box->Init();
            Window = Box;
            break;
        }
        default:
        {
            KaCWindowSDK *SDK = new KaCWindowSDK();
            SDK->Init();
            Window = SDK;
            break;
        }
        }
        if (Window != nullptr)
        {
            ASSERT_NE(Manager->Add(Window), -1);
            Message(MOUSE_BUTTON_0_DOWN, static_cast<int>(Window->GetWindowPosition().GetX()) + 150,
                    static_cast<int>(Window->GetWindowPosition().GetY()) + 12);
            ASSERT_EQ(Manager->FocusedWindow, Window);
        }
        Manager->Draw();
        // The focused window is closed each round, and the motion after it sends input with no
        // window left, so the registry must be empty at the end of every round.
        Message(MANAGER_WINDOW_CLOSE_WINDOW, 0, 0);
        Message(MOUSE_MOTION, 300, 300);
        ASSERT_EQ(Manager->GetNumberObject(), 0u);
    }
    // The id manager is listed at the end, and the run must leave no GL error.
    Ids->List();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
