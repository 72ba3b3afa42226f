// Effect meshes with counts no draw can get through, in the real engine under a private
// Xvfb: entities carry a ".sucy" and a ".wadi" whose ring and disc counts are the largest
// a file can hold. The engine refuses both with a line naming the file and goes on
// drawing frames, and SIGTERM still ends the run cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <signal.h>

#include "support/actionline.h"
#include "support/engineprocess.h"
#include "support/entityfile.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/timerfile.h"
#include "support/xvfb.h"

namespace
{
// A machine shared with other builds may be slow to start the engine and to draw.
const int Deadline = 120;
// Frames drawn with both entities loaded before the run is ended.
const long FramesToSee = 30;
const char *const Tick = "KaCManagerLoad Loading file :Tick.exec";

std::string Tagged(const std::vector<std::pair<std::string, std::string>> &Lines)
{
    std::string Text;
    for (const auto &Line : Lines)
        Text += "<" + Line.first + ">" + Line.second + "<#" + Line.first + ">\n";
    return Text;
}
}

TEST(EffectEndToEnd, HugeRingAndDiscCountsAreRefusedAndFramesGoOnUntilSigTerm)
{
    Xvfb Server;
    ASSERT_TRUE(Server.IsRunning());
    RuntimeTree Tree;
    Tree.Write("Data/Base/Mesh/Effect/huge.sucy",
               Tagged({{"Object name", "huge"}, {"Object type", "336"}, {"NumberFace", "4"}, {"Rayon", "10"},
                       {"Height", "150"}, {"NumberCircle", "2147483647"}, {"SizeBetwenCircle", "2"},
                       {"Texture", "wave"}}));
    Tree.Write("Data/Base/Mesh/Effect/huge.wadi",
               Tagged({{"Object name", "huge"}, {"Object type", "337"}, {"Number Face", "16"},
                       {"Number Layer", "2147483647"}, {"Rayon", "40"}}));
    Tree.Write("Data/Base/Entity/Ring.ent", EntityFile("Ring", "huge.sucy", 0));
    Tree.Write("Data/Base/Entity/Pool.ent", EntityFile("Pool", "huge.wadi", 0));
    // Loads an empty exec file in every frame: the load manager's line counts the frames.
    Tree.Write("Data/Base/Exec/Tick.exec", "");
    Tree.Write("Data/Base/Timer/Tick.Tim", TimerFile("Tick", 0, -1, 0, "MANAGER_LOAD_LOAD", "Tick.exec"));
    Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n" + Action("MANAGER_LOAD_LOAD", {"Ring.ent"}) +
                                          Action("MANAGER_LOAD_LOAD", {"Pool.ent"}) +
                                          Action("MANAGER_TIME_LOAD", {"Tick"}));

    EngineProcess Engine(Tree, Server.GetDisplay(), false);
    ASSERT_TRUE(Engine.WaitForLogLine(
        "KaCMeshSummonCylenderEffect::LoadFile more than 255 circles: ../Data/Base/Mesh/Effect/huge.sucy", Deadline))
        << Tree.Diagnostics();
    ASSERT_TRUE(Engine.WaitForLogLine(
        "KaCMeshWaterDisqueEffect::LoadFile more than 255 layers: ../Data/Base/Mesh/Effect/huge.wadi", Deadline))
        << Tree.Diagnostics();

    const auto Frames = [&Tree]() {
        const std::vector<std::string> Log = Tree.KernelLog();
        return std::count(Log.begin(), Log.end(), Tick);
    };
    const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(Deadline);
    while (Frames() < FramesToSee && std::chrono::steady_clock::now() < Until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_GE(Frames(), FramesToSee) << Tree.Diagnostics();

    ASSERT_EQ(kill(Engine.GetPid(), SIGTERM), 0);
    EXPECT_EQ(Engine.Wait(30), 0) << Tree.Diagnostics();
    EXPECT_FALSE(Contains(Tree.KernelLog(), "KaCKernel::ManagerOutput ERROR in Render process")) << Tree.Diagnostics();
}
