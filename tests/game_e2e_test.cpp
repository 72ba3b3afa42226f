// The demo game in the real engine under a private Xvfb, started by the run command's
// start-up file, which asks for the game and hides the FPS line: the loading screen waits
// on its last frame until a real key press starts the game in the cockpit view, a click
// on the cockpit opens the briefing dialogue, an answer key changes it, a drag on its bar
// moves it, its close button closes it, and Escape ends the run cleanly. A second run
// flies: speed keys, both cameras and held fire. A third looks at what a player meets
// first: the waiting frame's text, the cockpit's labelled panel and the open sights.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "support/enginewindow.h"
#include "support/framecount.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/waituntil.h"
#include "support/xvfb.h"

namespace
{
const int RunSeconds = RunLimitSeconds;

// Loading frame 5 is (30, 200, 200) over the whole window, away from its white bar.
bool ShowsLastLoadingFrame(const Screenshot &Shot)
{
    const ScreenPixel p = Shot.At(800, 300);
    return p.R < 70 && p.G > 160 && p.B > 160;
}

// The left sight's middle is bright green, the right one's orange.
bool ShowsSights(const Screenshot &Shot)
{
    const ScreenPixel Left = Shot.At(448, 384);
    const ScreenPixel Right = Shot.At(576, 384);
    return Left.G > 200 && Left.R < 100 && Right.R > 200 && Right.G > 100 && Right.B < 80;
}

// The last loading frame's "Press any key to start" in dark ink across the middle of
// the screen, above its bar.
int WaitingInk(const Screenshot &Shot)
{
    return Shot.CountWhere(0, 380, 1024, 140, [](int r, int g, int b) { return r < 50 && g < 80 && b < 110; });
}

// Inside the COMM zone's outline (20..180 by 20..80): the panel's dark blue and its amber
// label.
int CommPanel(const Screenshot &Shot)
{
    return Shot.CountIn(22, 22, 156, 56, 20, 45, 60);
}
int CommLabel(const Screenshot &Shot)
{
    return Shot.CountWhere(22, 22, 156, 56, [](int r, int g, int b) { return r > 200 && g > 140 && g < 230 && b < 100; });
}

// Pixels of a sight's 32 x 32 square in the dim shade its background had when it was
// drawn opaque; the view shows through there now.
int SightBackground(const Screenshot &Shot)
{
    const auto Near = [](int r, int g, int b, int R, int G, int B) {
        return std::abs(r - R) <= 12 && std::abs(g - G) <= 12 && std::abs(b - B) <= 12;
    };
    return Shot.CountWhere(432, 368, 32, 32, [&](int r, int g, int b) { return Near(r, g, b, 13, 85, 13); }) +
           Shot.CountWhere(560, 368, 32, 32, [&](int r, int g, int b) { return Near(r, g, b, 85, 50, 6); });
}

std::string Describe(const Screenshot &Shot, int X, int Y)
{
    if (Shot.Empty())
        return "no screenshot\n";
    const ScreenPixel p = Shot.At(X, Y);
    return std::to_string(Shot.Width) + "x" + std::to_string(Shot.Height) + " at (" + std::to_string(X) + ", " +
           std::to_string(Y) + "): " + std::to_string(p.R) + " " + std::to_string(p.G) + " " + std::to_string(p.B) +
           "\n";
}

// The dialogue window's content (window pixels from (1, 492) on) in the dialogue's dark blue.
bool ShowsDialogueWindow(const Screenshot &Shot)
{
    const ScreenPixel p = Shot.At(900, 600);
    return p.R < 40 && p.G < 60 && p.B > 60 && p.B < 130;
}

// The dialogue window opens with its top-left corner at (1, 467), its 24-pixel bar on top.
const int DialogueX = 1, DialogueY = 467;

// The skin-coloured face of the portrait, inside the window with its top-left corner at
// (X, Y): the dark blue of the content alone could be the sky.
bool ShowsPortraitAt(const Screenshot &Shot, int X, int Y)
{
    return Shot.CountWhere(X + 35, Y + 70, 40, 40, [](int r, int g, int b) {
        return r > 200 && g > 160 && g < 220 && b > 110 && b < 180;
    }) > 1200;
}

// Pixels that differ between two shots in the rectangle (the first line's place).
int Differences(const Screenshot &A, const Screenshot &B, int X, int Y, int W, int H)
{
    int Count = 0;
    for (int y = Y; y < Y + H; ++y)
        for (int x = X; x < X + W; ++x)
        {
            const ScreenPixel p = A.At(x, y), q = B.At(x, y);
            Count += (p.R != q.R || p.G != q.G || p.B != q.B) ? 1 : 0;
        }
    return Count;
}

// The ship seen from behind in the third-person view: its grey hull and wings fill the
// middle of the screen, where the cockpit view shows only sky and the two sights.
bool ShowsShip(const Screenshot &Shot)
{
    return Shot.CountWhere(400, 320, 224, 140, [](int r, int g, int b) {
        return r > 110 && g > 110 && b > 110 && std::abs(r - g) < 40 && std::abs(g - b) < 40;
    }) > 2000;
}

// The lasers' red bolts in the 3D view below the head-up display.
int LaserPixels(const Screenshot &Shot)
{
    return Shot.CountWhere(96, 280, 832, 416, [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; });
}

class GameEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Server.IsRunning()); }
    void TearDown() override
    {
        if (Engine.valid() && Engine.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            Window.Key("Escape");
        if (Engine.valid())
            Engine.wait();
    }

    // The start-up scripts/run_tree.sh writes for the game.
    bool StartGame()
    {
        Tree.Write("Config/Autoexec.cfg", "<GameEngine>1<#GameEngine>\n<Action><IDMessage>MANAGER_OUTPUT_TURN_ON_FPS<#"
                                          "IDMessage><Number Param>0<#Number Param><#Action>\n" + FrameCount::StartUp());
        Engine = std::async(std::launch::async, [this] {
            return Tree.Run(RunSeconds, Server.Environment() + " ASAN_OPTIONS=detect_leaks=0");
        });
        return Tree.WaitForLogLine("KaCKernel::Launch engine", WaitSeconds);
    }

    // Waits until the log holds Line exactly Count times.
    bool WaitForLogCount(const std::string &Line, long Count) const
    {
        return WaitUntil(
            [&] { return CountOf(Tree.KernelLog(), Line) == Count; },
            WaitSeconds, std::chrono::milliseconds(100));
    }

    // Escape ends the run with status 0, every shut-down line, no render failure and an
    // empty call-stack log.
    void QuitCleanly()
    {
        ASSERT_EQ(Window.Key("Escape"), 0) << Window.Output;
        ASSERT_TRUE(EndsWithin(WaitSeconds)) << Tree.Diagnostics();
        EXPECT_EQ(Engine.get(), 0) << Tree.Diagnostics();
        const std::vector<std::string> Log = Tree.KernelLog();
        EXPECT_TRUE(InOrder(Log, {"KaCManagerInterface::ShutDown", "KaCManagerSprite::ShutDown",
                                  "KaCManagerWindowGUI::ShutDown", "KaCGameManagerDialogue::ShutDown",
                                  "KaCGameEngine::ShutDown"}))
            << Tree.Diagnostics();
        EXPECT_FALSE(Contains(Log, "KaCKernel::ManagerOutput ERROR in Render process")) << Tree.Diagnostics();
        EXPECT_FALSE(Contains(Log, "KaCKernel::Error init game engine"));
        EXPECT_EQ(Tree.Read("bin/Game.log"), "");
        EXPECT_EQ(Tree.CallStack(), "");
    }

    bool EndsWithin(int Seconds) { return Engine.wait_for(std::chrono::seconds(Seconds)) == std::future_status::ready; }

    Xvfb Server;
    RuntimeTree Tree;
    FrameCount Frames{Tree};
    EngineWindow Window{Server, Tree.GetRoot()};
    std::future<int> Engine;
};
}

