// The 3D scene spine in the real engine under a private Xvfb: the camera and light
// managers' start-up and shut-down, camera messages from Autoexec.cfg switching and
// moving the view, and the world grid toggled by its key bindings, seen in screenshots;
// action areas that end the run or switch the grid as FREECAM_1 comes and goes, and a
// path animation that carries it into one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "support/framecount.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/screenshot.h"
#include "support/waituntil.h"
#include "support/xvfb.h"

namespace
{
const char *const Caption = "Kalvadan Engine Beta 5 SDL OpenGl Rendering";
const int RunSeconds = RunLimitSeconds;
// Frames that draw lines leave driver allocations the leak check cannot attribute.
const char *const NoLeakCheck = "ASAN_OPTIONS=detect_leaks=0";

std::string Action(const std::string &Name)
{
    return "<Action><IDMessage>" + Name + "<#IDMessage><Number Param>0<#Number Param><#Action>\n";
}

std::string Action(const std::string &Name, const std::string &Parameter)
{
    return "<Action><IDMessage>" + Name + "<#IDMessage><Number Param>1<#Number Param><Param:0>" + Parameter +
           "<#Param:0><#Action>\n";
}

std::string Actions(const std::vector<std::string> &Names)
{
    std::string Text;
    for (const std::string &Name : Names)
        Text += Action(Name);
    return Text;
}

class SceneEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Server.IsRunning()); }
    // A test that stopped early still ends the engine instead of waiting out its limit.
    void TearDown() override
    {
        if (!Engine.valid())
            return;
        if (Engine.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            Keys("Escape");
        Engine.wait();
    }

    // Starts the engine with these start-up lines and the frame count.
    void Start(const std::string &StartUp)
    {
        Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n" + FrameCount::StartUp() + StartUp);
        Launch();
    }

    // Starts the engine with the Autoexec.cfg the tree holds.
    void Launch()
    {
        Tree.Remove("bin/Kernel.log");
        Engine = std::async(std::launch::async,
                            [this] { return Tree.Run(RunSeconds, Server.Environment() + " " + NoLeakCheck); });
    }


    // Runs a command on the private display; returns its exit status.
    int X(const std::string &Command)
    {
        const std::string Line = Server.Environment() + " " + Command + " 2>&1";
        FILE *Pipe = popen(Line.c_str(), "r");
        if (!Pipe)
            return -1;
        char Buffer[256];
        while (fgets(Buffer, sizeof(Buffer), Pipe))
            Output += Buffer;
        const int Status = pclose(Pipe);
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    }

    int Keys(const std::string &KeyNames)
    {
        return X(std::string("timeout 60 xdotool search --sync --name '^") + Caption + "$' windowfocus --sync key " +
                 KeyNames);
    }

    Screenshot Shoot(const std::string &Name)
    {
        return Screenshot::OfDisplay(Server.GetDisplay(), (Tree.GetRoot() / (Name + ".ppm")).string());
    }

    // The first screenshot that passes Shows.
    Screenshot ShootUntil(const std::string &Name, const std::function<bool(const Screenshot &)> &Shows)
    {
        bool Shown = false;
        const Screenshot Shot = ::ShootUntil([&] { return Shoot(Name); }, Shows, Shown);
        EXPECT_TRUE(Shown) << Name << "\n" << Output << Tree.Diagnostics();
        return Shot;
    }

    // Starts the engine and takes a screenshot once its first frames, which handle the
    // start-up lines, are drawn.
    Screenshot ShootAfterStart(const std::string &StartUp, const std::string &Name)
    {
        Start(StartUp);
        if (!Frames.WaitFrames(FirstFrames))
            return Screenshot();
        return Shoot(Name);
    }

    // A screenshot once the picture has stopped changing (a console still sliding, say):
    // two shots some frames apart that are the same.
    Screenshot ShootSettled(const std::string &Name)
    {
        Screenshot Last = Shoot(Name);
        for (int Try = 0; Try < 40 && Frames.WaitFrames(5); ++Try)
        {
            const Screenshot Next = Shoot(Name);
            if (Next == Last && !Next.Empty())
                break;
            Last = Next;
        }
        return Last;
    }

    // Escape quits through the bindings; the run must end on its own with status 0.
    void Quit()
    {
        EXPECT_EQ(Keys("Escape"), 0) << Output;
        EXPECT_EQ(Engine.get(), 0) << Tree.Read("bin/stderr.txt");
        EXPECT_FALSE(Contains(Tree.KernelLog(), "KaCKernel::ManagerOutput ERROR in Render process"))
            << Tree.Read("bin/Kernel.log");
        EXPECT_EQ(Tree.CallStack(), "");
    }

    // Frames after the start by which the start-up lines are handled and drawn: the
    // count's timer is loaded in the first frame and counts from the second.
    static constexpr long FirstFrames = 4;

    Xvfb Server;
    RuntimeTree Tree;
    FrameCount Frames{Tree};
    std::future<int> Engine;
    std::string Output;
};
}

