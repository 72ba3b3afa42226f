// The render API manager: settings files, the render record, the screen-size rule and
// the messages without a window; the Win32 mode's window, context, window procedure and
// full screen on the platform layer under a private Xvfb. The SDL window is tested end
// to end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <GL/gl.h>

#include <cmath>

#include "common/kacexception.h"
#include "manager/kacmanagerrenderapi.h"
#include "manager/kacplatformfixture.h"
#include "platform/kacwin32message.h"
#include "platform/kacwin32windowrecord.h"
#include "support/sharedxvfb.h"
#include "support/xclient.h"

namespace
{
// Builds one settings line in the <Key>Value<#Key> form the manager reads.
std::string Line(const std::string &Key, const std::string &Value)
{
    return "<" + Key + ">" + Value + "<#" + Key + ">\n";
}

class RenderAPITest : public PlatformFixture
{
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        Manager = std::make_unique<KaCManagerRenderAPI>();
    }
    void TearDown() override
    {
        Manager.reset();
        PlatformFixture::TearDown();
    }

    std::unique_ptr<KaCManagerRenderAPI> Manager;
};
}

TEST_F(RenderAPITest, ConstructorHoldsTheDefaults)
{
    // Before Init: Win32 mode at 1024x768x32, windowed, with the plain title.
    EXPECT_EQ(Manager->GetRenderMode(), RENDERMODE_WIN32);
    EXPECT_EQ(Manager->GetScreenWidth(), 1024);
    EXPECT_EQ(Manager->GetScreenHeight(), 768);
    EXPECT_EQ(Manager->GetScreenDepth(), 32);
    EXPECT_EQ(Manager->GetTitle(), "Kalvadan Engine Beta 5");
    EXPECT_FALSE(Manager->GetFullScreen());
}

// Modes other than 0 and 1 open nothing, so every file variant runs without a display.
TEST_F(RenderAPITest, SettingsFileVariants)
{
    struct Case
    {
        const char *Name;
        std::optional<std::string> File;
        const char *Failure; // the manager's own log line when Init fails, "" when none
        int Mode, Width, Height, Depth;
        bool FullScreen;
        const char *Title;
    };
    // The plain title stays unless Init reads a file and ends in mode 1; then the Win32 caption
    // replaces it.
    const char *const plain = "Kalvadan Engine Beta 5";
    const char *const win32 = "Kalvadan Engine Beta 5 Win32 OpenGl Rendering";
    const std::string full = Line("RenderMode", "5") + Line("ScreenWidth", "800") + Line("ScreenHeight", "600") +
                             Line("ScreenDepth", "16") + Line("FullScreen", "1");
    // The missing file fails with mode 1 already in the record but the plain title, while an empty
    // file gives the same mode 1 with the Win32 caption. A file that ends early keeps the defaults
    // of the keys it lacks, and a height of 0 is stored as read.
    const Case cases[] = {
        {"missing file", std::nullopt, "File not found: ../Config/Render.cfg", 1, 1024, 768, 32, false, plain},
        {"every key", full, "", 5, 800, 600, 16, true, plain},
        {"ends early", Line("RenderMode", "7") + Line("ScreenWidth", "640"), "", 7, 640, 768, 32, false, plain},
        {"height 0 kept until a resize", Line("RenderMode", "9") + Line("ScreenWidth", "640") +
                                             Line("ScreenHeight", "0"),
         "", 9, 640, 0, 32, false, plain},
        {"empty file means Win32", std::string(), "", 1, 1024, 768, 32, false, win32},
        {"Win32 mode", Line("RenderMode", "1") + Line("ScreenWidth", "640"), "", 1, 640, 768, 32, false, win32},
    };
    // The Win32 rows open a real window, so the shared Xvfb must be up.
    ASSERT_TRUE(SharedXvfb().IsRunning());
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The previous case's file is removed, so the missing-file case really has none.
        std::filesystem::remove(Folder.GetPath() / "Config/Render.cfg");
        if (c.File)
            WriteConfig("Render.cfg", *c.File);
        // The record and the manager are made new for each case, so no case reads another's
        // values.
        SharedData->RenderInfo = KaCRenderInfo();
        Manager = std::make_unique<KaCManagerRenderAPI>();
        const bool failed = std::string(c.Failure) != "";
        if (failed)
        {
            EXPECT_ANY_THROW(Manager->Init());
            EXPECT_TRUE(LogHas(c.Failure));
        }
        else
        {
            EXPECT_NO_THROW(Manager->Init());
        }
        // The success line is logged exactly when Init does not throw.
        EXPECT_EQ(LogHas("KaCManagerRenderAPI::INIT SUCESS"), !failed);
        // The record is filled before the file is read, so even a failed Init leaves it usable.
        const KaCRenderInfo &info = SharedData->RenderInfo;
        EXPECT_EQ(info.GetRenderMode(), c.Mode);
        EXPECT_EQ(info.GetScreenWidth(), c.Width);
        EXPECT_EQ(info.GetScreenHeight(), c.Height);
        EXPECT_EQ(Manager->GetScreenDepth(), c.Depth);
        EXPECT_EQ(info.GetScreenDepth(), c.Depth);
        EXPECT_EQ(Manager->GetFullScreen(), c.FullScreen);
        EXPECT_EQ(Manager->GetTitle(), c.Title);
        EXPECT_EQ(info.GetTitle(), c.Title);
        // Releases the context a Win32 row made before the next row's manager is built.
        Manager->LeaveContext();
        SharedData->Log.close();
        SharedData->Log.open("Kernel.log");
    }
}

