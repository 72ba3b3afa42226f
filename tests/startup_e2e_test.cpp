// What a person who starts the engine from a terminal reads on its standard error: why a
// start stopped and where its log is (and, started from the wrong folder, where to start
// it from), a window size or depth that is refused, a run without a window, a run without
// sound; and none of the sound library's own lines, which go to the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/xvfb.h"

namespace
{
const char *const QuitAtOnce = "<GameEngine>0<#GameEngine>\n"
                               "<Action><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param><#Action>\n";

std::string RenderConfig(int Mode, int Width, int Height, int Depth)
{
    return "<RenderMode>" + std::to_string(Mode) + "<#RenderMode>\n<ScreenWidth>" + std::to_string(Width) +
           "<#ScreenWidth>\n<ScreenHeight>" + std::to_string(Height) + "<#ScreenHeight>\n<ScreenDepth>" +
           std::to_string(Depth) + "<#ScreenDepth>\n<FullScreen>0<#FullScreen>\n";
}

std::vector<std::string> SplitLines(const std::string &Text)
{
    std::vector<std::string> Lines;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);)
        Lines.push_back(Line);
    return Lines;
}

// The engine runs from Folder of its tree; the log it names is the one it wrote there.
class StartUpMessages : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Server.IsRunning()); }

    int Run(RuntimeTree &Tree, const std::string &Folder = "bin", const std::string &Environment = "")
    {
        const int Status = Tree.RunFrom(Folder, RunLimitSeconds, Server.Environment() + " " + Environment);
        Errors = SplitLines(Tree.Read(Folder + "/stderr.txt"));
        Log = SplitLines(Tree.Read(Folder + "/Kernel.log"));
        return Status;
    }

    static std::string Where(const RuntimeTree &Tree, const std::string &Folder)
    {
        return std::filesystem::canonical(Tree.GetRoot() / Folder).string();
    }

    static std::string LogNamed(const RuntimeTree &Tree, const std::string &Folder = "bin")
    {
        return Where(Tree, Folder) + "/Kernel.log";
    }

    std::string Shown() const
    {
        std::string Text;
        for (const std::string &Line : Errors)
            Text += Line + "\n";
        return "stderr:\n" + Text;
    }

    Xvfb Server;
    std::vector<std::string> Errors;
    std::vector<std::string> Log;
};
}

// The reason stands in the log and on standard error, followed there by the log's path;
// the lines the start-up script's reader writes stay in the log.
TEST_F(StartUpMessages, AFatalStopSaysWhyAndWhereTheLogIs)
{
    struct Case
    {
        const char *Title;
        const char *Folder;
        std::function<void(RuntimeTree &)> Prepare;
        std::string Reason;
        bool WrongFolder;
    };
    const std::string Missing = "KaCKernel::FATAL ERROR engine stopped: File not found: ../Config/Autoexec.cfg";
    const Case Cases[] = {
        {"started from a folder without ../Config", "bin/elsewhere", [](RuntimeTree &) {}, Missing, true},
        {"no start-up script", "bin", [](RuntimeTree &Tree) { Tree.Remove("Config/Autoexec.cfg"); }, Missing,
         false},
        {"an unreadable start-up line", "bin",
         [](RuntimeTree &Tree) {
             Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n<Action>KERNEL_QUIT<#Action>\n");
         },
         "KaCKernel::FATAL ERROR engine stopped: Unreadable line 2 of file :../Config/Autoexec.cfg Key:Action",
         false},
    };
    for (const Case &c : Cases)
    {
        SCOPED_TRACE(c.Title);
        RuntimeTree Tree;
        c.Prepare(Tree);
        EXPECT_EQ(Run(Tree, c.Folder), 1) << Shown();
        std::vector<std::string> Expected = {c.Reason};
        if (c.WrongFolder)
            Expected.push_back("Kalvadan runs from the bin/ folder of its runtime tree, beside Config/, Data/ and "
                               "data/: " +
                               Where(Tree, c.Folder) + " has no ../Config");
        Expected.push_back("The engine's log is " + LogNamed(Tree, c.Folder));
        EXPECT_EQ(Errors, Expected) << Shown();
        ASSERT_FALSE(Log.empty());
        EXPECT_EQ(Log.back(), c.Reason);
        EXPECT_TRUE(InOrder(Log, {"KaCKernel::INIT SUCESS", "KaCKernel:: Start Autoexec"}));
        if (c.Reason == Missing)
        {
            EXPECT_TRUE(Contains(Log, "File not found: ../Config/Autoexec.cfg"));
        }
    }
}

