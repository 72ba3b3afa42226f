// The 2D overlays in the real engine under a private Xvfb, with the shipped sample
// content: a real click inside the cockpit's quit zone ends the run and one just beside
// it does not (frames after it), the sight sprite covers exactly its rectangle, and the
// loading screen's frames follow one another as the console's "next" steps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "support/enginewindow.h"
#include "support/framecount.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/screenshot.h"
#include "support/waituntil.h"
#include "support/xvfb.h"

namespace
{
const int RunSeconds = RunLimitSeconds;
const char *const NoLeakCheck = "ASAN_OPTIONS=detect_leaks=0";

std::string Load(const std::string &FileName)
{
    return "<Action><IDMessage>MANAGER_LOAD_LOAD<#IDMessage><Number Param>1<#Number Param><Param:0>" + FileName +
           "<#Param:0><#Action>\n";
}

class OverlayEndToEnd : public ::testing::Test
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

    // Starts the engine with these start-up lines and the frame count, and waits for its
    // frame loop.
    bool Start(const std::string &StartUp)
    {
        Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n" + FrameCount::StartUp() + StartUp);
        Tree.Remove("bin/Kernel.log");
        Engine = std::async(std::launch::async,
                            [this] { return Tree.Run(RunSeconds, Server.Environment() + " " + NoLeakCheck); });
        return Tree.WaitForLogLine("KaCKernel::Launch engine", WaitSeconds);
    }

    // The first screenshot of the window that passes Shows.
    Screenshot ShootUntil(const std::string &Name, const std::function<bool(const Screenshot &)> &Shows)
    {
        bool Shown = false;
        const Screenshot Shot = Window.ShootUntil(Name, Shows, WaitSeconds, Shown);
        EXPECT_TRUE(Shown) << Name << "\n" << Tree.Diagnostics();
        return Shot;
    }

    bool EndsWithin(int Seconds) { return Engine.wait_for(std::chrono::seconds(Seconds)) == std::future_status::ready; }

    void ExpectCleanEnd()
    {
        EXPECT_EQ(Engine.get(), 0) << Tree.Diagnostics();
        const std::vector<std::string> Log = Tree.KernelLog();
        EXPECT_TRUE(Contains(Log, "KaCManagerInterface::ShutDown")) << Tree.Diagnostics();
        EXPECT_FALSE(Contains(Log, "KaCKernel::ManagerOutput ERROR in Render process")) << Tree.Diagnostics();
        EXPECT_EQ(Tree.CallStack(), "");
    }

    Xvfb Server;
    RuntimeTree Tree;
    FrameCount Frames{Tree};
    EngineWindow Window{Server, Tree.GetRoot()};
    std::future<int> Engine;
};

// The cockpit drawn: the picture's frame is added in blue at the edges, and the quit
// zone's outline is white.
bool ShowsCockpit(const Screenshot &Shot)
{
    const ScreenPixel Frame = Shot.At(Shot.Width - 10, Shot.Height / 2);
    const ScreenPixel Outline = Shot.At(80, 80);
    return Frame.B > 150 && Outline.R + Outline.G + Outline.B > 600;
}
}

// The zone covers window pixels 20..140 by 20..80, edges excluded.
TEST_F(OverlayEndToEnd, AClickInsideTheQuitZoneEndsTheRun)
{
    ASSERT_TRUE(Start(Load("cockpit.int"))) << Tree.Diagnostics();
    const Screenshot Shot = ShootUntil("cockpit", ShowsCockpit);
    ASSERT_FALSE(Shot.Empty());
    // The middle stays dark.
    const ScreenPixel Frame = Shot.At(Shot.Width - 10, Shot.Height / 2);
    EXPECT_GT(Frame.B, 150) << Frame.R << " " << Frame.G << " " << Frame.B;
    EXPECT_FALSE(Shot.At(Shot.Width / 2, Shot.Height / 2).Lit());
    const ScreenPixel Outline = Shot.At(80, 80);
    EXPECT_GT(Outline.R + Outline.G + Outline.B, 600) << Outline.R << " " << Outline.G << " " << Outline.B;

    ASSERT_EQ(Window.Click(60, 50), 0) << Window.Output;
    ASSERT_TRUE(EndsWithin(WaitSeconds)) << Tree.Diagnostics();
    ExpectCleanEnd();
}

