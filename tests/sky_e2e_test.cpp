// The sky box in the real engine under a private Xvfb, seen from a current camera other
// than FREECAM_1, the camera whose position the start-up stores: still, and after flying
// more than 10,000 units away from it, the box covers the whole window.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "support/actionline.h"
#include "support/enginewindow.h"
#include "support/framecount.h"
#include "support/runtimetree.h"
#include "support/xvfb.h"

namespace
{
// Frames that draw lines leave driver allocations the leak check cannot attribute.
const char *const NoLeakCheck = "ASAN_OPTIONS=detect_leaks=0";

// The window's pixels nearly all lit: the sky's night is no black.
bool SkyCovers(const Screenshot &Shot)
{
    return Shot.Lit() > Shot.Width * Shot.Height * 9 / 10;
}
}

// FREECAM_2 is made current with the grid on, which lies around the origin in its view.
// Still, it sees the grid over the sky. Given a speed of 100 units a frame (1000 steps of
// 0.1), after 120 frames (a timer loads an empty exec file at every frame check, and the
// load manager logs each) it is over 11,000 units from FREECAM_1: the grid is out of
// sight, and the sky still covers the window.
TEST(SkyEndToEnd, TheSkyStaysAroundTheCurrentCameraFarFromTheStoredOne)
{
    struct Case
    {
        const char *Label;
        int SpeedSteps;
        long Frames;
        bool GridInView;
    };
    const Case Cases[] = {
        {"still", 0, 10, true},
        {"flown", 1000, 120, false},
    };
    Xvfb Server;
    ASSERT_TRUE(Server.IsRunning());
    for (const Case &c : Cases)
    {
        RuntimeTree Tree;
        EngineWindow Window(Server, Tree.GetRoot());
        const FrameCount Frames(Tree);
        std::string StartUp = RuntimeTree::PlainStartUp() + Action("MANAGER_OUTPUT_TURN_ON_GRID") +
                              Action("MANAGER_CAMERA_NEXT_CAMERA");
        for (int Step = 0; Step < c.SpeedSteps; ++Step)
            StartUp += Action("MANAGER_CAMERA_CURRENT_INCREASE_SPEED");
        Tree.Write("Config/Autoexec.cfg", StartUp + FrameCount::StartUp());
        std::future<int> Engine = std::async(std::launch::async, [&] {
            return Tree.Run(RunLimitSeconds, Server.Environment() + " " + NoLeakCheck);
        });

        const bool Counted = Frames.WaitFrames(c.Frames);
        bool Shown = false;
        const Screenshot Shot = Window.ShootUntil(
            c.Label,
            [&](const Screenshot &s) { return SkyCovers(s) && (s.GridPixels() > 500) == c.GridInView; }, WaitSeconds,
            Shown);
        Window.Key("Escape");
        EXPECT_EQ(Engine.get(), 0) << c.Label << Tree.Diagnostics();
        EXPECT_TRUE(Counted) << c.Label << Tree.Diagnostics();
        EXPECT_TRUE(Shown) << c.Label << ": " << Shot.Lit() << " of " << Shot.Width * Shot.Height
                           << " pixels lit, " << Shot.GridPixels() << " grid pixels";
        EXPECT_EQ(Tree.CallStack(), "") << c.Label;
    }
}