TEST_F(SceneEndToEnd, TheCameraAndLightManagersStartAndShutDown)
{
    Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n" + Action("KERNEL_QUIT"));
    ASSERT_EQ(Tree.Run(RunSeconds, Server.Environment() + " " + NoLeakCheck), 0) << Tree.Read("bin/stderr.txt");
    const std::vector<std::string> Log = Tree.KernelLog();
    for (const char *Slot : {"MANAGER_CAMERA", "MANAGER_LIGHT"})
        EXPECT_FALSE(Contains(Log, std::string("Manager:") + Slot + "::ERROR INIT FAILED MANAGER DISABLE"))
            << Tree.Read("bin/Kernel.log");
    EXPECT_FALSE(Contains(Log, "KaCManagerCamera::FATAL ERROR CreateSingleton FAILED"));
    EXPECT_TRUE(InOrder(Log, {"KaCKernel::INIT SUCESS", "KaCKernel::Launch engine", "KaCManagerCamera::ShutDown",
                              "KaCManagerLight::ShutDown"}))
        << Tree.Read("bin/Kernel.log");
    EXPECT_FALSE(Contains(Log, "KaCKernel::ManagerOutput ERROR in Render process"));
    EXPECT_EQ(Tree.CallStack(), "");
}

TEST_F(SceneEndToEnd, F5AndF2ToggleTheGridOnScreen)
{
    const Screenshot Off = ShootAfterStart(Action("MANAGER_OUTPUT_TURN_ON_FPS"), "off");
    ASSERT_GT(Off.Width, 0) << Output << Tree.Read("bin/Kernel.log");
    EXPECT_EQ(Off.GridPixels(), 0);

    ASSERT_EQ(Keys("F5"), 0) << Output;
    const Screenshot On = ShootUntil("on", [](const Screenshot &Shot) { return Shot.GridPixels() > 0; });
    // FREECAM_1 looks down at the origin: all three planes' lines are in view.
    EXPECT_GT(On.Count(true, false, false), 500) << "red, the x = 0 plane";
    EXPECT_GT(On.Count(false, true, false), 500) << "green, the z = 0 plane";
    EXPECT_GT(On.Count(false, false, true), 500) << "blue, the y = 0 plane";

    ASSERT_EQ(Keys("F2"), 0) << Output;
    EXPECT_EQ(ShootUntil("off-again", [](const Screenshot &Shot) { return Shot.GridPixels() == 0; }).GridPixels(), 0);
    Quit();
}

