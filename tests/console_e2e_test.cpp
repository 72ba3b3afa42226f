// The console in the real engine under a private Xvfb: F1 opens it, typed words run as
// commands, and keys that are not typed (Escape's release) still reach the bindings.
#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "support/framecount.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/waituntil.h"
#include "support/xvfb.h"

namespace
{
const char *const Caption = "Kalvadan Engine Beta 5 SDL OpenGl Rendering";
const std::string StayOpen = "<GameEngine>0<#GameEngine>\n";
const int RunSeconds = RunLimitSeconds;

class ConsoleEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.IsRunning());
        Tree.Write("Config/Autoexec.cfg", StayOpen + FrameCount::StartUp());
        Engine = std::async(std::launch::async, [this] { return Tree.Run(RunSeconds, Server.Environment()); });
    }
    void TearDown() override
    {
        if (Engine.valid())
            Engine.wait();
    }

    // Runs xdotool against the engine's window, waiting for it to appear; returns the status.
    int Keys(const std::string &Actions)
    {
        const std::string command = Server.Environment() + " timeout 60 xdotool search --sync --name '^" + Caption +
                                    "$' windowfocus --sync " + Actions + " 2>&1";
        FILE *pipe = popen(command.c_str(), "r");
        if (!pipe)
            return -1;
        char buffer[256];
        while (fgets(buffer, sizeof(buffer), pipe))
            Output += buffer;
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // F1 once the frame loop runs; true once the console has handled it and takes text.
    bool OpenConsole()
    {
        return Tree.WaitForLogLine("KaCKernel::Launch engine", WaitSeconds) && Keys("key F1") == 0 &&
               Frames.WaitHandled();
    }

    Xvfb Server;
    RuntimeTree Tree;
    FrameCount Frames{Tree};
    std::future<int> Engine;
    std::string Output;
};
}

TEST_F(ConsoleEndToEnd, F1OpensTheConsoleAndQuitEndsTheRun)
{
    ASSERT_TRUE(OpenConsole()) << Output << Tree.Diagnostics();
    ASSERT_EQ(Keys("type quit"), 0) << Output;
    ASSERT_EQ(Keys("key Return"), 0) << Output;
    EXPECT_EQ(Engine.get(), 0) << Tree.Read("bin/stderr.txt");

    const std::vector<std::string> log = Tree.KernelLog();
    EXPECT_TRUE(InOrder(log, {"KaCManagerConsol::INIT SUCESS", "KaCKernel::Launch engine",
                              "SEND:Message:300001 Number Parameter:0", "KaCManagerConsol::ShutDown"}))
        << Tree.Read("bin/Kernel.log");
    EXPECT_EQ(Tree.CallStack(), "");
}

// Typed presses are the console's; Escape is bound on its release, which it leaves alone.
TEST_F(ConsoleEndToEnd, EscapeStillQuitsWhileTheConsoleTakesText)
{
    ASSERT_TRUE(OpenConsole()) << Output << Tree.Diagnostics();
    ASSERT_EQ(Keys("type lq"), 0) << Output;
    ASSERT_EQ(Keys("key Escape"), 0) << Output;
    EXPECT_EQ(Engine.get(), 0) << Tree.Read("bin/stderr.txt");

    const std::vector<std::string> log = Tree.KernelLog();
    EXPECT_TRUE(Contains(log, "KaCManagerConsol::ShutDown")) << Tree.Read("bin/Kernel.log");
    EXPECT_FALSE(Contains(log, "SEND:Message:300001 Number Parameter:0"));
    EXPECT_EQ(Tree.CallStack(), "");
}