TEST_F(RenderAPITest, MissingFileThrowsFileNotFoundAndLeavesARecord)
{
    EXPECT_THROW(Manager->Init(), KaCExpFileNotFound);
    // The call stack log names Init as the method the failure passed through.
    EXPECT_NE(Folder.Read("bin/callstack.log").find("void KaCManagerRenderAPI::Init(void)"), std::string::npos);
    // The mode is put in the record before the file is read, so the failure still leaves Win32.
    EXPECT_EQ(SharedData->RenderInfo.GetRenderMode(), RENDERMODE_WIN32);
}

TEST_F(RenderAPITest, TheRecordGoesBackToNeutralValuesWhenTheManagerIsGone)
{
    EXPECT_THROW(Manager->Init(), KaCExpFileNotFound);
    ASSERT_EQ(SharedData->RenderInfo.GetRenderMode(), RENDERMODE_WIN32);
    // Destroying the manager resets the shared record to mode -1, width 0 and an empty title.
    Manager.reset();
    EXPECT_EQ(SharedData->RenderInfo.GetRenderMode(), -1);
    EXPECT_EQ(SharedData->RenderInfo.GetScreenWidth(), 0);
    EXPECT_EQ(SharedData->RenderInfo.GetTitle(), "");
}

TEST_F(RenderAPITest, InitSetsLevelGroupsAndConsoleLine)
{
    WriteConfig("Render.cfg", Line("RenderMode", "5"));
    Manager->Init();
    EXPECT_EQ(Manager->GetPriority(), 2);
    // Unlike the physics manager, this one joins the kernel group and its own group.
    EXPECT_TRUE(Manager->HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Manager->HasGroup(GROUP_MANAGER_RENDERAPI));
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerRenderAPI::INIT SUCESS"});
    // No window: the swap has nothing to do and must not reach SDL.
    Manager->KaSwapBuffers();
}

TEST_F(RenderAPITest, ZeroHeightBecomesOne)
{
    WriteConfig("Render.cfg", Line("RenderMode", "5") + Line("ScreenWidth", "640") + Line("ScreenHeight", "0"));
    Manager->Init();
    // ReSizeScreen() turns the stored height 0 into 1, and ReSizeScreen(300, 0) stores 300 by 1. A
    // nonzero height such as 200 is kept.
    Manager->ReSizeScreen();
    EXPECT_EQ(SharedData->RenderInfo.GetScreenHeight(), 1);
    Manager->ReSizeScreen(300, 0);
    EXPECT_EQ(SharedData->RenderInfo.GetScreenWidth(), 300);
    EXPECT_EQ(SharedData->RenderInfo.GetScreenHeight(), 1);
    Manager->ReSizeScreen(320, 200);
    EXPECT_EQ(SharedData->RenderInfo.GetScreenHeight(), 200);
}

