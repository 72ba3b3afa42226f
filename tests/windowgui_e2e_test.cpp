// The window GUI in the engine's own managers, started by the kernel in a real SDL
// window on a private Xvfb: real mouse and keys from xdotool go through the input command
// manager and the frame loop to the windows, and screenshots of the engine's window show
// what they did. The demonstration window is dragged, minimised and restored, typed
// into and closed; each prebuilt window is built, drawn and closed the same way.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/wait.h>

#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "kackernel.h"
#include "manager/kacmanagerinputcommand.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerwindowgui.h"
#include "object/object2d/windowobject/kaclabeledit.h"
#include "object/object2d/windowobject/window/kacwindowfile.h"
#include "object/object2d/windowobject/window/kacwindowmsgbox.h"
#include "object/object2d/windowobject/window/kacwindowsdk.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/screenshot.h"
#include "support/xclient.h"
#include "support/xvfb.h"

using Kalvadan::KaId;

namespace
{
const char *const Caption = "Kalvadan Engine Beta 5 SDL OpenGl Rendering";

// One engine for the whole program: SDL has one window a process, and the managers are
// single instances. It is not shut down, so the GL driver stays loaded for the leak check.
struct Engine
{
    Xvfb Server;
    RuntimeTree Tree;
    KaCKernel Kernel;
    bool Ready = false;

    Engine()
    {
        if (!Server.IsRunning())
            return;
        setenv("DISPLAY", Server.GetDisplay().c_str(), 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        // A black screen with no sky and no FPS line: only the windows draw.
        Tree.Write("Config/Autoexec.cfg",
                   "<GameEngine>0<#GameEngine>\n"
                   "<Action><IDMessage>MANAGER_OUTPUT_TURN_ON_FPS<#IDMessage><Number Param>0<#Number Param><#Action>\n");
        std::filesystem::current_path(Tree.GetRoot() / "bin");
        Kernel.Init();
        Ready = GET_MANAGER_WINDOW_OBJECT != nullptr && SharedData->InputInfo.GetMouseState() != nullptr;
    }
};

Engine *Shared = nullptr;

Engine &TheEngine()
{
    if (Shared == nullptr)
        Shared = new Engine();
    return *Shared;
}

// The runtime tree goes when the program ends; the engine and its X server stay up to
// the end, so nothing talks to a server that is gone.
class RemoveTree : public ::testing::Environment
{
public:
    void TearDown() override
    {
        if (Shared == nullptr)
            return;
        std::error_code Ignored;
        std::filesystem::remove_all(Shared->Tree.GetRoot(), Ignored);
    }
};
const ::testing::Environment *const TreeRemover = ::testing::AddGlobalTestEnvironment(new RemoveTree());

class WindowGUIEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TheEngine().Ready) << TheEngine().Tree.Diagnostics();
        Windows = GET_MANAGER_WINDOW_OBJECT;
        ASSERT_EQ(Windows->GetNumberObject(), 0u);
    }

    // Runs xdotool on the engine's window; the status.
    int X(const std::string &Actions)
    {
        const std::string Command = TheEngine().Server.Environment() + " timeout 60 xdotool search --sync --name '^" +
                                    Caption + "$' " + Actions + " > /dev/null 2>&1";
        return std::system(Command.c_str());
    }
    // Frames run until Done holds; false after the time limit.
    static bool FramesUntil(const std::function<bool()> &Done)
    {
        return KeepTrying([] { ASSERT_TRUE(TheEngine().Kernel.RunFrame()); }, Done);
    }
    static void Frames(int Count)
    {
        for (int i = 0; i < Count; ++i)
            ASSERT_TRUE(TheEngine().Kernel.RunFrame());
    }
    static bool MouseAt(int PositionX, int PositionY)
    {
        const KaCMouseState *Mouse = SharedData->InputInfo.GetMouseState();
        return Mouse->WindowX == PositionX && Mouse->WindowY == PositionY;
    }
    // Moves the pointer over the engine's window and lets the engine see it there.
    void MoveTo(int PositionX, int PositionY)
    {
        ASSERT_EQ(X("mousemove --window %1 " + std::to_string(PositionX) + " " + std::to_string(PositionY)), 0);
        ASSERT_TRUE(FramesUntil([&] { return MouseAt(PositionX, PositionY); }));
    }
    // A left press and release at the place, each seen through Pressed and Released.
    void Click(int PositionX, int PositionY, const std::function<bool()> &Pressed)
    {
        MoveTo(PositionX, PositionY);
        ASSERT_EQ(X("mousedown 1"), 0);
        ASSERT_TRUE(FramesUntil(Pressed));
        ASSERT_EQ(X("mouseup 1"), 0);
        ASSERT_TRUE(FramesUntil([] { return SharedData->InputInfo.GetMouseState()->Buttons[0] == 0; }));
    }
    // The engine's window as the X server shows it, after two more frames.
    Screenshot Shoot(const std::string &Name)
    {
        Frames(2);
        const std::string Path = (TheEngine().Tree.GetRoot() / (Name + ".ppm")).string();
        const std::string Command = TheEngine().Server.Environment() + " timeout 60 sh -c 'import -window \"$(xdotool search --name \"^" +
                                    std::string(Caption) + "$\" | head -n 1)\" -depth 8 " + Path + "' > /dev/null 2>&1";
        if (std::system(Command.c_str()) != 0)
            return Screenshot();
        return Screenshot::Read(Path);
    }

    // The bar's green border and the content's blue border of a window whose corner is
    // at (Left, Top), its bar 24 high.
    // Edges fall on either row next to their coordinate.
    static bool FramesSeenAt(const Screenshot &Shot, int Left, int Top)
    {
        return Shot.CountIn(Left + 90, Top - 1, 20, 3, 0, 255, 0) > 10 &&
               Shot.CountIn(Left + 90, Top + 24, 20, 3, 0, 0, 255) > 10;
    }

    KaCManagerWindowGUI *Windows = nullptr;
};
}