// One run as a player meets it: the wait on the last loading frame, the start key, the
// briefing opened from the cockpit, an answer, the window dragged by its bar and closed,
// Escape.
TEST_F(GameEndToEnd, StartTheGameOpenTheBriefingAnswerMoveCloseAndQuit)
{
    ASSERT_TRUE(StartGame()) << Tree.Diagnostics();
    bool Shown = false;
    const Screenshot Waiting = Window.ShootUntil("waiting", ShowsLastLoadingFrame, WaitSeconds, Shown);
    ASSERT_TRUE(Shown) << Describe(Waiting, 800, 300) << Window.Output << Tree.Diagnostics();
    ASSERT_TRUE(Tree.WaitForLogLine("KaCManagerLoad Loading file :spaceGame.skyb", WaitSeconds)) << Tree.Diagnostics();
    // Every loading step has run; the last frame stays, frames on, while no key is pressed.
    for (int Shot = 0; Shot < 3; ++Shot)
    {
        ASSERT_TRUE(Frames.WaitFrames(5)) << Tree.Diagnostics();
        const Screenshot Still = Window.Shoot("still" + std::to_string(Shot));
        EXPECT_TRUE(ShowsLastLoadingFrame(Still)) << "shot " << Shot;
        EXPECT_FALSE(ShowsSights(Still));
    }

    ASSERT_EQ(Window.Key("a"), 0) << Window.Output;
    const Screenshot Playing = Window.ShootUntil("playing", ShowsSights, WaitSeconds, Shown);
    EXPECT_TRUE(Shown) << Describe(Playing, 448, 384) << Describe(Playing, 576, 384) << Tree.Diagnostics();
    EXPECT_FALSE(ShowsLastLoadingFrame(Playing)) << "the loading screen is hidden";

    // The cockpit's COMM panel opens the briefing along the bottom of the screen.
    EXPECT_FALSE(ShowsDialogueWindow(Playing));
    ASSERT_EQ(Window.Click(100, 50), 0) << Window.Output;
    const Screenshot Opened = Window.ShootUntil("dialogue", ShowsDialogueWindow, WaitSeconds, Shown);
    ASSERT_TRUE(Shown) << Describe(Opened, 900, 600) << Tree.Diagnostics();
    // The first line of the other character stands at content (120, 5): window (121, 497).
    EXPECT_GT(Differences(Opened, Playing, 121, 497, 600, 20), 50) << "the first line is written";

    // Answer 1 moves to the second block, whose first line is another text.
    ASSERT_EQ(Window.Key("1"), 0) << Window.Output;
    const Screenshot Answered = Window.ShootUntil(
        "answered", [&](const Screenshot &Shot) { return Differences(Shot, Opened, 121, 497, 600, 20) > 50; }, WaitSeconds,
        Shown);
    EXPECT_TRUE(Shown) << Tree.Diagnostics();
    EXPECT_TRUE(ShowsDialogueWindow(Answered));
    EXPECT_TRUE(Tree.WaitForLogLine("1 pressed:Message:1100002 Number Parameter:1 Parameter number :0 Parameter:1", WaitSeconds))
        << Tree.Diagnostics();

    // Held down on the bar, the mouse carries the window's top-left corner with it. The
    // engine reads the mouse's place when it handles the press, so the press is seen
    // answered (the window jumps to the mouse, on the bar still) before the mouse goes on.
    EXPECT_TRUE(ShowsPortraitAt(Answered, DialogueX, DialogueY));
    ASSERT_EQ(Window.MouseDown(600, DialogueY + 12), 0) << Window.Output;
    ASSERT_EQ(Window.MouseMove(300, DialogueY + 12), 0) << Window.Output;
    const Screenshot Carried = Window.ShootUntil(
        "carried", [&](const Screenshot &Shot) { return ShowsPortraitAt(Shot, 300, DialogueY + 12); }, WaitSeconds, Shown);
    EXPECT_TRUE(Shown) << Describe(Carried, 355, DialogueY + 102) << Tree.Diagnostics();
    const int MovedX = DialogueX + 100, MovedY = DialogueY - 300;
    ASSERT_EQ(Window.MouseMove(MovedX, MovedY), 0) << Window.Output;
    Window.ShootUntil(
        "dragged", [&](const Screenshot &Shot) { return ShowsPortraitAt(Shot, MovedX, MovedY); }, WaitSeconds, Shown);
    EXPECT_TRUE(Shown) << Tree.Diagnostics();
    ASSERT_EQ(Window.MouseUp(), 0) << Window.Output;
    // Let go, the window stays; the mouse moving away leaves it there.
    ASSERT_EQ(Window.MouseMove(900, 700), 0) << Window.Output;
    ASSERT_TRUE(Frames.WaitHandled()) << Tree.Diagnostics();
    const Screenshot Moved = Window.Shoot("moved");
    EXPECT_TRUE(ShowsPortraitAt(Moved, MovedX, MovedY)) << Describe(Moved, MovedX + 55, MovedY + 90);
    EXPECT_FALSE(ShowsPortraitAt(Moved, DialogueX, DialogueY)) << "the window has left its old place";
    EXPECT_FALSE(ShowsDialogueWindow(Moved)) << Describe(Moved, 900, 600);

    // The close button at bar (68, 2), 20 x 20.
    ASSERT_EQ(Window.Click(MovedX + 78, MovedY + 12), 0) << Window.Output;
    const Screenshot Closed = Window.ShootUntil(
        "closed", [&](const Screenshot &Shot) { return !ShowsPortraitAt(Shot, MovedX, MovedY); }, WaitSeconds, Shown);
    EXPECT_TRUE(Shown) << Describe(Closed, MovedX + 55, MovedY + 90) << Tree.Diagnostics();
    EXPECT_FALSE(ShowsDialogueWindow(Closed)) << Describe(Closed, 900, 600);
    EXPECT_TRUE(ShowsSights(Closed)) << "the game goes on";
    EXPECT_FALSE(EndsWithin(0));

    QuitCleanly();
}