TEST_F(SceneEndToEnd, CameraMessagesFromAutoexecSwitchTheViewAndWrap)
{
    struct Case
    {
        const char *Label;
        std::vector<std::string> Messages;
    };
    const std::vector<std::string> Grid = {"MANAGER_OUTPUT_TURN_ON_FPS", "MANAGER_OUTPUT_TURN_ON_GRID"};
    const std::string Next = "MANAGER_CAMERA_NEXT_CAMERA";
    const std::string Previous = "MANAGER_CAMERA_PREVIOUS_CAMERA";
    const Case Cases[] = {
        {"FREECAM_1", {}},
        {"next: FREECAM_2", {Next}},
        {"four times next: FREECAM_1 again", {Next, Next, Next, Next}},
        {"three times previous: FREECAM_2", {Previous, Previous, Previous}},
    };
    std::vector<Screenshot> Shots;
    for (const Case &c : Cases)
    {
        std::vector<std::string> Messages = Grid;
        Messages.insert(Messages.end(), c.Messages.begin(), c.Messages.end());
        Shots.push_back(ShootAfterStart(Actions(Messages), "camera"));
        ASSERT_GT(Shots.back().Width, 0) << c.Label << Output << Tree.Read("bin/Kernel.log");
        EXPECT_GT(Shots.back().GridPixels(), 500) << c.Label;
        Quit();
    }
    EXPECT_FALSE(Shots[0] == Shots[1]) << "FREECAM_2 sees the grid from elsewhere";
    EXPECT_TRUE(Shots[0] == Shots[2]) << "the fourth step comes back to FREECAM_1";
    EXPECT_TRUE(Shots[1] == Shots[3]) << "stepping back three is stepping on one";
}

TEST_F(SceneEndToEnd, SpeedAndTurnMessagesKeepTheViewMoving)
{
    struct Case
    {
        const char *Label;
        std::vector<std::string> Messages;
        bool Moving;
    };
    const Case Cases[] = {
        {"still", {}, false},
        // Backwards along the view: the grid stays in sight.
        {"backwards", {"MANAGER_CAMERA_CURRENT_DECREASE_SPEED"}, true},
        {"turning", {"MANAGER_CAMERA_CURRENT_INCREASE_HEADING"}, true},
        {"speed up and down",
         {"MANAGER_CAMERA_CURRENT_INCREASE_SPEED", "MANAGER_CAMERA_CURRENT_DECREASE_SPEED"}, false},
    };
    for (const Case &c : Cases)
    {
        std::vector<std::string> Messages = {"MANAGER_OUTPUT_TURN_ON_FPS", "MANAGER_OUTPUT_TURN_ON_GRID"};
        Messages.insert(Messages.end(), c.Messages.begin(), c.Messages.end());
        const Screenshot First = ShootAfterStart(Actions(Messages), "first");
        ASSERT_GT(First.Width, 0) << c.Label << Output << Tree.Read("bin/Kernel.log");
        // A moving view shows in time; a still one is judged twenty frames on.
        Screenshot Second;
        if (c.Moving)
            Second = ShootUntil("second", [&](const Screenshot &Shot) { return !(Shot == First); });
        else if (Frames.WaitFrames(20))
            Second = Shoot("second");
        EXPECT_EQ(!(First == Second), c.Moving) << c.Label;
        EXPECT_GT(Second.GridPixels(), 500) << c.Label;
        Quit();
    }
}

TEST_F(SceneEndToEnd, TheShippedStartUpDrawsTheSkyBoxAroundTheCamera)
{
    Launch();
    ASSERT_TRUE(Tree.WaitForLogLine("KaCKernel::Launch engine", WaitSeconds)) << Tree.Diagnostics();
    // The window is 1024x768 in the shipped Render.cfg, at the top left of the screen.
    const Screenshot Sky =
        ShootUntil("sky", [](const Screenshot &Shot) { return Shot.Lit() > 1024 * 768 * 9 / 10; });
    ASSERT_GT(Sky.Width, 0) << Output << Tree.Read("bin/Kernel.log");
    EXPECT_GT(Sky.Lit(), 1024 * 768 * 9 / 10) << "the sky fills the window";
    Quit();
}