TEST_F(WindowGUIEndToEnd, DemoWindowDragMinimiseTypeAndClose)
{
    Windows->CreateDemoWindow();
    KaCWindow *Demo = Windows->FocusedWindow;
    ASSERT_NE(Demo, nullptr);
    const Screenshot First = Shoot("demo-first");
    ASSERT_EQ(First.Width, 1024);
    EXPECT_TRUE(FramesSeenAt(First, 200, 300));
    EXPECT_GT(First.CountIn(268, 302, 20, 20, 200, 0, 0), 10) << "the red cross of the close button";

    // Drag by the bar, clear of its buttons and label.
    MoveTo(395, 310);
    ASSERT_EQ(X("mousedown 1"), 0);
    ASSERT_TRUE(FramesUntil([&] { return Windows->GetDragging(); }));
    MoveTo(600, 500);
    ASSERT_EQ(X("mouseup 1"), 0);
    ASSERT_TRUE(FramesUntil([&] { return !Windows->GetDragging(); }));
    EXPECT_EQ(Demo->GetWindowPosition().GetX(), 600.0f);
    EXPECT_EQ(Demo->WindowContent.GetPosition().GetY(), 525.0f);
    const Screenshot Moved = Shoot("demo-moved");
    EXPECT_TRUE(FramesSeenAt(Moved, 600, 500));
    EXPECT_FALSE(FramesSeenAt(Moved, 200, 300));

    // The minimise button parks the window at the corner with its bar only.
    Click(656, 512, [&] { return Demo->GetMinimized(); });
    const Screenshot Parked = Shoot("demo-parked");
    EXPECT_GT(Parked.CountIn(68, 2, 20, 20, 200, 0, 0), 10);
    EXPECT_FALSE(FramesSeenAt(Parked, 600, 500));
    EXPECT_EQ(Parked.CountIn(0, 24, 300, 300, 0, 0, 255), 0) << "no content";
    Click(56, 12, [&] { return !Demo->GetMinimized(); });
    EXPECT_TRUE(FramesSeenAt(Shoot("demo-restored"), 600, 500));

    // Typing into the editable label at (20, 40) in the content.
    const KaCLabelEdit *Edit = dynamic_cast<const KaCLabelEdit *>(Demo->WindowContent.GetObjects()[0]);
    ASSERT_NE(Edit, nullptr);
    const int LitBefore = Shoot("demo-before-typing").CountLit(610, 560, 220, 35);
    Click(650, 575, [&] { return Edit->GetEditing(); });
    ASSERT_EQ(X("windowfocus --sync type --delay 50 abc"), 0);
    ASSERT_TRUE(FramesUntil([&] { return Edit->GetText() == "WinLabelabc"; })) << Edit->GetText();
    EXPECT_GT(Shoot("demo-typed").CountLit(610, 560, 220, 35), LitBefore + 20) << "three more letters";

    // The close button: gone from the registry, the id manager and the screen.
    Click(678, 512, [&] { return Windows->GetNumberObject() == 0; });
    EXPECT_EQ(Windows->FocusedWindow, nullptr);
    EXPECT_EQ(Windows->GetObjectId("Windows1"), -1);
    const Screenshot Closed = Shoot("demo-closed");
    EXPECT_EQ(Closed.CountLit(0, 0, 1024, 768), 0);

    // Clicks and frames go on over the place it was.
    Click(650, 575, [] { return true; });
    Click(678, 512, [] { return true; });
    Frames(10);
    EXPECT_EQ(TheEngine().Tree.CallStack(), "");
}

