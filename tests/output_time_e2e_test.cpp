// The real engine under Xvfb: the network manager's start-up line, and a ".Tim" timer
// loaded at start-up that ends the run on its own, in both render modes (SDL's clock
// and the Win32 mode's GetTickCount).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "support/runtimetree.h"
#include "support/timerfile.h"
#include "support/waituntil.h"
#include "support/xvfb.h"

namespace
{
bool HasLine(const std::vector<std::string> &Lines, const std::string &Line)
{
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

std::string Action(const std::string &Name, const std::string &Parameter)
{
    return "<Action><IDMessage>" + Name + "<#IDMessage><Number Param>1<#Number Param><Param:0>" + Parameter +
           "<#Param:0><#Action>\n";
}

// Half a second after the time manager's start, once.
const std::string QuitTimer = QuitTimerFile(50);

class OutputTimeEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Server.IsRunning()); }

    // The run's exit status; Seconds is how long it took.
    int RunWithStartUp(const std::string &Actions, const std::string &Checks = "")
    {
        Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n" + Actions);
        const auto Start = std::chrono::steady_clock::now();
        const int Status = Tree.Run(RunLimitSeconds, Server.Environment() + " " + Checks);
        Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        return Status;
    }

    Xvfb Server;
    RuntimeTree Tree;
    double Seconds = 0;
};

// Runs in render mode 0 (SDL) and in render mode 1 (Win32).
class OutputTimeModes : public OutputTimeEndToEnd, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        OutputTimeEndToEnd::SetUp();
        Tree.Write("Config/Render.cfg", "<RenderMode>" + std::to_string(GetParam()) +
                                            "<#RenderMode>\n<ScreenWidth>640<#ScreenWidth>\n"
                                            "<ScreenHeight>480<#ScreenHeight>\n");
    }
};
}

TEST_F(OutputTimeEndToEnd, StartUpLogsTheAdapterAddress)
{
    ASSERT_EQ(RunWithStartUp("<Action><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param><#Action>\n"), 0);
    const std::vector<std::string> Log = Tree.KernelLog();
    const std::regex Address("MAC Address: ([0-9A-F]{2}-){5}[0-9A-F]{2}");
    EXPECT_EQ(std::count_if(Log.begin(), Log.end(), [&](const std::string &l) { return std::regex_match(l, Address); }), 1)
        << Tree.Read("bin/Kernel.log");
    EXPECT_TRUE(HasLine(Log, "KaCManagerOutput::INIT SUCESS")) << Tree.Read("bin/Kernel.log");
    EXPECT_TRUE(HasLine(Log, "KaCManagerOutput::ShutDown"));
    EXPECT_TRUE(HasLine(Log, "KaCManagerTime::ShutDown"));
    EXPECT_EQ(Tree.CallStack(), "");
}

TEST_P(OutputTimeModes, ATimerFileEndsTheRunOnItsOwn)
{
    struct Case
    {
        const char *Label;
        std::string Actions;
    };
    const Case Cases[] = {
        {"through the time manager", Action("MANAGER_TIME_LOAD", "QuitLater")},
        {"through the load manager", Action("MANAGER_LOAD_LOAD", "QuitLater.Tim")},
    };
    for (const Case &c : Cases)
    {
        Tree.Write("Data/Base/Timer/QuitLater.Tim", QuitTimer);
        EXPECT_EQ(RunWithStartUp(c.Actions), 0) << c.Label << "\n" << Tree.Read("bin/Kernel.log");
        EXPECT_GE(Seconds, 0.5) << c.Label;
        const std::vector<std::string> Log = Tree.KernelLog();
        EXPECT_TRUE(HasLine(Log, "KaCManagerTime::ShutDown")) << c.Label << "\n" << Tree.Read("bin/Kernel.log");
        EXPECT_FALSE(HasLine(Log, "KaCKernel::ManagerOutput ERROR in Render process")) << c.Label;
        EXPECT_EQ(Tree.CallStack(), "") << c.Label;
    }
}

INSTANTIATE_TEST_SUITE_P(RenderModes, OutputTimeModes, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int> &Info) { return Info.param == 0 ? "SDL" : "Win32"; });

TEST_F(OutputTimeEndToEnd, ASteadyTimerKeepsFiringAndTheGridPassRuns)
{
    // The grid toggles at every frame check until the quit half a second in.
    Tree.Write("Data/Base/Timer/Toggle.Tim", TimerFile("Toggle", 0, -1, 0, "MANAGER_OUTPUT_TOGGLE_GRID"));
    Tree.Write("Data/Base/Timer/QuitLater.Tim", QuitTimer);
    // Once lines are drawn, the OpenGL driver that SDL_Quit unloads leaves allocations
    // the leak check can no longer attribute to any module: this run checks no leaks.
    ASSERT_EQ(RunWithStartUp(Action("MANAGER_TIME_LOAD", "Toggle") + Action("MANAGER_TIME_LOAD", "QuitLater"),
                             "ASAN_OPTIONS=detect_leaks=0"),
              0)
        << Tree.Read("bin/Kernel.log");
    EXPECT_FALSE(HasLine(Tree.KernelLog(), "KaCKernel::ManagerOutput ERROR in Render process"));
    EXPECT_FALSE(HasLine(Tree.KernelLog(), "KaCKernel::KaCManagerTime ERROR in check Message process"));
    EXPECT_EQ(Tree.CallStack(), "");
}