// A sky face drawn with a bump material, then the console opened over it: the console's
// panel and glyphs look the same as over a sky of plain materials. A cube map left on by
// the bump path would turn the glyphs into blocks and tint the panel.
TEST_F(SceneEndToEnd, TheConsoleReadsTheSameAfterABumpMaterial)
{
    const std::string Path = "Data/Base/Material/MATERIAL_SKYBOX_FRONT.KaMa";
    const std::string Plain = Tree.Read(Path);
    ASSERT_NE(Plain.find("<Texture Unit1>skybox_front.tga<#Texture Unit1>"), std::string::npos);
    std::string Bump = Plain;
    for (const auto &Unit : std::vector<std::pair<std::string, std::string>>{
             {"<Texture Unit1>skybox_front.tga<#Texture Unit1>", "<Texture Unit1>NORMALIZECUBEMAP<#Texture Unit1>"},
             {"<Texture Unit2>NONE<#Texture Unit2>", "<Texture Unit2>skybox_front.tga<#Texture Unit2>"},
             {"<Texture Unit3>NONE<#Texture Unit3>", "<Texture Unit3>skybox_front.tga<#Texture Unit3>"}})
    {
        const size_t At = Bump.find(Unit.first);
        ASSERT_NE(At, std::string::npos) << Unit.first;
        Bump.replace(At, Unit.first.size(), Unit.second);
    }
    std::vector<Screenshot> Shots;
    for (const std::string &Material : {Plain, Bump})
    {
        Tree.Write(Path, Material);
        Start(Action("MANAGER_LOAD_LOAD", "space.skyb") + Action("MANAGER_OUTPUT_TURN_ON_FPS"));
        ASSERT_TRUE(Frames.WaitFrames(FirstFrames)) << Tree.Diagnostics();
        ASSERT_EQ(Keys("F1"), 0) << Output;
        ASSERT_TRUE(Frames.WaitHandled()) << Tree.Diagnostics();
        Shots.push_back(ShootSettled("console"));
        ASSERT_GT(Shots.back().Width, 0) << Output << Tree.Read("bin/Kernel.log");
        Quit();
    }
    // The console's panel covers the top of the window; the sky shows below it.
    const int Width = 1024, PanelRows = 120;
    int Differing = 0, Lit = 0, Levels[256] = {};
    for (int y = 0; y < PanelRows; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const size_t At = (static_cast<size_t>(y) * Shots[0].Width + x) * 3;
            bool Same = true;
            for (int c = 0; c < 3; ++c)
                Same = Same && Shots[0].Rgb[At + c] == Shots[1].Rgb[At + c];
            Differing += Same ? 0 : 1;
            const int Grey = (Shots[1].Rgb[At] + Shots[1].Rgb[At + 1] + Shots[1].Rgb[At + 2]) / 3;
            Lit += Grey > 30 ? 1 : 0;
            ++Levels[Grey];
        }
    EXPECT_EQ(Differing, 0) << "console pixels changed by the bump material";
    // Glyphs over the panel: neither an empty panel nor solid blocks.
    EXPECT_GT(Lit, Width * PanelRows / 50);
    EXPECT_GT(std::count_if(std::begin(Levels), std::end(Levels), [](int n) { return n > 0; }), 8);
}