TEST_F(RenderAPITest, MessagesOutsideSDLMode)
{
    WriteConfig("Render.cfg", Line("RenderMode", "5"));
    Manager->Init();

    KaCMessage resize(RENDERAPI_RESIZE_WINDOW);
    resize.AddParameter(800);
    resize.AddParameter(600);
    // Outside SDL mode a resize only writes the SDL resize log line; the screen width stays at the
    // default 1024.
    Manager->InputMessage(&resize);
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind(" Resizing SDL window : ", 0), 0u) << lines.back();
    EXPECT_EQ(Manager->GetScreenWidth(), 1024);

    KaCMessage caption(RENDERAPI_SET_CAPTION);
    caption.AddParameter(std::string("Other caption"));
    // The caption message leaves the title field as it was.
    Manager->InputMessage(&caption);
    EXPECT_EQ(Manager->GetTitle(), "Kalvadan Engine Beta 5");

    KaCMessage reset(KERNEL_RESET);
    // KERNEL_RESET does not shut the manager down, while KERNEL_QUIT does, and neither call queues
    // a message.
    Manager->InputMessage(&reset);
    EXPECT_FALSE(LogHas("KaCManagerRenderAPI::ShutDown"));
    KaCMessage quit(KERNEL_QUIT);
    Manager->InputMessage(&quit);
    EXPECT_TRUE(LogHas("KaCManagerRenderAPI::ShutDown"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RenderAPITest, SecondSingletonThrowsUntilTheFirstIsGone)
{
    KaCManagerRenderAPI *first = KaCManagerRenderAPI::CreateSingleton();
    // The slot stays taken until the first manager is deleted.
    EXPECT_THROW(KaCManagerRenderAPI::CreateSingleton(), KaCExpSingletonCreation);
    delete first;
    KaCManagerRenderAPI *second = KaCManagerRenderAPI::CreateSingleton();
    EXPECT_NE(second, nullptr);
    delete second;
}

namespace
{
const char *const Win32Caption = "Kalvadan Engine Beta 5 Win32 OpenGl Rendering";

// A mode 1 settings file with the given size, depth 32 and full-screen flag.
std::string Win32Config(int Width, int Height, bool FullScreen)
{
    return Line("RenderMode", "1") + Line("ScreenWidth", std::to_string(Width)) +
           Line("ScreenHeight", std::to_string(Height)) + Line("ScreenDepth", "32") +
           Line("FullScreen", FullScreen ? "1" : "0");
}

// The Win32 mode on the platform layer. The manager is the singleton, as in the engine,
// so its window procedure reaches it.
class RenderAPIWin32Test : public UsesSharedXvfb, public PlatformFixture
{
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        ASSERT_TRUE(SharedXvfb().IsRunning());
        // Window messages left over from an earlier test are thrown away before this test's
        // manager is made.
        DrainWindowMessages();
        Manager = KaCManagerRenderAPI::CreateSingleton();
    }
    void TearDown() override
    {
        // The context is left before the manager is deleted, and the window's late messages are
        // drained afterwards.
        Manager->LeaveContext();
        delete Manager;
        DrainWindowMessages();
        PlatformFixture::TearDown();
    }

    static void DrainWindowMessages()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
        }
    }

    // Runs the message pump (as the input manager does) until Done holds.
    static bool PumpUntil(const std::function<bool()> &Done)
    {
        // Each try dispatches every waiting message, so the window procedure has run before Done
        // is asked again.
        return KeepTrying(
            [] {
                MSG message;
                while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageA(&message);
            },
            Done);
    }

    static void ExpectViewport(int Width, int Height)
    {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], Width);
        EXPECT_EQ(viewport[3], Height);
    }

    KaCManagerRenderAPI *Manager = nullptr;
    XClient Client;
};
}

