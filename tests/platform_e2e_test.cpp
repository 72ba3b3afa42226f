// The real engine in a temporary runtime tree under a private Xvfb, in both render modes
// (SDL, and Win32 on the engine's own platform layer): its window, its start-up and
// shut-down lines, what it draws, and the ways a person ends it (Escape, a window
// manager's SIGTERM, closing the window, no display at all); the Win32 full screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include "support/engineprocess.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/screenshot.h"
#include "support/waituntil.h"
#include "support/xvfb.h"

namespace
{
const char *const StayOpen = "<GameEngine>0<#GameEngine>\n";
const char *const QuitAtOnce =
    "<GameEngine>0<#GameEngine>\n"
    "<Action><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param><#Action>\n";
const char *const GridOn =
    "<GameEngine>0<#GameEngine>\n"
    "<Action><IDMessage>MANAGER_OUTPUT_TOGGLE_GRID<#IDMessage><Number Param>0<#Number Param><#Action>\n";
const int StartSeconds = WaitSeconds;
const int QuitSeconds = WaitSeconds;
// Runs that end by themselves.
const int RunSeconds = RunLimitSeconds;

std::string RenderConfig(int Mode, int Width, int Height, bool FullScreen = false)
{
    return "<RenderMode>" + std::to_string(Mode) + "<#RenderMode>\n<ScreenWidth>" + std::to_string(Width) +
           "<#ScreenWidth>\n<ScreenHeight>" + std::to_string(Height) +
           "<#ScreenHeight>\n<ScreenDepth>32<#ScreenDepth>\n<FullScreen>" + (FullScreen ? "1" : "0") +
           "<#FullScreen>\n";
}

std::string CaptionOf(int Mode)
{
    return Mode == 0 ? "Kalvadan Engine Beta 5 SDL OpenGl Rendering" : "Kalvadan Engine Beta 5 Win32 OpenGl Rendering";
}

// Win32 mode's input manager ends its start-up without its success line when the
// machine has no joystick.
std::string InputStartLine(int Mode)
{
    const bool joystick = std::system("ls /dev/input/js* > /dev/null 2>&1") == 0;
    return Mode == 1 && !joystick ? "KaCManagerInputCommand::Joystick not found."
                                  : "KaCManagerInputCommand::INIT SUCESS";
}

// Runs a shell command and returns its standard output; Status gets its exit status.
std::string Capture(const std::string &command, int *Status = nullptr)
{
    std::string output;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[512];
    while (size_t count = fread(buffer, 1, sizeof(buffer), pipe))
        output.append(buffer, count);
    const int status = pclose(pipe);
    if (Status)
        *Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// Pixels of a screenshot that are not black, within the columns [Left, Right) and the
// rows [Top, Bottom).
long LitPixels(const Screenshot &Shot, int Left = 0, int Top = 0, int Right = std::numeric_limits<int>::max(),
               int Bottom = std::numeric_limits<int>::max())
{
    return Shot.CountWhere(Left, Top, Right - Left, Bottom - Top, [](int r, int g, int b) { return (r | g | b) != 0; });
}

class EngineUnderX : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.IsRunning());
        Tree.Write("Config/Autoexec.cfg", StayOpen);
    }

    // Starts the engine and waits until its window is open (the frame loop has begun).
    // The engine is connected to the server before the test's own X clients come and
    // go, so the server never resets under it.
    std::unique_ptr<EngineProcess> StartWithWindow(bool CheckLeaks = true)
    {
        auto engine = std::make_unique<EngineProcess>(Tree, Server.GetDisplay(), CheckLeaks);
        EXPECT_TRUE(engine->WaitForLogLine("KaCKernel::Launch engine", StartSeconds))
            << Tree.Read("bin/Kernel.log") << Tree.Read("bin/stderr.txt");
        return engine;
    }

    std::string X(const std::string &command, int *Status = nullptr)
    {
        return Capture(Server.Environment() + " " + command + " 2>&1", Status);
    }

    std::string WindowInfo(const std::string &Caption) { return X("xwininfo -name '" + Caption + "'"); }

    // The first screenshot of the whole screen that passes Shows.
    Screenshot ShootUntil(const std::function<bool(const Screenshot &)> &Shows)
    {
        bool Shown = false;
        return ::ShootUntil(
            [&] { return Screenshot::OfDisplay(Server.GetDisplay(), (Tree.GetRoot() / "shot.ppm").string()); }, Shows,
            Shown);
    }

    void OnWindow(const std::string &Caption, const std::string &Actions)
    {
        int status = -1;
        const std::string output =
            X("timeout 60 xdotool search --sync --name '^" + Caption + "$' " + Actions, &status);
        EXPECT_EQ(status, 0) << output;
    }

    void PressEscape(const std::string &Caption) { OnWindow(Caption, "windowfocus --sync key Escape"); }

    // Checks the window's size and gives its upper-left corner on the screen.
    void ExpectWindow(const std::string &Caption, int Width, int Height, int &Left, int &Top)
    {
        const std::string info = WindowInfo(Caption);
        EXPECT_NE(info.find("Width: " + std::to_string(Width) + "\n"), std::string::npos) << info;
        EXPECT_NE(info.find("Height: " + std::to_string(Height) + "\n"), std::string::npos) << info;
        const size_t corner = info.find("Absolute upper-left X:");
        ASSERT_NE(corner, std::string::npos) << info;
        ASSERT_EQ(std::sscanf(info.substr(corner).c_str(), "Absolute upper-left X: %d Absolute upper-left Y: %d",
                              &Left, &Top),
                  2)
            << info;
    }

    void ExpectShutDown()
    {
        const std::vector<std::string> log = Tree.KernelLog();
        // Level 1 before level 2, slot order within a level.
        EXPECT_TRUE(InOrder(log, {"KaCKernel::Launch engine", "KaCManagerControl::ShutDown",
                                  "KaCManagerRenderAPI::ShutDown"}))
            << Tree.Read("bin/Kernel.log");
        EXPECT_EQ(Tree.CallStack(), "");
    }

    Xvfb Server;
    RuntimeTree Tree;
};