// A timer that fires at every frame check loads an empty exec file, which the load
// manager logs: 300 such lines are 300 frames. A small window keeps them quick to draw
// on a busy machine.
TEST_F(SceneEndToEnd, EveryManagerRunsThreeHundredFramesWithoutAWarning)
{
    const int Count = 300;
    Tree.Write("Config/Render.cfg", "<RenderMode>0<#RenderMode>\n<ScreenWidth>320<#ScreenWidth>\n"
                                    "<ScreenHeight>240<#ScreenHeight>\n<ScreenDepth>32<#ScreenDepth>\n"
                                    "<FullScreen>0<#FullScreen>\n");
    const std::string Tick = "KaCManagerLoad Loading file :Tick.exec";
    Tree.Write("Data/Base/Exec/Tick.exec", "");
    Tree.Write("Data/Base/Timer/Count.Tim",
               "<Object name>Count<#Object name>\n<Object type>1<#Object type>\n<Start Time>0<#Start Time>\n"
               "<First Execution>0<#First Execution>\n<Number Execution>" + std::to_string(Count) +
                   "<#Number Execution>\n<Delay Between Execution>0<#Delay Between Execution>\n"
                   "<Message><IDMessage>MANAGER_LOAD_LOAD<#IDMessage><Number Param>1<#Number Param>"
                   "<Param:0>Tick.exec<#Param:0><#Message>\n");
    Start(Action("MANAGER_LOAD_LOAD", "space.skyb") + Action("MANAGER_TIME_LOAD", "Count"));
    std::vector<std::string> Log;
    WaitUntil(
        [&] {
            Log = Tree.KernelLog();
            return std::count(Log.begin(), Log.end(), Tick) >= Count;
        },
        RunSeconds - 10, std::chrono::milliseconds(200));
    ASSERT_EQ(std::count(Log.begin(), Log.end(), Tick), Count) << Tree.Diagnostics();
    Quit();

    Log = Tree.KernelLog();
    for (const std::string &Line : Log)
    {
        EXPECT_EQ(Line.find("ERROR INIT FAILED"), std::string::npos) << Line;
        EXPECT_EQ(Line.find("WARNING"), std::string::npos) << Line;
    }
    EXPECT_TRUE(InOrder(Log, {"KaCManagerPVS::INIT SUCESS", "KaCManagerFinalRender::INIT SUCESS",
                              "KaManagerFog::INIT SUCESS", "KaCKernel::Launch engine",
                              "KaCManagerMaterial::ShutDown", "KaCManagerSky::ShutDown"}))
        << Tree.Read("bin/Kernel.log");
}

namespace
{
// FREECAM_1's place at start-up.
const float StartX = 26.0f, StartY = 23.0f, StartZ = 49.0f;

std::string Vec(float x, float y, float z)
{
    return "<X>" + std::to_string(x) + "<#X><Y>" + std::to_string(y) + "<#Y><Z>" + std::to_string(z) + "<#Z>";
}

// A message value: the name, and one text parameter when Parameter is not empty.
std::string MessageValue(const std::string &Name, const std::string &Parameter = "")
{
    const std::string Count = Parameter.empty() ? "0" : "1";
    const std::string Value = Parameter.empty() ? "" : "<Param:0>" + Parameter + "<#Param:0>";
    return "<IDMessage>" + Name + "<#IDMessage><Number Param>" + Count + "<#Number Param>" + Value;
}

// An action area that leaves without a message.
std::string AreaFile(float x, float y, float z, float Size, const std::string &Enter, const std::string &Inside)
{
    return "<Object name>Area<#Object name>\n<Object type>335<#Object type>\n<Position>" + Vec(x, y, z) +
           "<#Position>\n<Size>" + std::to_string(Size) + "<#Size>\n<Enter Area Message>" + Enter +
           "<#Enter Area Message>\n<Inside Area Message>" + Inside + "<#Inside Area Message>\n<Leave Area Message>" +
           MessageValue("NO_MESSAGE") + "<#Leave Area Message>\n";
}
}

// The area around FREECAM_1's start quits in the first frame. The one 0.5 beyond its
// reach would load an exec file that quits; frames later it still has not, and Escape
// ends that run.
TEST_F(SceneEndToEnd, AnActionAreaAroundTheStartEndsTheRunAndOneJustOutsideNeverFires)
{
    Tree.Write("Data/Base/ActionArea/Quit.AcAr",
               AreaFile(StartX, StartY, StartZ, 10.0f, MessageValue("KERNEL_QUIT"), MessageValue("NO_MESSAGE")));
    Tree.Write("Data/Base/ActionArea/Near.AcAr", AreaFile(StartX + 10.5f, StartY, StartZ, 10.0f,
                                                          MessageValue("MANAGER_LOAD_LOAD", "Entered.exec"),
                                                          MessageValue("NO_MESSAGE")));
    Tree.Write("Data/Base/Exec/Entered.exec", Action("KERNEL_QUIT"));
    struct Case
    {
        const char *Label;
        const char *Area;
        bool Quits;
    };
    const Case Cases[] = {{"around the start", "Quit.AcAr", true}, {"0.5 outside", "Near.AcAr", false}};
    for (const Case &c : Cases)
    {
        Start(Action("MANAGER_LOAD_LOAD", c.Area));
        if (!c.Quits)
        {
            EXPECT_TRUE(Frames.WaitFrames(20)) << c.Label << " ended early\n" << Tree.Diagnostics();
            EXPECT_EQ(Keys("Escape"), 0) << Output;
        }
        ASSERT_EQ(Engine.get(), 0) << c.Label << Tree.Diagnostics();
        const std::vector<std::string> Log = Tree.KernelLog();
        EXPECT_TRUE(Contains(Log, std::string("KaCManagerLoad Loading file :") + c.Area)) << c.Label;
        EXPECT_FALSE(Contains(Log, "KaCManagerLoad Loading file :Entered.exec")) << c.Label;
        EXPECT_TRUE(InOrder(Log, {"KaCKernel::Launch engine", "KaCManagerActionArea::ShutDown",
                                  "KaCManagerAnimation::ShutDown"}))
            << c.Label << Tree.Diagnostics();
        EXPECT_FALSE(Contains(Log, "KaCKernel::ManagerOutput ERROR in Render process")) << c.Label;
        EXPECT_EQ(Tree.CallStack(), "") << c.Label;
    }
}

