// The real engine in a temporary runtime tree under a private Xvfb: its window, its
// start-up and shut-down lines, and the three ways a person ends it (Escape, a window
// manager's SIGTERM, no display at all).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/xvfb.h"

namespace
{
const char *const Caption = "Kalvadan Engine Beta 5 SDL OpenGl Rendering";
const char *const StayOpen = "<GameEngine>0<#GameEngine>\n";
const char *const QuitAtOnce =
    "<GameEngine>0<#GameEngine>\n"
    "<Action><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param><#Action>\n";
const int StartSeconds = 60;
const int QuitSeconds = 30;

std::string RenderConfig(int Mode, int Width, int Height)
{
    return "<RenderMode>" + std::to_string(Mode) + "<#RenderMode>\n<ScreenWidth>" + std::to_string(Width) +
           "<#ScreenWidth>\n<ScreenHeight>" + std::to_string(Height) +
           "<#ScreenHeight>\n<ScreenDepth>32<#ScreenDepth>\n<FullScreen>0<#FullScreen>\n";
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

// The engine started in the background from the tree's bin/, so that the test can look
// at its window and send it keys and signals while it runs.
class EngineProcess
{
public:
    EngineProcess(const RuntimeTree &Tree, const std::string &Display) : Tree(Tree)
    {
        const std::string bin = (Tree.GetRoot() / "bin").string();
        const std::string leaks = RuntimeTree::LeakOptions();
        Pid = fork();
        if (Pid == 0)
        {
            if (chdir(bin.c_str()) != 0)
                _exit(126);
            setenv("DISPLAY", Display.c_str(), 1);
            setenv("LSAN_OPTIONS", leaks.c_str(), 1);
            // As RuntimeTree::Run: no leak check for whole engine runs, no sound device.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            setenv("ALSOFT_DRIVERS", "null", 1);
            const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            execl("./Kalvadan", "./Kalvadan", (char *)nullptr);
            _exit(127);
        }
    }
    ~EngineProcess()
    {
        if (Pid > 0)
            Wait(0);
    }
    EngineProcess(const EngineProcess &) = delete;
    EngineProcess &operator=(const EngineProcess &) = delete;

    pid_t GetPid() const { return Pid; }

    // The exit status, or 124 when the engine was still running after Seconds (it is
    // then killed), or -1 when it died of a signal.
    int Wait(int Seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
        int status = 0;
        for (;;)
        {
            if (waitpid(Pid, &status, WNOHANG) == Pid)
                break;
            if (std::chrono::steady_clock::now() >= deadline)
            {
                kill(Pid, SIGKILL);
                waitpid(Pid, &status, 0);
                Pid = -1;
                return 124;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // True once the log holds Line; false when the engine ended first or time ran out.
    bool WaitForLogLine(const std::string &Line, int Seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (Contains(Tree.KernelLog(), Line))
                return true;
            int status = 0;
            if (waitpid(Pid, &status, WNOHANG) == Pid)
            {
                Pid = -1;
                return Contains(Tree.KernelLog(), Line);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

private:
    const RuntimeTree &Tree;
    pid_t Pid = -1;
};

class PlatformEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.IsRunning());
        Tree.Write("Config/Autoexec.cfg", StayOpen);
    }

    // Starts the engine and waits until its window is open. The engine is connected to
    // the server before the test's own X clients come and go, so the server never
    // resets under it.
    std::unique_ptr<EngineProcess> StartWithWindow()
    {
        auto engine = std::make_unique<EngineProcess>(Tree, Server.GetDisplay());
        EXPECT_TRUE(engine->WaitForLogLine("KaCManagerRenderAPI::INIT SUCESS", StartSeconds))
            << Tree.Read("bin/Kernel.log") << Tree.Read("bin/stderr.txt");
        return engine;
    }

    std::string X(const std::string &command, int *Status = nullptr)
    {
        return Capture(Server.Environment() + " " + command + " 2>&1", Status);
    }

    std::string WindowInfo()
    {
        return X(std::string("xwininfo -name '") + Caption + "'");
    }

    void PressEscape()
    {
        int status = -1;
        const std::string output = X(std::string("timeout 20 xdotool search --sync --name '^") + Caption +
                                         "$' windowfocus --sync key Escape",
                                     &status);
        EXPECT_EQ(status, 0) << output;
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
}

TEST_F(PlatformEndToEnd, OpensItsWindowAndEscapeQuits)
{
    auto engine = StartWithWindow();
    const std::string info = WindowInfo();
    EXPECT_NE(info.find("Width: 1024\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Height: 768\n"), std::string::npos) << info;
    PressEscape();
    EXPECT_EQ(engine->Wait(QuitSeconds), 0) << Tree.Read("bin/stderr.txt");

    const std::vector<std::string> log = Tree.KernelLog();
    EXPECT_TRUE(InOrder(log, {"KaCKernel::Starting init process", "KaCManagerRenderAPI::INIT SUCESS",
                              "KaCManagerInputCommand::INIT SUCESS", "KaCManagerControl::TOTAL MESSAGE BIND :32",
                              "KaCManagerControl::INIT SUCESS", "KaCKernel::INIT SUCESS"}))
        << Tree.Read("bin/Kernel.log");
    ExpectShutDown();
}

TEST_F(PlatformEndToEnd, SigTermQuitsLikeAWindowClose)
{
    auto engine = StartWithWindow();
    ASSERT_EQ(kill(engine->GetPid(), SIGTERM), 0);
    EXPECT_EQ(engine->Wait(QuitSeconds), 0) << Tree.Read("bin/stderr.txt");
    ExpectShutDown();
}

TEST_F(PlatformEndToEnd, WindowTakesItsSizeFromTheSettings)
{
    Tree.Write("Config/Render.cfg", RenderConfig(0, 640, 480));
    auto engine = StartWithWindow();
    const std::string tree = X("xwininfo -root -tree");
    EXPECT_NE(tree.find(std::string("\"") + Caption + "\""), std::string::npos) << tree;
    const std::string info = WindowInfo();
    EXPECT_NE(info.find("Width: 640\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Height: 480\n"), std::string::npos) << info;
    PressEscape();
    EXPECT_EQ(engine->Wait(QuitSeconds), 0);
    ExpectShutDown();
}

// SDL picks the window height itself; the viewport's aspect must not divide by zero.
TEST_F(PlatformEndToEnd, HeightZeroStillRunsAndQuits)
{
    Tree.Write("Config/Render.cfg", RenderConfig(0, 640, 0));
    auto engine = StartWithWindow();
    PressEscape();
    EXPECT_EQ(engine->Wait(QuitSeconds), 0) << Tree.Read("bin/stderr.txt");
    ExpectShutDown();
}

TEST_F(PlatformEndToEnd, RenderModeOneIsRefusedAndTheRunGoesOn)
{
    Tree.Write("Config/Render.cfg", RenderConfig(1, 1024, 768));
    Tree.Write("Config/Autoexec.cfg", QuitAtOnce);
    EXPECT_EQ(Tree.Run(QuitSeconds, Server.Environment()), 0);
    const std::vector<std::string> log = Tree.KernelLog();
    EXPECT_TRUE(InOrder(log, {"KaCManagerRenderAPI::Render mode 1 is not available in this build",
                              "Manager:MANAGER_RENDER_API::ERROR INIT FAILED MANAGER DISABLE",
                              "KaCManagerInputCommand::Render mode 1 is not available in this build",
                              "Manager:MANAGER_INPUTCOMMAND::ERROR INIT FAILED MANAGER DISABLE",
                              "KaCManagerControl::INIT SUCESS"}))
        << Tree.Read("bin/Kernel.log");
    EXPECT_FALSE(Contains(log, "KaCManagerRenderAPI::INIT SUCESS"));
    EXPECT_EQ(X("xwininfo -root -tree").find(Caption), std::string::npos);
}

// Without a display SDL either fails to start or offers no OpenGL; either way the run
// ends with status 1 and one of the render manager's failure lines.
TEST(PlatformWithoutDisplay, EndsWithStatusOneAndTheFailureLine)
{
    RuntimeTree tree;
    tree.Write("Config/Autoexec.cfg", StayOpen);
    EXPECT_EQ(tree.Run(QuitSeconds, "env -u DISPLAY"), 1);
    const std::vector<std::string> log = tree.KernelLog();
    const auto failure = std::find_if(log.begin(), log.end(), [](const std::string &line) {
        return line.rfind("Failed getting Video Info : ", 0) == 0 || line.rfind("Failed to Create Window : ", 0) == 0;
    });
    EXPECT_NE(failure, log.end()) << tree.Read("bin/Kernel.log");
    EXPECT_FALSE(Contains(log, "KaCManagerRenderAPI::INIT SUCESS"));
    EXPECT_FALSE(Contains(log, "KaCKernel::Launch engine"));
}