// The right button shows and hides every window through the control bindings.
TEST_F(WindowGUIEndToEnd, RightButtonTogglesTheWindows)
{
    Windows->CreateDemoWindow();
    MoveTo(700, 100);
    ASSERT_EQ(X("click 3"), 0);
    ASSERT_TRUE(FramesUntil([&] { return !Windows->GetShowWindows(); }));
    EXPECT_EQ(Shoot("hidden").CountLit(0, 0, 1024, 768), 0);
    ASSERT_EQ(X("click 3"), 0);
    ASSERT_TRUE(FramesUntil([&] { return Windows->GetShowWindows(); }));
    EXPECT_TRUE(FramesSeenAt(Shoot("shown"), 200, 300));
    KaCMessage Close(MANAGER_WINDOW_CLOSE_WINDOW);
    Windows->InputMessage(&Close);
    EXPECT_EQ(Windows->GetNumberObject(), 0u);
}

// Each prebuilt window is registered, drawn with its own materials (none missing), and
// closed with its close button, or with the close message for the message box, which
// has none.
TEST_F(WindowGUIEndToEnd, PrebuiltWindowsBuildDrawAndClose)
{
    struct Case
    {
        std::function<KaCWindow *()> Build;
        int CloseX, CloseY; // 0: no close button
        int PaleX, PaleY;   // a point of a pale grey content, or -1
    };
    const Case Cases[] = {
        {[] { auto *W = new KaCWindowFile(); W->Init(); return W; }, 412, 412, 500, 500},
        {[] { auto *W = new KaCWindowMsgBox(); W->Init(); return W; }, 0, 0, -1, -1},
        {[] { auto *W = new KaCWindowSDK(); W->Init(); return W; }, 256, 112, 210, 390},
    };
    for (const Case &c : Cases)
    {
        KaCWindow *Window = c.Build();
        const KaId Id = Windows->Add(Window);
        ASSERT_NE(Id, -1);
        Windows->SetCurrentObject(Id);
        Windows->FocusedWindow = Window;
        const Screenshot Shot = Shoot("prebuilt-" + std::to_string(Window->GetType()));
        if (c.PaleX >= 0)
            EXPECT_TRUE(Shot.IsColor(c.PaleX, c.PaleY, 191, 191, 191)) << Window->GetType();
        else
            EXPECT_TRUE(FramesSeenAt(Shot, 200, 300));
        if (c.CloseX > 0)
            Click(c.CloseX, c.CloseY, [&] { return Windows->GetNumberObject() == 0; });
        else
        {
            KaCMessage Close(MANAGER_WINDOW_CLOSE_WINDOW);
            Windows->InputMessage(&Close);
        }
        EXPECT_EQ(Windows->GetObject(Id), nullptr);
        EXPECT_EQ(Shoot("prebuilt-closed").CountLit(0, 0, 1024, 768), 0) << Window;
    }
    const std::vector<std::string> Log = TheEngine().Tree.KernelLog();
    for (const std::string &Line : Log)
        EXPECT_EQ(Line.find("KaCManagerMaterial::KaCExpFileNotFound"), std::string::npos) << Line;
}

// A widget whose material has no file shows the error material, and the failure is
// logged once however many frames draw it.
TEST_F(WindowGUIEndToEnd, AMissingMaterialShowsTheErrorMaterialLoggedOnce)
{
    KaCWindowMsgBox *Box = new KaCWindowMsgBox();
    Box->Init();
    Box->WindowContent.SetMaterial("NO_SUCH_WINDOW_MATERIAL");
    const KaId Id = Windows->Add(Box);
    ASSERT_NE(Id, -1);
    Windows->FocusedWindow = Box;
    Frames(5);
    const Screenshot Shot = Shoot("missing-material");
    EXPECT_GT(Shot.CountIn(200, 330, 200, 160, 255, 0, 255), 100) << "the magenta of the error picture";
    int Lines = 0;
    for (const std::string &Line : TheEngine().Tree.KernelLog())
        if (Line.find("NO_SUCH_WINDOW_MATERIAL") != std::string::npos)
            ++Lines;
    EXPECT_EQ(Lines, 1);
    KaCMessage Close(MANAGER_WINDOW_CLOSE_WINDOW);
    Windows->InputMessage(&Close);
    EXPECT_EQ(Windows->GetObject(Id), nullptr);
}