// Every test of this fixture runs in render mode 0 (SDL) and in render mode 1 (Win32).
class PlatformEndToEnd : public EngineUnderX, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        EngineUnderX::SetUp();
        Tree.Write("Config/Render.cfg", RenderConfig(Mode(), 1024, 768));
    }

    int Mode() const { return GetParam(); }
    std::string Caption() const { return CaptionOf(Mode()); }

    // SDL_Quit unloads the OpenGL driver, whose allocations from the frames drawn the
    // leak check can then attribute to no module; the Win32 mode keeps the driver.
    std::unique_ptr<EngineProcess> StartWithWindow() { return EngineUnderX::StartWithWindow(Mode() == 1); }
};

std::string ModeName(const ::testing::TestParamInfo<int> &Info)
{
    return Info.param == 0 ? "SDL" : "Win32";
}
}

TEST_P(PlatformEndToEnd, OpensItsWindowAndEscapeQuits)
{
    auto engine = StartWithWindow();
    const std::string info = WindowInfo(Caption());
    EXPECT_NE(info.find("Width: 1024\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Height: 768\n"), std::string::npos) << info;
    PressEscape(Caption());
    EXPECT_EQ(engine->Wait(QuitSeconds), 0) << Tree.Read("bin/stderr.txt");

    const std::vector<std::string> log = Tree.KernelLog();
    EXPECT_TRUE(InOrder(log, {"KaCKernel::Starting init process", "KaCManagerRenderAPI::INIT SUCESS",
                              InputStartLine(Mode()), "KaCManagerControl::TOTAL MESSAGE BIND :32",
                              "KaCManagerControl::INIT SUCESS", "KaCKernel::INIT SUCESS"}))
        << Tree.Read("bin/Kernel.log");
    ExpectShutDown();
}

TEST_P(PlatformEndToEnd, SigTermQuitsLikeAWindowClose)
{
    auto engine = StartWithWindow();
    ASSERT_EQ(kill(engine->GetPid(), SIGTERM), 0);
    EXPECT_EQ(engine->Wait(QuitSeconds), 0) << Tree.Read("bin/stderr.txt");
    ExpectShutDown();
}

