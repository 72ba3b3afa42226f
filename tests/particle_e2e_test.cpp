// Particle systems in the real engine under Xvfb: Autoexec.cfg loads the shipped
// fountain.part; two screenshots a second apart show lit particles where the first camera
// looks, and not the same pixels; once a timer switches the emitter off, a third shows
// the scene without them. The manager starts, shuts down and raises no draw warning.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/actionline.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/screenshot.h"
#include "support/timerfile.h"
#include "support/xvfb.h"

namespace
{
const int RunSeconds = 90;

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
    // The emitter goes off 7 s after the time manager starts, the run ends at 12 s; the
    // screenshots are timed from the first frame, which loads the fountain.
    Tree.Write("Data/Base/Timer/EmitterOff.Tim",
               TimerFile("EmitterOff", 700, 1, 0, "MANAGER_ENTITY_SET_ACTIF_OFF", "FountainEmitter"));
    Tree.Write("Data/Base/Timer/QuitLater.Tim", QuitTimerFile(1200));
    Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n" + Action("MANAGER_OUTPUT_TURN_ON_FPS") +
                                          Action("MANAGER_TIME_LOAD", {"EmitterOff"}) +
                                          Action("MANAGER_TIME_LOAD", {"QuitLater"}) +
                                          Action("MANAGER_LOAD_LOAD", {"fountain.part"}));
    // Frames that draw leave driver allocations the leak check cannot attribute.
    std::future<int> Engine = std::async(std::launch::async, [&] {
        return Tree.Run(RunSeconds, Server.Environment() + " ASAN_OPTIONS=detect_leaks=0");
    });
    ASSERT_TRUE(Tree.WaitForLogLine("KaCManagerLoad Loading file :fountain.part", 60)) << Tree.Diagnostics();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Screenshot First = Screenshot::OfDisplay(Server.GetDisplay(), (Tree.GetRoot() / "first.ppm").string());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Screenshot Later = Screenshot::OfDisplay(Server.GetDisplay(), (Tree.GetRoot() / "later.ppm").string());
    // Past the timer that switches the emitter off, before the one that quits.
    std::this_thread::sleep_for(std::chrono::milliseconds(5500));
    const Screenshot Without = Screenshot::OfDisplay(Server.GetDisplay(), (Tree.GetRoot() / "without.ppm").string());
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
