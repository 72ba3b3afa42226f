// Sound and video in the real engine under a private Xvfb, with OpenAL's null output:
// the sound manager's start-up with its two preloaded sounds, the sound and video
// messages of Autoexec.cfg, a video loaded through the load manager playing over the
// whole window, failed video loads, and both managers' shut-down lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include "support/actionline.h"
#include "support/avifile.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/screenshot.h"
#include "support/waituntil.h"
#include "support/xvfb.h"

using namespace kaavifixture;

namespace
{
// Must match the window title in full, since xdotool's name search is anchored with ^ and $.
const char *const Caption = "Kalvadan Engine Beta 5 SDL OpenGl Rendering";
const int RunSeconds = RunLimitSeconds;
// Drawn frames leave driver allocations the leak check cannot attribute.
const char *const Environment = "ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0";
// The same colour builds the frames and is expected at the sampled pixels.
const Colour VideoColour{30, 200, 90};

// 1000 frames of one colour at 40 ms: playback outlasts the test by far.
std::string LongVideo()
{
    AviContent s;
    for (int i = 0; i < 1000; ++i)
        s.Frames.push_back(Plain(2, 2, VideoColour));
    return MakeAvi(s);
}

class MediaEndToEnd : public ::testing::Test
{
protected:
    // Each test needs the private Xvfb display before it starts.
    void SetUp() override { ASSERT_TRUE(Server.IsRunning()); }