// In either render mode, before any window is tried; the run ends with status 1.
TEST_F(StartUpMessages, ASizeOrDepthNoWindowCanHaveIsRefusedWithOneLine)
{
    struct Case
    {
        int Mode;
        int Width;
        int Height;
        int Depth;
    };
    const Case Cases[] = {
        {0, 20000, 20000, 32}, {1, 20000, 20000, 32}, {0, -5, 480, 32}, {1, 640, -1, 32},
        {0, 16385, 480, 32},   {0, 640, 480, 48},     {1, 640, 480, 0}, {0, 640, 480, 7},
    };
    for (const Case &c : Cases)
    {
        const std::string Size = std::to_string(c.Width) + "x" + std::to_string(c.Height);
        SCOPED_TRACE("mode " + std::to_string(c.Mode) + ", " + Size + ", depth " + std::to_string(c.Depth));
        RuntimeTree Tree;
        Tree.Write("Config/Render.cfg", RenderConfig(c.Mode, c.Width, c.Height, c.Depth));
        Tree.Write("Config/Autoexec.cfg", QuitAtOnce);
        EXPECT_EQ(Run(Tree), 1) << Shown();
        const std::string Refusal = "KaCManagerRenderAPI::ERROR ../Config/Render.cfg asks for a " + Size +
                                    " window of depth " + std::to_string(c.Depth) +
                                    ": ScreenWidth and ScreenHeight go from 0 (the screen's own) to 16384, "
                                    "ScreenDepth from 8 to 32";
        EXPECT_EQ(Errors, std::vector<std::string>({Refusal, "The engine's log is " + LogNamed(Tree)})) << Shown();
        EXPECT_TRUE(Contains(Log, Refusal));
        EXPECT_FALSE(Contains(Log, "KaCManagerRenderAPI::INIT SUCESS"));
        EXPECT_FALSE(Contains(Log, "KaCKernel::Launch engine"));
    }
}

// Said once, at the end of the start, with the reason; the run goes on to its quit.
TEST_F(StartUpMessages, ARunWithoutAWindowSaysSoOnce)
{
    struct Case
    {
        const char *Title;
        std::function<void(RuntimeTree &)> Prepare;
        const char *Environment;
        std::string Reason;
    };
    const Case Cases[] = {
        {"an unknown render mode",
         [](RuntimeTree &Tree) { Tree.Write("Config/Render.cfg", RenderConfig(5, 1024, 768, 32)); }, "",
         "RenderMode 5 in ../Config/Render.cfg is neither 0 (SDL) nor 1 (Win32)"},
        {"no render settings", [](RuntimeTree &Tree) { Tree.Remove("Config/Render.cfg"); }, "",
         "../Config/Render.cfg could not be read"},
        {"no display for the Win32 window",
         [](RuntimeTree &Tree) { Tree.Write("Config/Render.cfg", RenderConfig(1, 1024, 768, 32)); }, "env -u DISPLAY",
         "the window could not be opened"},
    };
    for (const Case &c : Cases)
    {
        SCOPED_TRACE(c.Title);
        RuntimeTree Tree;
        c.Prepare(Tree);
        Tree.Write("Config/Autoexec.cfg", QuitAtOnce);
        EXPECT_EQ(Run(Tree, "bin", c.Environment), 0) << Shown();
        EXPECT_EQ(Errors, std::vector<std::string>({"KaCKernel:: no window, " + c.Reason +
                                                    ", the engine runs without one until it quits or Ctrl+C ends it "
                                                    "(details in " +
                                                    LogNamed(Tree) + ")"}))
            << Shown();
        EXPECT_TRUE(InOrder(Log, {"KaCKernel:: Start Autoexec", "KaCKernel::Launch engine",
                                  "KaCManagerRenderAPI::ShutDown"}));
    }
}

// A sound output that does not open leaves one line on standard error and the sound
// library's own lines in the log, after the manager's; a working one says nothing.
TEST_F(StartUpMessages, ARunWithoutSoundSaysSoOnceAndKeepsTheLibraryQuiet)
{
    struct Case
    {
        const char *Title;
        const char *Drivers;
        const char *Settings;
        bool Silent;
    };
    std::vector<Case> Cases = {
        {"a working output", "null", "", false},
        {"an ALSA output that does not exist", "alsa", "[alsa]\ndevice = kalvadan_no_such_output\n", true},
        {"a device whose output cannot be written", "wave", "[wave]\nfile = /nonexistent/kalvadan/out.wav\n", true},
    };
    // The default ALSA output of a machine without a sound card, as most servers are.
    if (!std::filesystem::exists("/dev/snd"))
        Cases.push_back({"the default ALSA output without a sound card", "alsa", "", true});
    for (const Case &c : Cases)
    {
        SCOPED_TRACE(c.Title);
        RuntimeTree Tree;
        Tree.Write("Config/Autoexec.cfg", QuitAtOnce);
        Tree.Write("sound.conf", c.Settings);
        EXPECT_EQ(Run(Tree, "bin",
                      std::string("ALSOFT_DRIVERS=") + c.Drivers + " ALSOFT_CONF=" +
                          (Tree.GetRoot() / "sound.conf").string()),
                  0)
            << Shown();
        const std::vector<std::string> Expected =
            c.Silent ? std::vector<std::string>{"KaCManagerSound:: no sound device could be opened, the engine runs "
                                                "without sound (details in " +
                                                LogNamed(Tree) + ")"}
                     : std::vector<std::string>{};
        EXPECT_EQ(Errors, Expected) << Shown();
        EXPECT_EQ(Contains(Log, "KaCManagerSound:: alcOpenDevice error "), c.Silent);
        EXPECT_EQ(HasLineStarting(Log, "AL lib: (EE) "), c.Silent);
        EXPECT_TRUE(Contains(Log, "KaCKernel::Launch engine"));
    }
}
