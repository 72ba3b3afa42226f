// Effect meshes with counts no draw can get through, in the real engine under a private
// Xvfb: entities carry a ".sucy" and a ".wadi" whose ring and disc counts are the largest
// a file can hold. The engine refuses both with a line naming the file and goes on
// drawing frames, and SIGTERM still ends the run cleanly.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <signal.h>

#include "support/actionline.h"
#include "support/engineprocess.h"
#include "support/entityfile.h"
#include "support/framecount.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/xvfb.h"

namespace
{
// Frames drawn with both entities loaded before the run is ended.
const long FramesToSee = 30;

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
    const FrameCount Frames(Tree);
    Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n" + Action("MANAGER_LOAD_LOAD", {"Ring.ent"}) +
                                          Action("MANAGER_LOAD_LOAD", {"Pool.ent"}) +
                                          FrameCount::StartUp());

    EngineProcess Engine(Tree, Server.GetDisplay(), false);
    ASSERT_TRUE(Engine.WaitForLogLine(
        "KaCMeshSummonCylenderEffect::LoadFile more than 255 circles: ../Data/Base/Mesh/Effect/huge.sucy", WaitSeconds))
        << Tree.Diagnostics();
    ASSERT_TRUE(Engine.WaitForLogLine(
        "KaCMeshWaterDisqueEffect::LoadFile more than 255 layers: ../Data/Base/Mesh/Effect/huge.wadi", WaitSeconds))
        << Tree.Diagnostics();

    ASSERT_TRUE(Frames.WaitFrames(FramesToSee)) << Tree.Diagnostics();

    ASSERT_EQ(kill(Engine.GetPid(), SIGTERM), 0);
    EXPECT_EQ(Engine.Wait(WaitSeconds), 0) << Tree.Diagnostics();
    EXPECT_FALSE(Contains(Tree.KernelLog(), "KaCKernel::ManagerOutput ERROR in Render process")) << Tree.Diagnostics();
}