TEST_F(RenderAPIWin32Test, InitOpensTheWindowAndMakesItsContextCurrent)
{
    WriteConfig("Render.cfg", Win32Config(640, 480, false));
    ASSERT_NO_THROW(Manager->Init());
    EXPECT_TRUE(LogHas("KaCManagerRenderAPI::INIT SUCESS"));
    EXPECT_EQ(Manager->GetTitle(), Win32Caption);
    const HWND window = Manager->GetWindowHandle();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(Manager->GetGLContext(), nullptr);
    EXPECT_EQ(Client.Name(window->XWindow), Win32Caption);
    int x = -1, y = -1, width = 0, height = 0;
    ASSERT_TRUE(Client.Geometry(window->XWindow, x, y, width, height));
    EXPECT_EQ(width, 640) << "the client area is the screen size";
    EXPECT_EQ(height, 480);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 30) << "below the caption of a window placed at (0, 0)";
    // The record keeps the outer window's corner (0, 0), not the client area's.
    EXPECT_EQ(SharedData->RenderInfo.GetWindowLeft(), 0);
    EXPECT_EQ(SharedData->RenderInfo.GetWindowTop(), 0);
    EXPECT_EQ(Client.Focused(), window->XWindow);

    ExpectViewport(640, 480);
    GLfloat projection[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // A 45 degree vertical field of view: focal = 1 / tan(22.5°) ≈ 2.414, and projection[0]
    // divides it by the aspect 640/480, giving about 1.811.
    const double focal = 1.0 / std::tan(22.5 * M_PI / 180.0);
    EXPECT_NEAR(projection[0], focal / (640.0 / 480.0), 1e-4);
    EXPECT_NEAR(projection[5], focal, 1e-4);
    Manager->KaSwapBuffers();

    KaCMessage quit(KERNEL_QUIT);
    // Quit releases both contexts and logs the shut-down, but the window is left live.
    Manager->InputMessage(&quit);
    EXPECT_TRUE(LogHas("KaCManagerRenderAPI::ShutDown"));
    EXPECT_EQ(Manager->GetGLContext(), nullptr);
    EXPECT_EQ(Manager->GetDeviceContext(), nullptr);
    EXPECT_TRUE(KaIsLiveWindow(window)) << "the window stays until the process ends";
    // A second quit and a swap after shut-down must go through with no context.
    Manager->InputMessage(&quit);
    Manager->KaSwapBuffers();
}

// Sizes, moves and a minimised window reach the screen settings and the viewport in
// the same frame's pump.
TEST_F(RenderAPIWin32Test, TheWindowProcedureFollowsTheWindow)
{
    WriteConfig("Render.cfg", Win32Config(400, 300, false));
    Manager->Init();
    const HWND window = Manager->GetWindowHandle();
    ASSERT_NE(window, nullptr);
    const KaCRenderInfo &info = SharedData->RenderInfo;

    Client.Resize(window->XWindow, 500, 250);
    // After an X resize to 500x250, the pump carries the new size into the record and the
    // viewport.
    ASSERT_TRUE(PumpUntil([&] { return info.GetScreenWidth() == 500; }));
    EXPECT_EQ(info.GetScreenHeight(), 250);
    ExpectViewport(500, 250);

    Client.Move(window->XWindow, 120, 230);
    // A move to (120, 230) gives left 120 and top 230 - 30 = 200.
    ASSERT_TRUE(PumpUntil([&] { return info.GetWindowLeft() == 120; }));
    EXPECT_EQ(info.GetWindowTop(), 200) << "the outer top, above the caption";

    Client.Unmap(window->XWindow);
    // Unmapping reports a size of 0 by 0, stored as width 0 and height 1; mapping again restores
    // 500x250.
    ASSERT_TRUE(PumpUntil([&] { return info.GetScreenWidth() == 0; }));
    EXPECT_EQ(info.GetScreenHeight(), 1) << "a minimised window's height 0 becomes 1";
    Client.Map(window->XWindow);
    ASSERT_TRUE(PumpUntil([&] { return info.GetScreenWidth() == 500; }));
    EXPECT_EQ(info.GetScreenHeight(), 250);

    // A close request from the X side ends in a WM_QUIT, which this loop dispatches messages until
    // it sees.
    Client.AskToClose(window->XWindow);
    MSG message = {};
    ASSERT_TRUE(KeepTrying(
        [&] {
            if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
        },
        [&] { return message.message == WM_QUIT; }))
        << "closing the window asks to quit";
}

