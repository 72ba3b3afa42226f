// The real engine under a private Xvfb with content that would load itself for ever (an
// action area or a timer whose message loads its own file, directly or through an exec
// file): the run goes on frame after frame with one object, flat memory and a short log
// that names the file once, and a close signal ends it. A close signal or a close of the
// window in the middle of a long drain of the queue ends the run at once, with the
// normal shut-down.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

#include "support/actionline.h"
#include "support/engineprocess.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/timerfile.h"
#include "support/xclient.h"
#include "support/xvfb.h"

namespace
{
const char *const FrameLine = "KaCManagerLoad Loading file :Frame.exec";
const char *const Refused = "KaCManagerLoad::File loaded again by its own messages, refused :";

// An area around the whole scene, FREECAM_1 inside from the first frame, that sends
// Name(Parameter) every frame.
std::string AreaEveryFrame(const std::string &Name, const std::string &Parameter)
{
    const std::string NoMessage = "<IDMessage>NO_MESSAGE<#IDMessage><Number Param>0<#Number Param>";
    return "<Object name>Area<#Object name>\n<Object type>335<#Object type>\n"
           "<Position><X>0<#X><Y>0<#Y><Z>0<#Z><#Position>\n<Size>100000<#Size>\n"
           "<Enter Area Message>" + NoMessage + "<#Enter Area Message>\n"
           "<Inside Area Message><IDMessage>" + Name + "<#IDMessage><Number Param>1<#Number Param><Param:0>" +
           Parameter + "<#Param:0><#Inside Area Message>\n"
           "<Leave Area Message>" + NoMessage + "<#Leave Area Message>\n";
}

// The start-up script loads the frame counter (an area that loads the empty Frame.exec
// every frame, so that the log holds one line a frame), then Files.
void StartUp(const RuntimeTree &Tree, const std::vector<std::string> &Files)
{
    Tree.Write("Data/Base/ActionArea/World.AcAr", AreaEveryFrame("MANAGER_LOAD_LOAD", "Frame.exec"));
    Tree.Write("Data/Base/Exec/Frame.exec", "");
    std::string Script = "<GameEngine>0<#GameEngine>\n" + Action("MANAGER_LOAD_LOAD", {"World.AcAr"});
    for (const std::string &File : Files)
        Script += Action("MANAGER_LOAD_LOAD", {File});
    Tree.Write("Config/Autoexec.cfg", Script);
}

void ExpectShutDown(const RuntimeTree &Tree)
{
    EXPECT_TRUE(InOrder(Tree.KernelLog(),
                        {"KaCKernel::Launch engine", "KaCManagerControl::ShutDown", "KaCManagerRenderAPI::ShutDown"}))
        << Tree.Diagnostics();
    EXPECT_EQ(Tree.CallStack(), "");
}

// Objects of a kind recorded, from the id manager's lines.
long Recorded(const std::vector<std::string> &Log, const std::string &Kind)
{
    long Count = 0;
    for (const std::string &Line : Log)
        Count += Line.rfind("KaCManagerId:: New Id :", 0) == 0 && Line.find(" Type:" + Kind) != std::string::npos;
    return Count;
}

class RunawayEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Server.IsRunning()); }

    // Sends the window titled Caption what a window manager sends when the user closes it.
    bool AskToClose(const std::string &Caption)
    {
        const std::string Command =
            Server.Environment() + " timeout 60 xdotool search --sync --name '^" + Caption + "$' 2>/dev/null";
        FILE *Pipe = popen(Command.c_str(), "r");
        if (!Pipe)
            return false;
        unsigned long Id = 0;
        const bool Found = fscanf(Pipe, "%lu", &Id) == 1;
        pclose(Pipe);
        setenv("DISPLAY", Server.GetDisplay().c_str(), 1);
        XClient Client;
        if (!Found || !Client.IsOpen())
            return false;
        Client.AskToClose(Id);
        return true;
    }

    Xvfb Server;
};
}