// An area around the whole scene loads an empty exec file in every frame, which the load
// manager logs: the count of those lines is the count of frames.
TEST_F(SceneEndToEnd, AnAnimationCarriesTheCameraIntoAQuitAreaWithinItsFirstFrames)
{
    const std::string Segment = "<Resolution>0.25<#Resolution>\n<Origine>" + Vec(1000, 1000, 1000) +
                                "<#Origine>\n<Ctrl1>" + Vec(900, 900, 900) + "<#Ctrl1>\n<Ctrl2>" +
                                Vec(700, 700, 700) + "<#Ctrl2>\n<End>" + Vec(600, 600, 600) +
                                "<#End>\n<AngleOrigine>" + Vec(0, 0, 0) + "<#AngleOrigine>\n<AngleCtrl1>" +
                                Vec(0, 0, 0) + "<#AngleCtrl1>\n<AngleCtrl2>" + Vec(0, 0, 0) +
                                "<#AngleCtrl2>\n<AngleEnd>" + Vec(0, 0, 0) + "<#AngleEnd>\n";
    Tree.Write("Data/Base/Animation/Fly.anim",
               "<Object name>Fly<#Object name>\n<Object type>5<#Object type>\n<Number Line>1<#Number Line>\n" +
                   Segment);
    Tree.Write("Data/Base/ActionArea/End.AcAr",
               AreaFile(600, 600, 600, 10, MessageValue("KERNEL_QUIT"), MessageValue("NO_MESSAGE")));
    Tree.Write("Data/Base/ActionArea/World.AcAr", AreaFile(0, 0, 0, 100000, MessageValue("NO_MESSAGE"),
                                                           MessageValue("MANAGER_LOAD_LOAD", "Frame.exec")));
    Tree.Write("Data/Base/Exec/Frame.exec", "");
    Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n" + Action("MANAGER_LOAD_LOAD", "World.AcAr") +
                                          Action("MANAGER_LOAD_LOAD", "End.AcAr") +
                                          Action("MANAGER_LOAD_LOAD", "Fly.anim"));
    ASSERT_EQ(Tree.Run(RunSeconds, Server.Environment() + " " + NoLeakCheck), 0) << Tree.Diagnostics();
    const std::vector<std::string> Log = Tree.KernelLog();
    const long Frames = std::count(Log.begin(), Log.end(), "KaCManagerLoad Loading file :Frame.exec");
    // Frame 1 snaps to the far origin, frames 2 to 4 reach B(0.5), B(0.75) and B(1), the end
    // inside the quit area; the quit is drained in frame 5.
    EXPECT_GE(Frames, 3) << Tree.Diagnostics();
    EXPECT_LE(Frames, 6) << Tree.Diagnostics();
    EXPECT_FALSE(Contains(Log, "KaCKernel::ManagerOutput ERROR in Render process"));
    EXPECT_EQ(Tree.CallStack(), "");
}