// SIGTERM or SIGINT at any moment ends the run as a closed window does, with status 0
// and the shut-down lines: also before the window exists (at once or 20 ms after the
// start, or on a start-up line) and in a run that opens none (an unknown
// render mode).
TEST_F(EngineUnderX, CloseSignalsAtAnyMomentEndTheRunCleanly)
{
    struct Case
    {
        int Mode;
        int Signal;
        // Sent once the log holds this line; when null, Milliseconds after the start.
        const char *OnLine;
        int Milliseconds;
    };
    const Case cases[] = {
        {0, SIGTERM, nullptr, 20},
        {1, SIGTERM, nullptr, 20},
        {5, SIGTERM, nullptr, 20},
        {0, SIGINT, nullptr, 0},
        {1, SIGINT, nullptr, 0},
        {0, SIGTERM, "KaCKernel::Starting init process", 0},
        {1, SIGINT, "KaCKernel::Starting init process", 0},
        {5, SIGINT, "KaCKernel::Starting init process", 0},
        {0, SIGINT, "KaCKernel::Launch engine", 0},
        {1, SIGTERM, "KaCKernel::Launch engine", 0},
        {5, SIGTERM, "KaCKernel::Launch engine", 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE("render mode " + std::to_string(c.Mode) + ", signal " + std::to_string(c.Signal) + ", " +
                     (c.OnLine ? std::string("on ") + c.OnLine
                               : std::to_string(c.Milliseconds) + " ms after the start"));
        RuntimeTree tree;
        tree.Write("Config/Render.cfg", RenderConfig(c.Mode, 640, 480));
        tree.Write("Config/Autoexec.cfg", StayOpen);
        // SDL_Quit unloads the OpenGL driver; see PlatformEndToEnd.
        EngineProcess engine(tree, Server.GetDisplay(), c.Mode != 0);
        ASSERT_TRUE(engine.WaitForStart(StartSeconds)) << tree.Diagnostics();
        if (c.OnLine)
        {
            ASSERT_TRUE(engine.WaitForLogLine(c.OnLine, StartSeconds)) << tree.Diagnostics();
        }
        ASSERT_TRUE(engine.SignalAt(c.Signal, c.Milliseconds));
        EXPECT_EQ(engine.Wait(QuitSeconds), 0) << tree.Diagnostics();
        EXPECT_TRUE(InOrder(tree.KernelLog(), {"KaCKernel::Launch engine", "KaCManagerControl::ShutDown",
                                               "KaCManagerRenderAPI::ShutDown"}))
            << tree.Read("bin/Kernel.log");
        // Without a window the texture manager's start-up records its failure.
        if (c.Mode != 5)
        {
            EXPECT_EQ(tree.CallStack(), "");
        }
    }
}

TEST_P(PlatformEndToEnd, WindowTakesItsSizeFromTheSettings)
{
    Tree.Write("Config/Render.cfg", RenderConfig(Mode(), 640, 480));
    auto engine = StartWithWindow();
    const std::string tree = X("xwininfo -root -tree");
    EXPECT_NE(tree.find("\"" + Caption() + "\""), std::string::npos) << tree;
    const std::string info = WindowInfo(Caption());
    EXPECT_NE(info.find("Width: 640\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Height: 480\n"), std::string::npos) << info;
    PressEscape(Caption());
    EXPECT_EQ(engine->Wait(QuitSeconds), 0);
    ExpectShutDown();
}

// The window's height comes out at least one pixel; the viewport's aspect must not
// divide by zero.
TEST_P(PlatformEndToEnd, HeightZeroStillRunsAndQuits)
{
    Tree.Write("Config/Render.cfg", RenderConfig(Mode(), 640, 0));
    auto engine = StartWithWindow();
    PressEscape(Caption());
    EXPECT_EQ(engine->Wait(QuitSeconds), 0) << Tree.Read("bin/stderr.txt");
    ExpectShutDown();
}

// The grid switched on at start-up shows in the window.
TEST_P(PlatformEndToEnd, DrawsIntoItsWindow)
{
    Tree.Write("Config/Autoexec.cfg", GridOn);
    auto engine = StartWithWindow();
    EXPECT_GT(LitPixels(ShootUntil([](const Screenshot &Shot) { return LitPixels(Shot) > 1000; })), 1000)
        << "the grid's lines";
    PressEscape(Caption());
    EXPECT_EQ(engine->Wait(QuitSeconds), 0) << Tree.Read("bin/stderr.txt");
}

// A window resized from outside: the next frames fill the new size, the console's
// width and the viewport included. In SDL mode the size reaches the render API manager
// as its resize message, which logs its line; in Win32 mode the window procedure takes
// it and no such line is written.
TEST_P(PlatformEndToEnd, FollowsAWindowResizedFromOutside)
{
    Tree.Write("Config/Render.cfg", RenderConfig(Mode(), 640, 480));
    Tree.Write("Config/Autoexec.cfg", GridOn);
    auto engine = StartWithWindow();
    OnWindow(Caption(), "windowsize --sync 800 600");
    if (Mode() == 0)
    {
        EXPECT_TRUE(engine->WaitForLogLineStarting(" Resizing SDL window : ", QuitSeconds))
            << Tree.Read("bin/Kernel.log");
    }
    int left = -1, top = -1;
    ExpectWindow(Caption(), 800, 600, left, top);

    // The old 640x480 viewport sat in the lower left (OpenGL counts rows from the
    // bottom): it reached neither the right-hand 160 columns nor the top 120 rows.
    const auto Right = [&](const Screenshot &Shot) { return LitPixels(Shot, left + 640, top, left + 800, top + 600); };
    const auto Upper = [&](const Screenshot &Shot) { return LitPixels(Shot, left, top, left + 800, top + 120); };
    const Screenshot shot =
        ShootUntil([&](const Screenshot &Shot) { return Right(Shot) > 1000 && Upper(Shot) > 1000; });
    EXPECT_GT(Right(shot), 1000) << "the grid in the new columns";
    EXPECT_GT(Upper(shot), 1000) << "the console in the new rows";
    EXPECT_EQ(LitPixels(shot, left + 800, top), 0) << "nothing right of the window";
    EXPECT_EQ(LitPixels(shot, left, top + 600), 0) << "nothing below the window";

    PressEscape(Caption());
    EXPECT_EQ(engine->Wait(QuitSeconds), 0) << Tree.Read("bin/stderr.txt");
    const std::vector<std::string> log = Tree.KernelLog();
    EXPECT_EQ(HasLineStarting(log, " Resizing SDL window : "), Mode() == 0) << Tree.Read("bin/Kernel.log");
    EXPECT_FALSE(HasLineStarting(log, " Failed resizing SDL window : ")) << Tree.Read("bin/Kernel.log");
    ExpectShutDown();
}

// A side of 0 takes the screen's (1280x1024 here), and the frames fill that window: the
// grid reaches the columns right of 1024 and the rows below 768.
TEST_P(PlatformEndToEnd, AZeroSizeTakesTheScreensAndDrawsIntoIt)
{
    Tree.Write("Config/Render.cfg", RenderConfig(Mode(), 0, 0));
    Tree.Write("Config/Autoexec.cfg", GridOn);
    auto engine = StartWithWindow();
    int left = -1, top = -1;
    ExpectWindow(Caption(), 1280, 1024, left, top);
    const auto Right = [&](const Screenshot &Shot) { return LitPixels(Shot, left + 1024, top, left + 1280, top + 1024); };
    const auto Lower = [&](const Screenshot &Shot) { return LitPixels(Shot, left, top + 768, left + 1280, top + 1024); };
    const Screenshot shot =
        ShootUntil([&](const Screenshot &Shot) { return Right(Shot) > 1000 && Lower(Shot) > 1000; });
    EXPECT_GT(Right(shot), 1000) << "the grid right of 1024";
    EXPECT_GT(Lower(shot), 1000) << "the grid below 768";
    PressEscape(Caption());
    EXPECT_EQ(engine->Wait(QuitSeconds), 0) << Tree.Read("bin/stderr.txt");
    ExpectShutDown();
}

INSTANTIATE_TEST_SUITE_P(RenderModes, PlatformEndToEnd, ::testing::Values(0, 1), ModeName);

TEST_F(EngineUnderX, AnUnknownRenderModeOpensNoWindowAndTheRunGoesOn)
{
    Tree.Write("Config/Render.cfg", RenderConfig(5, 1024, 768));
    Tree.Write("Config/Autoexec.cfg", QuitAtOnce);
    EXPECT_EQ(Tree.Run(RunSeconds, Server.Environment()), 0);
    const std::vector<std::string> log = Tree.KernelLog();
    EXPECT_TRUE(InOrder(log, {"KaCManagerRenderAPI::INIT SUCESS", "KaCManagerInputCommand::INIT SUCESS",
                              "KaCManagerControl::INIT SUCESS", "KaCManagerRenderAPI::ShutDown"}))
        << Tree.Read("bin/Kernel.log");
    const std::string windows = X("xwininfo -root -tree");
    EXPECT_EQ(windows.find("Kalvadan"), std::string::npos) << windows;
}

// Another client destroying the Win32 window (a window manager's kill, say) ends the run.
TEST_F(EngineUnderX, Win32WindowClosedFromOutsideQuits)
{
    Tree.Write("Config/Render.cfg", RenderConfig(1, 640, 480));
    auto engine = StartWithWindow();
    OnWindow(CaptionOf(1), "windowclose");
    EXPECT_EQ(engine->Wait(QuitSeconds), 0) << Tree.Read("bin/stderr.txt");
    ExpectShutDown();
}

// The server's screen is 1280x1024: full screen at that size is a bare window covering
// it; any other size is refused, shown on standard error, and ends the run.
TEST_F(EngineUnderX, Win32FullScreenAtTheScreenSize)
{
    Tree.Write("Config/Render.cfg", RenderConfig(1, 1280, 1024, true));
    auto engine = StartWithWindow();
    const std::string info = WindowInfo(CaptionOf(1));
    for (const char *expected : {"Absolute upper-left X:  0\n", "Absolute upper-left Y:  0\n", "Width: 1280\n",
                                 "Height: 1024\n"})
        EXPECT_NE(info.find(expected), std::string::npos) << expected << info;
    PressEscape(CaptionOf(1));
    EXPECT_EQ(engine->Wait(QuitSeconds), 0) << Tree.Read("bin/stderr.txt");
    EXPECT_EQ(Tree.Read("bin/stderr.txt").find("Display Mode Not Compatible"), std::string::npos);
    ExpectShutDown();
}

TEST_F(EngineUnderX, Win32FullScreenAtAnotherSizeIsRefusedAndQuits)
{
    Tree.Write("Config/Render.cfg", RenderConfig(1, 1024, 768, true));
    EXPECT_EQ(Tree.Run(RunSeconds, Server.Environment()), 0);
    EXPECT_NE(Tree.Read("bin/stderr.txt").find("Error: Display Mode Not Compatible\n"), std::string::npos)
        << Tree.Read("bin/stderr.txt");
    ExpectShutDown();
}

// Without a display SDL either fails to start or offers no OpenGL, and the run ends
// with status 1; the Win32 mode's window is not made, its manager is disabled and the
// run goes on to the quit of its start-up script.
TEST(PlatformWithoutDisplay, EndsOrGoesOnWithTheFailureLine)
{
    struct Case
    {
        int Mode;
        const char *StartUp;
        int Status;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {0, StayOpen, 1, {}},
        {1, QuitAtOnce, 0,
         {"KaCManagerRenderAPI::FAILED CreateWindowExA",
          "Manager:MANAGER_RENDER_API::ERROR INIT FAILED MANAGER DISABLE",
          "KaCManagerInputCommand::FAILED DirectInput8Create", "KaCKernel::Launch engine",
          "KaCManagerRenderAPI::ShutDown"}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Mode);
        RuntimeTree tree;
        tree.Write("Config/Render.cfg", RenderConfig(c.Mode, 1024, 768));
        tree.Write("Config/Autoexec.cfg", c.StartUp);
        EXPECT_EQ(tree.Run(RunSeconds, "env -u DISPLAY"), c.Status) << tree.Read("bin/stderr.txt");
        const std::vector<std::string> log = tree.KernelLog();
        EXPECT_FALSE(Contains(log, "KaCManagerRenderAPI::INIT SUCESS"));
        if (c.Mode == 0)
        {
            const auto failure = std::find_if(log.begin(), log.end(), [](const std::string &line) {
                return line.rfind("Failed getting Video Info : ", 0) == 0 ||
                       line.rfind("Failed to Create Window : ", 0) == 0;
            });
            EXPECT_NE(failure, log.end()) << tree.Read("bin/Kernel.log");
            EXPECT_FALSE(Contains(log, "KaCKernel::Launch engine"));
        }
        else
        {
            EXPECT_TRUE(InOrder(log, c.Lines)) << tree.Read("bin/Kernel.log");
        }
    }
}