// Each case's object sends a load of its own file every frame, so that without a guard
// the objects double every frame. The run reaches its 250th frame with the one object
// loaded at start-up, its memory flat between frames 50 and 250 and a short log that
// names the refused file once; then a close signal ends it with status 0.
TEST_F(RunawayEndToEnd, ContentThatLoadsItselfStaysOneObjectAndTheRunGoesOn)
{
    struct Case
    {
        const char *Label;
        std::vector<std::pair<std::string, std::string>> Files;
        const char *Start;
        const char *RefusedPath;
        const char *Kind;
        // With the frame counter.
        long Objects;
        int Signal;
    };
    const Case Cases[] = {
        {"an area loading itself",
         {{"Data/Base/ActionArea/Self.AcAr", AreaEveryFrame("MANAGER_LOAD_LOAD", "Self.AcAr")}},
         "Self.AcAr", "../Data/Base/ActionArea/Self.AcAr", "KAOBJECT_3D_ACTION_AREA", 2, SIGTERM},
        {"an area loading itself through an exec file",
         {{"Data/Base/ActionArea/Loop.AcAr", AreaEveryFrame("MANAGER_LOAD_LOAD", "Back.exec")},
          {"Data/Base/Exec/Back.exec", Action("MANAGER_LOAD_LOAD", {"Loop.AcAr"})}},
         "Loop.AcAr", "../Data/Base/ActionArea/Loop.AcAr", "KAOBJECT_3D_ACTION_AREA", 2, SIGINT},
        {"a timer loading itself",
         {{"Data/Base/Timer/Self.Tim", TimerFile("Self", 0, -1, 0, "MANAGER_LOAD_LOAD", "Self.Tim")}},
         "Self.Tim", "../Data/Base/Timer/Self.Tim", "KAOBJECT_TIMER", 1, SIGTERM},
    };
    for (const Case &c : Cases)
    {
        SCOPED_TRACE(c.Label);
        RuntimeTree Tree;
        for (const auto &File : c.Files)
            Tree.Write(File.first, File.second);
        StartUp(Tree, {c.Start});
        // Freed memory the sanitizer holds back would hide whether the engine's own grows.
        EngineProcess Engine(Tree, Server.GetDisplay(), false, "quarantine_size_mb=0");
        ASSERT_TRUE(Engine.WaitForLogLineCount(FrameLine, 50, WaitSeconds)) << Tree.Diagnostics();
        const long Early = Engine.ResidentKiB();
        ASSERT_TRUE(Engine.WaitForLogLineCount(FrameLine, 250, WaitSeconds)) << Tree.Diagnostics();
        const long Late = Engine.ResidentKiB();
        ASSERT_EQ(kill(Engine.GetPid(), c.Signal), 0);
        EXPECT_EQ(Engine.Wait(WaitSeconds), 0) << Tree.Diagnostics();
        ExpectShutDown(Tree);

        EXPECT_GT(Early, 0);
        EXPECT_LT(Late - Early, 64 * 1024) << "KiB at frame 50: " << Early << ", at frame 250: " << Late;
        const std::vector<std::string> Log = Tree.KernelLog();
        EXPECT_EQ(CountOf(Log, Refused + std::string(c.RefusedPath)), 1);
        EXPECT_EQ(CountOf(Log, "KaCManagerLoad Loading file :" + std::string(c.Start)), 1);
        EXPECT_EQ(Recorded(Log, c.Kind), c.Objects);
        EXPECT_LT(Tree.Read("bin/Kernel.log").size(), 512u * 1024u);
    }
}

// Long.exec, loaded at start-up, loads Mid.exec a few hundred times and Last.exec once;
// each of those queues thousands of cheap messages, and Last.exec ends the first frame's
// drain with a load of End.exec. A close signal, or a close of the window, while that
// drain runs ends it before End.exec: the quit goes through ahead of what is queued,
// with status 0 and the normal shut-down lines.
TEST_F(RunawayEndToEnd, ACloseRequestEndsALongDrain)
{
    const int Loads = 400;
    const int Messages = 2500;
    std::string Cheap;
    for (int i = 0; i < Messages; ++i)
        Cheap += Action("MANAGER_OUTPUT_TURN_ON_FPS");
    std::string Long;
    for (int i = 0; i < Loads; ++i)
        Long += Action("MANAGER_LOAD_LOAD", {"Mid.exec"});
    Long += Action("MANAGER_LOAD_LOAD", {"Last.exec"});
    struct Case
    {
        int RenderMode;
        // 0: the window is asked to close, as a window manager does.
        int Signal;
    };
    const Case Cases[] = {{0, SIGTERM}, {0, SIGINT}, {0, 0}, {1, 0}};
    for (const Case &c : Cases)
    {
        SCOPED_TRACE("render mode " + std::to_string(c.RenderMode) + ", " +
                     (c.Signal ? "signal " + std::to_string(c.Signal) : std::string("window closed")));
        RuntimeTree Tree;
        Tree.Write("Config/Render.cfg", "<RenderMode>" + std::to_string(c.RenderMode) +
                                            "<#RenderMode>\n<ScreenWidth>640<#ScreenWidth>\n<ScreenHeight>480"
                                            "<#ScreenHeight>\n<ScreenDepth>32<#ScreenDepth>\n<FullScreen>0<#FullScreen>\n");
        Tree.Write("Data/Base/Exec/Mid.exec", Cheap);
        Tree.Write("Data/Base/Exec/Last.exec", Cheap + Action("MANAGER_LOAD_LOAD", {"End.exec"}));
        Tree.Write("Data/Base/Exec/End.exec", "");
        Tree.Write("Data/Base/Exec/Long.exec", Long);
        StartUp(Tree, {"Long.exec"});
        EngineProcess Engine(Tree, Server.GetDisplay(), false);
        // The first frame's drain: the request goes once it runs.
        ASSERT_TRUE(Engine.WaitForLogLine("KaCManagerLoad Loading file :Mid.exec", WaitSeconds))
            << Tree.Diagnostics();
        if (c.Signal)
            ASSERT_EQ(kill(Engine.GetPid(), c.Signal), 0);
        else
            ASSERT_TRUE(AskToClose(c.RenderMode == 0 ? "Kalvadan Engine Beta 5 SDL OpenGl Rendering"
                                                     : "Kalvadan Engine Beta 5 Win32 OpenGl Rendering"));
        EXPECT_EQ(Engine.Wait(WaitSeconds), 0) << Tree.Diagnostics();
        ExpectShutDown(Tree);
        EXPECT_FALSE(Contains(Tree.KernelLog(), "KaCManagerLoad Loading file :End.exec"))
            << "the drain ran to its end before the quit";
    }
}