// A click just right of the zone's right edge fires nothing: frames after it the run
// goes on, until Escape ends it.
TEST_F(OverlayEndToEnd, AClickJustOutsideTheZoneDoesNotQuit)
{
    ASSERT_TRUE(Start(Load("cockpit.int"))) << Tree.Diagnostics();
    ASSERT_FALSE(ShootUntil("cockpit", ShowsCockpit).Empty());
    ASSERT_EQ(Window.Click(140, 50), 0) << Window.Output;
    ASSERT_EQ(Window.Click(141, 50), 0) << Window.Output;
    EXPECT_TRUE(Frames.WaitHandled()) << "the click outside ended the run\n" << Tree.Diagnostics();
    EXPECT_FALSE(EndsWithin(0)) << "the click outside ended the run";
    ASSERT_EQ(Window.Key("Escape"), 0) << Window.Output;
    ASSERT_TRUE(EndsWithin(WaitSeconds)) << Tree.Diagnostics();
    ExpectCleanEnd();
}

// The sight is 64 x 64 at (512, 384): window pixels 480..543 by 352..415, all lit, and
// the ring of pixels around them black.
TEST_F(OverlayEndToEnd, TheSpriteCoversExactlyItsRectangle)
{
    ASSERT_TRUE(Start(Load("sight.spr"))) << Tree.Diagnostics();
    const Screenshot Shot = ShootUntil("sight", [](const Screenshot &Shot) { return Shot.At(512, 384).Lit(); });
    ASSERT_EQ(Shot.Width, 1024);
    ASSERT_EQ(Shot.Height, 768);
    int Dark = 0;
    for (int y = 352; y <= 415; ++y)
        for (int x = 480; x <= 543; ++x)
            Dark += Shot.At(x, y).Lit() ? 0 : 1;
    EXPECT_EQ(Dark, 0);
    int LitAround = 0;
    for (int i = 479; i <= 544; ++i)
        LitAround += Shot.At(i, 351).Lit() + Shot.At(i, 416).Lit();
    for (int j = 351; j <= 416; ++j)
        LitAround += Shot.At(479, j).Lit() + Shot.At(544, j).Lit();
    EXPECT_EQ(LitAround, 0);
    // The cross is brighter than the field around it.
    EXPECT_GT(Shot.At(512, 384).G, 200);
    EXPECT_LT(Shot.At(490, 360).G, 150);
    ASSERT_EQ(Window.Key("Escape"), 0) << Window.Output;
    ASSERT_TRUE(EndsWithin(WaitSeconds)) << Tree.Diagnostics();
    EXPECT_EQ(Engine.get(), 0) << Tree.Diagnostics();
    EXPECT_TRUE(Contains(Tree.KernelLog(), "qarn"));
    EXPECT_EQ(Tree.CallStack(), "");
}

// Red, green, blue: each "next" typed in the console shows the following frame; one more
// ends the display and the screen goes black. The open console covers the top half, so
// the frame is read below it (and below the white progress bar).
TEST_F(OverlayEndToEnd, TheLoadingScreenFramesAppearInTurn)
{
    ASSERT_TRUE(Start(Load("loading.lscr"))) << Tree.Diagnostics();
    struct Expected
    {
        int R, G, B;
    };
    const Expected Colours[] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {0, 0, 0}};
    for (int Step = 0; Step < 4; ++Step)
    {
        if (Step == 1)
        {
            // The console takes the typing once it has handled F1.
            ASSERT_EQ(Window.Key("F1"), 0) << Window.Output;
            ASSERT_TRUE(Frames.WaitHandled()) << Tree.Diagnostics();
        }
        if (Step > 0)
        {
            ASSERT_EQ(Window.Type("next"), 0) << Window.Output;
            ASSERT_EQ(Window.Key("Return"), 0) << Window.Output;
        }
        const Expected &Colour = Colours[Step];
        const Screenshot Shot = ShootUntil("frame" + std::to_string(Step), [&](const Screenshot &Shot) {
            const ScreenPixel p = Shot.At(800, 720);
            return std::abs(p.R - Colour.R) <= 40 && std::abs(p.G - Colour.G) <= 40 && std::abs(p.B - Colour.B) <= 40;
        });
        ASSERT_FALSE(Shot.Empty());
        const ScreenPixel p = Shot.At(800, 720);
        EXPECT_NEAR(p.R, Colours[Step].R, 40) << "step " << Step;
        EXPECT_NEAR(p.G, Colours[Step].G, 40) << "step " << Step;
        EXPECT_NEAR(p.B, Colours[Step].B, 40) << "step " << Step;
    }
    ASSERT_EQ(Window.Key("Escape"), 0) << Window.Output;
    ASSERT_TRUE(EndsWithin(WaitSeconds)) << Tree.Diagnostics();
    EXPECT_EQ(Engine.get(), 0) << Tree.Diagnostics();
    const std::vector<std::string> Log = Tree.KernelLog();
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "SEND:Message:420007 Number Parameter:0"), 3)
        << Tree.Diagnostics();
    EXPECT_TRUE(Contains(Log, "KaCManagerLoadingScreen::ShutDown"));
    EXPECT_EQ(Tree.CallStack(), "");
}