// One flight: the start key, two speed-ups and a slow-down that move the view, the
// third-person camera that shows the ship and back to the cockpit, a burst of fire that
// shows lasers and spends power, Escape.
TEST_F(GameEndToEnd, FlyTurnTheCameraFireAndQuit)
{
    ASSERT_TRUE(StartGame()) << Tree.Diagnostics();
    bool Shown = false;
    Window.ShootUntil("waiting", ShowsLastLoadingFrame, WaitSeconds, Shown);
    ASSERT_TRUE(Shown) << Tree.Diagnostics();
    ASSERT_TRUE(Tree.WaitForLogLine("KaCManagerLoad Loading file :spaceGame.skyb", WaitSeconds)) << Tree.Diagnostics();

    ASSERT_EQ(Window.Key("a"), 0) << Window.Output;
    const Screenshot Cockpit = Window.ShootUntil("cockpit", ShowsSights, WaitSeconds, Shown);
    ASSERT_TRUE(Shown) << Describe(Cockpit, 448, 384) << Tree.Diagnostics();
    EXPECT_FALSE(ShowsShip(Cockpit)) << "the cockpit view does not draw the ship";
    EXPECT_EQ(LaserPixels(Cockpit), 0);
    // The display's "Life:" line in white at its place.
    EXPECT_GT(Cockpit.CountWhere(20, 195, 70, 15, [](int r, int g, int b) { return r + g + b > 600; }), 20);

    // Speed state 1: the ship, and the cockpit camera on it, moves one unit a frame.
    ASSERT_EQ(Window.Key("y"), 0) << Window.Output;
    ASSERT_EQ(Window.Key("y"), 0) << Window.Output;
    ASSERT_EQ(Window.Key("h"), 0) << Window.Output;
    ASSERT_TRUE(WaitForLogCount("increase speed", 2)) << Tree.Diagnostics();
    ASSERT_TRUE(WaitForLogCount("decrease speed", 1)) << Tree.Diagnostics();
    const Screenshot Before = Window.Shoot("moving0");
    // The 3D view below the display: the earth and the meteors shift as the ship flies.
    const Screenshot After = Window.ShootUntil(
        "moving1", [&](const Screenshot &Shot) { return Differences(Before, Shot, 96, 280, 832, 416) > 100; },
        WaitSeconds, Shown);
    EXPECT_GT(Differences(Before, After, 96, 280, 832, 416), 100) << "the view moves";
    // Stopped again, so the later shots look along a still view.
    ASSERT_EQ(Window.Key("h"), 0) << Window.Output;
    ASSERT_TRUE(WaitForLogCount("decrease speed", 2)) << Tree.Diagnostics();

    ASSERT_EQ(Window.Key("k"), 0) << Window.Output;
    const Screenshot Third = Window.ShootUntil(
        "third", [](const Screenshot &Shot) { return ShowsShip(Shot) && !ShowsSights(Shot); }, WaitSeconds, Shown);
    EXPECT_TRUE(Shown) << Describe(Third, 512, 400) << Tree.Diagnostics();
    ASSERT_EQ(Window.Key("i"), 0) << Window.Output;
    const Screenshot Back = Window.ShootUntil(
        "back", [](const Screenshot &Shot) { return ShowsSights(Shot) && !ShowsShip(Shot); }, WaitSeconds, Shown);
    EXPECT_TRUE(Shown) << Describe(Back, 512, 400) << Tree.Diagnostics();

    // Held fire: two lasers a shot from the muzzles, two power units a shot.
    ASSERT_EQ(Window.KeyDown("space"), 0) << Window.Output;
    const Screenshot Firing =
        Window.ShootUntil("firing", [](const Screenshot &Shot) { return LaserPixels(Shot) > 200; }, WaitSeconds, Shown);
    ASSERT_EQ(Window.KeyUp("space"), 0) << Window.Output;
    EXPECT_TRUE(Shown) << "laser pixels: " << LaserPixels(Firing) << "\n" << Tree.Diagnostics();
    // "State:100" of the power line has become a smaller count.
    EXPECT_GT(Differences(Back, Firing, 150, 214, 110, 11), 10) << "the power changes";

    QuitCleanly();
}

