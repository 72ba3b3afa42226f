// Entities in the real engine under Xvfb: an Autoexec.cfg that loads an entity carrying
// the shipped crate model in front of the first camera shows the crate in a screenshot
// and keeps it still frames later; entity messages make it current and give it a
// velocity, and a later screenshot shows it moved by the physics step. The entity, physics and gizmo managers start and shut down.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "support/actionline.h"
#include "support/enginewindow.h"
#include "support/entityfile.h"
#include "support/framecount.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/screenshot.h"
#include "support/waituntil.h"
#include "support/xvfb.h"

namespace
{
const int RunSeconds = RunLimitSeconds;

// What of the entity a screenshot shows: its lit pixels, where their middle lies, the
// pixels of its crate's orange (200, 140, 60), and those of its green up axis and magenta
// heading (drawn over the red forward axis).
struct Seen
{
    int Lit = 0;
    double X = 0.0;
    double Y = 0.0;
    int Crate = 0;
    int Green = 0;
    int Magenta = 0;
};

Seen Look(const Screenshot &Shot)
{
    Seen s;
    for (int y = 0; y < Shot.Height; ++y)
        for (int x = 0; x < Shot.Width; ++x)
        {
            const ScreenPixel p = Shot.At(x, y);
            if (!p.Lit())
                continue;
            ++s.Lit;
            s.X += x;
            s.Y += y;
            if (std::abs(p.R - 200) < 40 && std::abs(p.G - 140) < 40 && std::abs(p.B - 60) < 40)
                ++s.Crate;
            if (p.R < 60 && p.G > 200 && p.B < 60)
                ++s.Green;
            if (p.R > 200 && p.G < 60 && p.B > 200)
                ++s.Magenta;
        }
    if (s.Lit > 0)
    {
        s.X /= s.Lit;
        s.Y /= s.Lit;
    }
    return s;
}

class EntityEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Server.IsRunning()); }
    void TearDown() override
    {
        if (!Engine.valid())
            return;
        if (Engine.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            Window.Key("Escape");
        Engine.wait();
    }

    // Autoexec.cfg hides the frame counter, starts the frame count, loads Ship.ent, then
    // Actions.
    void Start(const std::string &Actions)
    {
        // At the origin, which the first camera looks at: the shipped crate (a cube of 20
        // units in its orange texture), the axis and vector lines (20 units: green and blue
        // axes and the magenta heading over the red one), and a box gizmo.
        Tree.Write("Data/Base/Entity/Ship.ent", EntityFile("Ship", "crate.3ds", 10));
        Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n" + Action("MANAGER_OUTPUT_TURN_ON_FPS") +
                                              FrameCount::StartUp() + Action("MANAGER_LOAD_LOAD", {"Ship.ent"}) +
                                              Actions);
        // Frames that draw lines leave driver allocations the leak check cannot attribute.
        Engine = std::async(std::launch::async,
                            [this] { return Tree.Run(RunSeconds, Server.Environment() + " ASAN_OPTIONS=detect_leaks=0"); });
    }

    // The first screenshot that shows the entity, once the first frame has loaded it.
    Screenshot ShootEntity()
    {
        EXPECT_TRUE(Tree.WaitForLogLine("Load Entity Success:Ship.ent", WaitSeconds)) << Tree.Diagnostics();
        bool Shown = false;
        const Screenshot Shot = ShootUntil([&] { return Shoot("first"); },
                                           [](const Screenshot &Shot) { return Look(Shot).Lit > 100; }, Shown);
        EXPECT_TRUE(Shown) << Tree.Diagnostics();
        return Shot;
    }

    Screenshot Shoot(const std::string &Name) const
    {
        return Screenshot::OfDisplay(Server.GetDisplay(), (Tree.GetRoot() / (Name + ".ppm")).string());
    }

    // Escape ends the run with status 0 and no failure on the way.
    void ExpectCleanEnd()
    {
        ASSERT_EQ(Window.Key("Escape"), 0) << Window.Output;
        ASSERT_EQ(Engine.get(), 0) << Tree.Diagnostics();
        const std::vector<std::string> Log = Tree.KernelLog();
        const std::string Text = Tree.Read("bin/Kernel.log");
        for (const char *Line : {"KaCManagerPhysics::INIT SUCESS", "KaCManagerLoad Loading file :Ship.ent",
                                 "Load Entity Success:Ship.ent", "Entity load mesh:crate.3ds",
                                 "KaCManagerEntity::ShutDown"})
            EXPECT_TRUE(Contains(Log, Line)) << Line << "\n" << Text;
        for (const char *Line : {"ManagerPVS::WARNING Draw process", "KaCKernel::KaCManagerPhysics ERROR in Physics process",
                                 "KaCKernel::ManagerOutput ERROR in Render process",
                                 "KaCManagerMaterial KaCeption loading MAterial"})
            EXPECT_FALSE(Contains(Log, Line)) << Line << "\n" << Text;
        EXPECT_EQ(Tree.CallStack(), "");
    }

    Xvfb Server;
    RuntimeTree Tree;
    FrameCount Frames{Tree};
    EngineWindow Window{Server, Tree.GetRoot()};
    std::future<int> Engine;
};
}

TEST_F(EntityEndToEnd, AnEntityLoadedAtStartUpIsDrawnInFrontOfTheFirstCameraAndStaysStill)
{
    Start("");
    const Seen First = Look(ShootEntity());
    ASSERT_TRUE(Frames.WaitFrames(20)) << Tree.Diagnostics();
    const Seen Later = Look(Shoot("later"));
    ExpectCleanEnd();
    EXPECT_GT(First.Lit, 100) << "the entity's lines";
    EXPECT_GT(First.Crate, 20000) << "its crate";
    EXPECT_GT(First.Green, 20) << "its green up axis";
    EXPECT_GT(First.Magenta, 20) << "its magenta heading";
    EXPECT_EQ(Later.Lit, First.Lit);
    EXPECT_EQ(Later.X, First.X) << "nothing moves it";
}

TEST_F(EntityEndToEnd, EntityMessagesMakeItCurrentAndItsVelocityMovesItEveryFrame)
{
    Start("");
    const Seen First = Look(ShootEntity());
    // The physics step moves it by the time since the step before, the first one by the
    // whole start-up: sent once the entity is seen, the messages move it from there, not
    // out of view before a slow machine shows it. Against the velocity: 5 units a second
    // towards +x.
    Frames.SendEveryFrame(Action("MANAGER_ENTITY_SET_CURRENT", {"ship"}) +
                          Action("MANAGER_ENTITY_CURRENT_ENTITY_SET_VELOCITY", {"-5", "0", "0"}));
    bool Moved = false;
    const Seen Later = Look(ShootUntil([&] { return Shoot("later"); },
                                       [&](const Screenshot &Shot) {
                                           const Seen Now = Look(Shot);
                                           return std::hypot(Now.X - First.X, Now.Y - First.Y) > 10.0;
                                       },
                                       Moved));
    ExpectCleanEnd();
    EXPECT_GT(First.Lit, 100);
    EXPECT_GT(Later.Lit, 100) << "still in view";
    EXPECT_GT(Later.Crate, 20000) << "the crate moves with it";
    EXPECT_TRUE(Moved) << "moved on screen: " << First.X << ", " << First.Y << " to " << Later.X << ", " << Later.Y;
}
