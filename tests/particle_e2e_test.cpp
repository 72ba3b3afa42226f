// Particle systems in the real engine under Xvfb: Autoexec.cfg loads the shipped
// fountain.part; two screenshots show lit particles where the first camera looks, and
// not the same pixels; once the emitter is switched off, a third shows the scene
// without them. The manager starts, shuts down and raises no draw warning.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "support/actionline.h"
#include "support/framecount.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/screenshot.h"
#include "support/waituntil.h"
#include "support/xvfb.h"

namespace
{
const int RunSeconds = RunLimitSeconds;

// Pixels lit in one screenshot and not the other.
int Differing(const Screenshot &A, const Screenshot &B)
{
    int Count = 0;
    for (int y = 0; y < A.Height && y < B.Height; ++y)
        for (int x = 0; x < A.Width && x < B.Width; ++x)
            if (A.At(x, y).Lit() != B.At(x, y).Lit())
                ++Count;
    return Count;
}
}

TEST(ParticleEndToEnd, TheShippedFountainLoadedAtStartUpDrawsMovingParticles)
{
    Xvfb Server;
    ASSERT_TRUE(Server.IsRunning());
    RuntimeTree Tree;
    FrameCount Frames(Tree);
    Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n" + Action("MANAGER_OUTPUT_TURN_ON_FPS") +
                                          FrameCount::StartUp() + Action("MANAGER_LOAD_LOAD", {"fountain.part"}));
    // Frames that draw leave driver allocations the leak check cannot attribute.
    std::future<int> Engine = std::async(std::launch::async, [&] {
        return Tree.Run(RunSeconds, Server.Environment() + " ASAN_OPTIONS=detect_leaks=0");
    });
    ASSERT_TRUE(Tree.WaitForLogLine("KaCManagerLoad Loading file :fountain.part", WaitSeconds)) << Tree.Diagnostics();
    const auto Shoot = [&](const std::string &Name) {
        return Screenshot::OfDisplay(Server.GetDisplay(), (Tree.GetRoot() / (Name + ".ppm")).string());
    };
    bool Shown = false;
    const Screenshot First =
        ShootUntil([&] { return Shoot("first"); }, [](const Screenshot &Shot) { return Shot.Lit() > 200; }, Shown);
    const Screenshot Later = ShootUntil(
        [&] { return Shoot("later"); },
        [&](const Screenshot &Shot) { return Shot.Lit() > 200 && Differing(First, Shot) > 100; }, Shown);
    // The emitter switched off: the particles alive die and no others are born.
    Frames.SendEveryFrame(Action("MANAGER_ENTITY_SET_ACTIF_OFF", {"FountainEmitter"}));
    const Screenshot Without = ShootUntil(
        [&] { return Shoot("without"); }, [&](const Screenshot &Shot) { return Shot.Lit() < First.Lit() / 10; },
        Shown);
    Frames.SendEveryFrame(Action("KERNEL_QUIT"));
    ASSERT_EQ(Engine.get(), 0) << Tree.Diagnostics();
    ASSERT_FALSE(First.Empty() || Later.Empty() || Without.Empty());

    EXPECT_GT(First.Lit(), 200) << "particles around the origin";
    EXPECT_GT(Later.Lit(), 200);
    EXPECT_GT(Differing(First, Later), 100) << "the particles moved and others were born";
    EXPECT_LT(Without.Lit(), First.Lit() / 10) << "nothing once the emitter is off";

    const std::vector<std::string> Log = Tree.KernelLog();
    const std::string Text = Tree.Read("bin/Kernel.log");
    for (const char *Line : {"KaCManagerPatricleEngine::INIT SUCESS", "KaCManagerLoad Loading file :fountain.part",
                             "KaCManagerPatricleEngine::ShutDown"})
        EXPECT_TRUE(Contains(Log, Line)) << Line << "\n" << Text;
    for (const char *Line : {"ManagerParticuleEngine::WARNING Draw process", "ManagerPVS::WARNING Draw process",
                             "KaCManagerPatricleEngine::KaCExpFileNotFound->",
                             "KaCManagerPatricleEngine KaCeption loading KaCParticleEngine"})
        EXPECT_FALSE(Contains(Log, Line)) << Line << "\n" << Text;
    EXPECT_EQ(Tree.CallStack(), "");
}