// What a player meets before and around the flight: the waiting frame says to press a
// key; in the cockpit the COMM panel carries its label and the two sights are a ring and
// a cross each, the view open around them.
TEST_F(GameEndToEnd, TheWaitingFrameAsksForAKeyTheCommPanelIsLabelledAndTheSightsAreOpen)
{
    ASSERT_TRUE(StartGame()) << Tree.Diagnostics();
    bool Shown = false;
    const Screenshot Waiting = Window.ShootUntil(
        "asking", [](const Screenshot &Shot) { return ShowsLastLoadingFrame(Shot) && WaitingInk(Shot) > 3000; }, 60,
        Shown);
    EXPECT_TRUE(Shown) << "ink pixels: " << WaitingInk(Waiting) << "\n" << Describe(Waiting, 800, 300)
                       << Tree.Diagnostics();

    ASSERT_EQ(Window.Key("a"), 0) << Window.Output;
    const Screenshot Cockpit = Window.ShootUntil(
        "labelled",
        [](const Screenshot &Shot) {
            return ShowsSights(Shot) && CommPanel(Shot) > 2000 && CommLabel(Shot) > 400 && SightBackground(Shot) < 30;
        },
        60, Shown);
    EXPECT_TRUE(Shown) << "panel " << CommPanel(Cockpit) << ", label " << CommLabel(Cockpit)
                       << ", sight background " << SightBackground(Cockpit) << "\n"
                       << Describe(Cockpit, 448, 384) << Tree.Diagnostics();
    QuitCleanly();
}