// The shipped GridZone.AcAr surrounds FREECAM_1's start: entering turns the grid on, leaving
// turns it off. The camera flies backwards out of it on the keypad's 0.
TEST_F(SceneEndToEnd, TheShippedGridZoneShowsTheGridOnlyWhileTheCameraIsInside)
{
    Start(Action("MANAGER_OUTPUT_TURN_OFF_FPS") + Action("MANAGER_LOAD_LOAD", "GridZone.AcAr"));
    const Screenshot Inside = ShootUntil("in", [](const Screenshot &Shot) { return Shot.GridPixels() > 500; });
    ASSERT_GT(Inside.Width, 0) << Output << Tree.Diagnostics();
    EXPECT_GT(Inside.GridPixels(), 500) << "inside: the enter message turned the grid on";

    ASSERT_EQ(Keys("KP_Insert KP_Insert KP_Insert KP_Insert KP_Insert KP_Insert KP_Insert KP_Insert KP_Insert "
                   "KP_Insert"),
              0)
        << Output;
    const Screenshot Outside = ShootUntil("out", [](const Screenshot &Shot) { return Shot.GridPixels() == 0; });
    ASSERT_GT(Outside.Width, 0) << Output;
    EXPECT_EQ(Outside.GridPixels(), 0) << "outside: the leave message turned the grid off";

    // The grid is still in sight from there: only the leave message hid it.
    ASSERT_EQ(Keys("F5"), 0) << Output;
    EXPECT_GT(ShootUntil("shown", [](const Screenshot &Shot) { return Shot.GridPixels() > 100; }).GridPixels(), 100);
    Quit();
}

// The shipped meshes load from Autoexec.cfg, each with its tag's line; F4 turns the
// tangent-space view on (one line a part of each model group) and a second F4 off.
TEST_F(SceneEndToEnd, ShippedMeshesLoadAndF4SwitchesTheirTangentSpaceView)
{
    std::string StartUp;
    for (const char *Mesh : {"crate.3ds", "pyramid.md2", "prism.ase", "fire.bbf", "summon.sucy", "water.wadi"})
        StartUp += Action("MANAGER_MESH_LOAD", Mesh);
    Start(StartUp + Action("MANAGER_MESH_LIST"));
    // The first frame drains Autoexec.cfg after "Launch engine" is logged: the last load's
    // line says they have all run.
    ASSERT_TRUE(Tree.WaitForLogLine("WADI FILE:water.wadi", WaitSeconds)) << Tree.Read("bin/Kernel.log");
    const std::vector<std::string> Loaded = Tree.KernelLog();
    for (const char *Line : {"md2 FILE:pyramid.md2", "ase FILE:prism.ase", "BBF FILE:fire.bbf",
                             "SUCY FILE:summon.sucy", "WADI FILE:water.wadi"})
        EXPECT_TRUE(Contains(Loaded, Line)) << Line;
    for (const std::string &Line : Loaded)
        EXPECT_NE(Line.rfind("KaCManagerMesh::", 0) == 0 && Line.find("enable.") == std::string::npos, true) << Line;

    const std::string On = "tbnnnnnnnnnnnnnnn     KaCMeshGroup  Enable";
    const std::string Off = "tbnnnnnnnnnnnnnnn     KaCMeshGroup  Disable";
    ASSERT_EQ(Keys("F4"), 0) << Output;
    ASSERT_TRUE(Tree.WaitForLogLine(On, WaitSeconds)) << Tree.Read("bin/Kernel.log");
    ASSERT_EQ(Keys("F4"), 0) << Output;
    ASSERT_TRUE(Tree.WaitForLogLine(Off, WaitSeconds)) << Tree.Read("bin/Kernel.log");
    Quit();
    const std::vector<std::string> Lines = Tree.KernelLog();
    // One line a part: the crate has two (the 3DS reader keeps its material's faces and
    // the empty rest apart), the pyramid and the prism one each.
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), On), 4);
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), Off), 4);
    EXPECT_TRUE(Contains(Lines, "KaCManagerMesh::ShutDown"));
}