    void TearDown() override
    {
        // get() invalidates the future, so a test that already collected the exit status skips
        // this.
        if (!Engine.valid())
            return;
        // A test that stopped early leaves the engine running; Escape asks it to quit so wait()
        // does not block until the run limit.
        if (Engine.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            X("timeout 60 xdotool search --sync --name '^" + std::string(Caption) + "$' windowfocus --sync key Escape");
        Engine.wait();
    }

    void WriteAutoexec(const std::string &Actions)
    {
        // The first line is the config header, followed by the actions built with Action().
        Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n" + Actions);
    }


    // Runs a command on the private display; its output goes to Output.
    int X(const std::string &Command)
    {
        // Holds only the latest command's output; 2>&1 merges stderr into it.
        Output.clear();
        FILE *Pipe = popen((Server.Environment() + " " + Command + " 2>&1").c_str(), "r");
        if (!Pipe)
            return -1;
        char Buffer[256];
        while (fgets(Buffer, sizeof(Buffer), Pipe))
            Output += Buffer;
        const int Status = pclose(Pipe);
        // Returns the exit code, or -1 if popen failed or the command did not exit normally.
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    }

    Screenshot Shoot(const std::string &Name)
    {
        return Screenshot::OfDisplay(Server.GetDisplay(), (Tree.GetRoot() / (Name + ".ppm")).string());
    }

    Xvfb Server;
    RuntimeTree Tree;
    std::future<int> Engine;
    std::string Output;
};
}

TEST_F(MediaEndToEnd, SoundAndVideoStartAnswerTheirMessagesAndShutDown)
{
    // Placed where the load manager finds it; the other test's log shows it read from
    // ../Data/Base/Video.
    Tree.Write("Data/Base/Video/intro.avi", LongVideo());
    // Both sounds are preloaded at start-up as idents 0 and 1, so this MANAGER_SOUND_LOAD of
    // Explosion.wav is logged as already loaded.
    WriteAutoexec(Action("MANAGER_SOUND_PLAY_SOUND", {"Explosion.wav"}) +
                  Action("MANAGER_SOUND_SET_REPEATS_SOUND", {"SFS_27.WAV"}) +
                  Action("MANAGER_SOUND_STOP_SOUND", {"Explosion.wav"}) +
                  Action("MANAGER_SOUND_PAUSE_SOUND", {"Explosion.wav"}) +
                  Action("MANAGER_SOUND_LOAD", {"Explosion.wav"}) + Action("MANAGER_LOAD_LOAD", {"intro.avi"}));
    // Runs the engine on another thread so the test can screenshot the live window; the future
    // carries the exit status.
    Engine = std::async(std::launch::async, [this] { return Tree.Run(RunSeconds, Server.Environment() + " " + Environment); });
    // Screenshots start only after the engine logs its launch.
    ASSERT_TRUE(Tree.WaitForLogLine("KaCKernel::Launch engine", WaitSeconds)) << Tree.Read("bin/Kernel.log");

    // The window's middle and its four quarters show the video.
    const std::pair<int, int> Points[] = {{512, 384}, {100, 700}, {900, 700}, {900, 120}, {100, 384}};
    const auto ShowsVideo = [&](const Screenshot &Shot, const std::pair<int, int> &Point) {
        const ScreenPixel p = Shot.At(Point.first, Point.second);
        return p.R == VideoColour.R && p.G == VideoColour.G && p.B == VideoColour.B;
    };
    bool Shown = false;
    // A frame counts only when all five points show the video colour.
    const Screenshot Video = ShootUntil([&] { return Shoot("video"); },
                                        [&](const Screenshot &Shot) {
                                            return std::all_of(std::begin(Points), std::end(Points),
                                                               [&](const auto &Point) { return ShowsVideo(Shot, Point); });
                                        },
                                        Shown);
    // Checked again point by point so a failure reports each pixel's actual colour.
    for (const auto &Point : Points)
    {
        const ScreenPixel p = Video.At(Point.first, Point.second);
        EXPECT_TRUE(ShowsVideo(Video, Point))
            << Point.first << ", " << Point.second << ": " << p.R << " " << p.G << " " << p.B;
    }

    // Sends Escape to the window and expects the engine to exit with 0 afterwards; timeout 60
    // bounds the search.
    ASSERT_EQ(X("timeout 60 xdotool search --sync --name '^" + std::string(Caption) + "$' windowfocus --sync key Escape"),
              0)
        << Output;
    EXPECT_EQ(Engine.get(), 0) << Tree.Read("bin/stderr.txt");

    const std::vector<std::string> Log = Tree.KernelLog();
    const std::string Text = Tree.Read("bin/Kernel.log");
    EXPECT_TRUE(InOrder(Log, {" ** Loading SFS_27.WAV", " - ident 0", " ----> SFS_27.WAV load ok :-)",
                              " ** Loading Explosion.wav", " - ident 1", " ----> Explosion.wav load ok :-)",
                              "KaCKernel::INIT SUCESS"}))
        << Text;
    EXPECT_TRUE(InOrder(Log, {"KaCKernel::Launch engine", "stop sound :SFS_27.WAV ident:0",
                              "stop sound :Explosion.wav ident:1", "stop sound :Explosion.wav ident:1",
                              " ** File Explosion.wav already load", "KaCManagerLoad Loading file :intro.avi",
                              "KaCManagerVideo::ShutDown", "KaCManagerSound::ShutDown"}))
        << Text;
    // No log line may carry the sound-manager fault text, a file-load error or a draw warning.
    for (const std::string &Line : Log)
    {
        EXPECT_EQ(Line.find("KaCManagerSound:: "), std::string::npos) << Line;
        EXPECT_EQ(Line.find("Erreur Loading file"), std::string::npos) << Line;
        EXPECT_EQ(Line.find("WARNING Draw process"), std::string::npos) << Line;
    }
    for (const char *Slot : {"MANAGER_SOUND", "MANAGER_VIDEO"})
        EXPECT_FALSE(Contains(Log, std::string("Manager:") + Slot + "::ERROR INIT FAILED MANAGER DISABLE"));
    EXPECT_FALSE(Contains(Log, "KaCKernel::ManagerOutput ERROR in Render process"));
    EXPECT_EQ(Tree.CallStack(), "");
}

TEST_F(MediaEndToEnd, VideosThatCannotLoadAreReported)
{
    // Three real frames, with the 32-bit stream length patched to 9, so the header claims more
    // frames than the file holds.
    std::string Lying = MakeAvi([] {
        AviContent s;
        s.Frames = {Plain(2, 2, VideoColour), Plain(2, 2, VideoColour), Plain(2, 2, VideoColour)};
        return s;
    }());
    PatchLe32(Lying, Locate(Lying).Length(), 9);
    Tree.Write("Data/Base/Video/lying.avi", Lying);
    // KERNEL_QUIT ends the run by itself, so Tree.Run is called directly without sending Escape.
    WriteAutoexec(Action("MANAGER_LOAD_LOAD", {"lying.avi"}) + Action("MANAGER_VIDEO_LOAD", {"absent"}) +
                  Action("MANAGER_VIDEO_LOAD") + Action("KERNEL_QUIT"));
    ASSERT_EQ(Tree.Run(RunSeconds, Server.Environment() + " " + Environment), 0) << Tree.Read("bin/stderr.txt");
    const std::vector<std::string> Log = Tree.KernelLog();
    EXPECT_TRUE(InOrder(Log, {"KaCVideo::LoadFile ERROR ../Data/Base/Video/lying.avi : stream length 9 but the file "
                              "holds 3 frames",
                              "Erreur Loading file :lying.avi", "KaCKernel::ERROR in InputMessage process Manager:12",
                              "KaCManagerVideo::ShutDown", "KaCManagerSound::ShutDown"}))
        << Tree.Read("bin/Kernel.log");
    // The failed load also leaves KaCManagerVideo::Load in the recorded call stack.
    EXPECT_NE(Tree.CallStack().find("KaCManagerVideo::Load(std::string FileName)"), std::string::npos)
        << Tree.CallStack();
}