TEST_F(RenderAPIWin32Test, CaptionAndResizeMessages)
{
    WriteConfig("Render.cfg", Win32Config(320, 200, false));
    Manager->Init();
    const HWND window = Manager->GetWindowHandle();
    ASSERT_NE(window, nullptr);

    KaCMessage caption(RENDERAPI_SET_CAPTION);
    caption.AddParameter(std::string("Other caption"));
    Manager->InputMessage(&caption);
    // In Win32 mode the caption message renames only the X window.
    EXPECT_EQ(Client.Name(window->XWindow), "Other caption");
    EXPECT_EQ(Manager->GetTitle(), Win32Caption) << "the title field keeps its value";

    KaCMessage resize(RENDERAPI_RESIZE_WINDOW);
    resize.AddParameter(800);
    resize.AddParameter(600);
    Manager->InputMessage(&resize);
    EXPECT_EQ(LogLines().back().rfind(" Resizing SDL window : ", 0), 0u);
    EXPECT_EQ(Manager->GetScreenWidth(), 320) << "Win32 mode only logs";
    int x, y, width = 0, height = 0;
    ASSERT_TRUE(Client.Geometry(window->XWindow, x, y, width, height));
    // The X window keeps its 320 width as well.
    EXPECT_EQ(width, 320);
}

// The screen is 1280x1024: that size switches, another is refused and asks to quit.
TEST_F(RenderAPIWin32Test, FullScreenSwitchesOnlyToTheScreenSize)
{
    struct Case
    {
        const char *Name;
        int Width, Height;
        const char *Shown;
    };
    const Case cases[] = {
        {"the screen size", 1280, 1024, ""},
        {"another size", 1024, 768, "Error: Display Mode Not Compatible\n"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each case starts from a new singleton, with the old one deleted first, and a drained
        // queue, so any WM_QUIT found later comes from this Init.
        delete Manager;
        Manager = KaCManagerRenderAPI::CreateSingleton();
        DrainWindowMessages();
        WriteConfig("Render.cfg", Win32Config(c.Width, c.Height, true));
        // Standard error is captured to read the refusal text.
        testing::internal::CaptureStderr();
        Manager->Init();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.Shown);
        EXPECT_FALSE(Manager->GetFullScreen()) << "set at creation, false from then on";
        const HWND window = Manager->GetWindowHandle();
        ASSERT_NE(window, nullptr);
        // Full screen hides the cursor in both cases. The window is a popup at the origin with the
        // file's size even when the mode is refused.
        EXPECT_TRUE(window->CursorHidden);
        int x = -1, y = -1, width = 0, height = 0;
        ASSERT_TRUE(Client.Geometry(window->XWindow, x, y, width, height));
        EXPECT_EQ(x, 0) << "a borderless popup at the origin";
        EXPECT_EQ(y, 0);
        EXPECT_EQ(width, c.Width);
        EXPECT_EQ(height, c.Height);
        MSG message = {};
        // Only WM_QUIT is peeked, and it is waiting exactly when the size was refused.
        const bool quit = PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && message.message == WM_QUIT;
        EXPECT_EQ(quit, std::string(c.Shown) != "");
        Manager->LeaveContext();
        EXPECT_TRUE(window->CursorHidden) << "shut-down shows the cursor only while FullScreen is set";
        // LeaveContext left the cursor hidden, so it is shown again here and each case starts
        // alike.
        ShowCursor(TRUE);
    }
}
