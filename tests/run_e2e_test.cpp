// The run command's runtime tree, laid out by scripts/run_tree.sh around the engine built
// for the tests and started under a private Xvfb: it plays the demo game by default and
// runs the shipped plain start-up with "engine"; laid out again in another mode, it
// follows; a mode it does not know lays out nothing. The repository's start-up file is
// left as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "support/enginewindow.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/xvfb.h"

namespace
{
const std::string GameLine = "KaCManagerLoad Loading file :def.lscr";
const std::string PlainLine = "KaCManagerLoad Loading file :space.skyb";

// scripts/run_tree.sh FOLDER EXECUTABLE Arguments; its exit status.
int LayOut(const std::filesystem::path &Folder, const std::string &Arguments)
{
    const std::string Command = std::string("'") + KALVADAN_SOURCE_DIR + "/scripts/run_tree.sh' '" +
                                Folder.string() + "' '" + KALVADAN_BIN_DIR + "/Kalvadan' " + Arguments +
                                " > /dev/null 2>&1";
    const int Status = std::system(Command.c_str());
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

std::string ShippedStartUp()
{
    std::ifstream In(std::string(KALVADAN_SOURCE_DIR) + "/Config/Autoexec.cfg", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}
}

TEST(RunTree, PlaysTheGameByDefaultAndTheShippedPlainStartUpWithEngine)
{
    struct Case
    {
        const char *Arguments;
        const std::string &Loaded;
        const std::string &NotLoaded;
    };
    // One tree for all: each lay-out replaces the one before.
    const Case Cases[] = {
        {"", GameLine, PlainLine},
        {"engine", PlainLine, GameLine},
        {"game", GameLine, PlainLine},
    };
    const std::string Shipped = ShippedStartUp();
    Xvfb Server;
    ASSERT_TRUE(Server.IsRunning());
    RuntimeTree Tree(RuntimeTree::Layout::Empty);
    EngineWindow Window(Server, Tree.GetRoot());
    for (const Case &c : Cases)
    {
        ASSERT_EQ(LayOut(Tree.GetRoot(), c.Arguments), 0) << c.Arguments;
        Tree.Remove("bin/Kernel.log");
        std::future<int> Engine = std::async(std::launch::async, [&] {
            return Tree.Run(RunLimitSeconds, Server.Environment() + " ASAN_OPTIONS=detect_leaks=0");
        });
        EXPECT_TRUE(Tree.WaitForLogLine(c.Loaded, WaitSeconds)) << "'" << c.Arguments << "'\n" << Tree.Diagnostics();
        EXPECT_EQ(Window.Key("Escape"), 0) << Window.Output;
        EXPECT_EQ(Engine.get(), 0) << Tree.Diagnostics();
        const std::vector<std::string> Log = Tree.KernelLog();
        EXPECT_FALSE(Contains(Log, c.NotLoaded)) << "'" << c.Arguments << "'";
        EXPECT_FALSE(Contains(Log, "KaCKernel::Error init game engine")) << Tree.Diagnostics();
        EXPECT_EQ(Tree.CallStack(), "");
    }
    EXPECT_EQ(ShippedStartUp(), Shipped);

    RuntimeTree Untouched(RuntimeTree::Layout::Empty);
    EXPECT_EQ(LayOut(Untouched.GetRoot(), "play"), 2);
    EXPECT_TRUE(std::filesystem::is_empty(Untouched.GetRoot()));
}
