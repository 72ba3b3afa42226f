// The real engine started in a temporary runtime tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/timerfile.h"
#include "support/waituntil.h"
#include "support/xvfb.h"

namespace
{
// Builds one action line in the start-up script's tag format. With no parameter it declares a
// count of 0; otherwise a count of 1 and the value in slot 0. For example,
// Action("MANAGER_LOAD_LOAD", "quit.exec") gives
// "<Action><IDMessage>MANAGER_LOAD_LOAD<#IDMessage><Number Param>1<#Number
// Param><Param:0>quit.exec<#Param:0><#Action>\n".
std::string Action(const std::string &name, const std::string &parameter = "")
{
    // An empty parameter is taken as no parameter, so this helper cannot build an action whose one
    // parameter is empty.
    if (parameter.empty())
        return "<Action><IDMessage>" + name + "<#IDMessage><Number Param>0<#Number Param><#Action>\n";
    return "<Action><IDMessage>" + name + "<#IDMessage><Number Param>1<#Number Param><Param:0>" + parameter +
           "<#Param:0><#Action>\n";
}

// Leads with a GameEngine value of 0, the value the game test replaces with 1 to ask for the game.
// The actions follow in the order given, and the engine handles them in that order.
std::string StartUpScript(const std::vector<std::string> &actions)
{
    std::string script = "<GameEngine>0<#GameEngine>\n";
    for (const std::string &action : actions)
        script += action;
    return script;
}

// The real engine in a temporary runtime tree, on a private X server.
class KalvadanEngine : public ::testing::Test
{
protected:
    // Runs the fixture's tree with the shared time limit and the private display's environment,
    // and returns the engine's exit status. A test may rewrite the tree and call this again, as
    // the case loops below do.
    int Run() { return tree.Run(RunLimitSeconds, Display.Environment()); }
    // Declared before the tree, so it is destroyed after it: the display outlives every run made
    // from this fixture.
    Xvfb Display;
    RuntimeTree tree;
};
}

TEST_F(KalvadanEngine, StartsAndQuitsFromItsStartUpScript)
{
    tree.Write("Config/Autoexec.cfg", StartUpScript({Action("KERNEL_QUIT")}));
    // Diagnostics are streamed only when the expectation fails.
    EXPECT_EQ(Run(), 0) << tree.Diagnostics();
    const std::vector<std::string> log = tree.KernelLog();
    EXPECT_TRUE(InOrder(log, {"KaCKernel::ManagerCreate", "KaCKernel::Starting init process",
                              "KaCKernel::INIT SUCESS", "KaCKernel:: Start Autoexec",
                              "KaCKernel::Launch engine"}))
        << tree.Read("bin/Kernel.log");
    // An empty call stack is what a clean quit leaves; the failing start-ups below expect records
    // here.
    EXPECT_EQ(tree.CallStack(), "");
}

// Kernel.log that cannot be written: one line on standard error, and the run goes on to
// its quit. No run leaves an OpenAL device open behind it.
TEST_F(KalvadanEngine, ALogThatCannotBeWrittenIsReportedOnceAndTheRunGoesOn)
{
    struct Case
    {
        const char *Name;
        // Prepares whatever is to sit at the Kernel.log path before the run.
        void (*Make)(const std::filesystem::path &Log);
    };
    // The writable case must stay first: it is recognised by its address, not its name.
    const Case cases[] = {
        {"writable", [](const std::filesystem::path &) {}},
        {"a folder", [](const std::filesystem::path &Log) { std::filesystem::create_directory(Log); }},
        {"a full disk", [](const std::filesystem::path &Log) { std::filesystem::create_symlink("/dev/full", Log); }},
        {"a dangling link",
         [](const std::filesystem::path &Log) { std::filesystem::create_symlink("gone/Kernel.log", Log); }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A fresh tree for each case, so a folder or link left at the log path by one case cannot
        // reach the next; the fixture's display is still shared.
        RuntimeTree run;
        run.Write("Config/Autoexec.cfg", StartUpScript({Action("KERNEL_QUIT")}));
        // The log is removed first so that create_directory and create_symlink find the path free;
        // create_symlink throws if something already exists there.
        run.Remove("bin/Kernel.log");
        c.Make(run.GetRoot() / "bin/Kernel.log");
        EXPECT_EQ(run.Run(RunLimitSeconds, Display.Environment()), 0) << run.Diagnostics();
        const std::string errors = run.Read("bin/stderr.txt");
        const std::string line = "KaCFluxLogFile::ERROR unable to write Kernel.log";
        const size_t first = errors.find(line);
        // Compares addresses with cases[0] to tell the writable case from the rest.
        const bool writable = &c == &cases[0];
        // The error line is wanted exactly when the log cannot be written: present for the folder,
        // the full disk and the dangling link, and absent for the writable case.
        EXPECT_EQ(first == std::string::npos, writable) << errors;
        if (first != std::string::npos)
        {
            // Searching again from one past the first match finds any second copy; npos means it
            // was reported only once.
            EXPECT_EQ(errors.find(line, first + 1), std::string::npos) << errors;
        }
        // Checks the error output for the "not closed" report that an OpenAL device still open at
        // exit would leave.
        EXPECT_EQ(errors.find("not closed"), std::string::npos) << errors;
        EXPECT_EQ(run.CallStack(), "");
    }
}

TEST_F(KalvadanEngine, MissingStartUpScriptEndsWithRecordsAndStatusOne)
{
    tree.Remove("Config/Autoexec.cfg");
    // A missing start-up script ends the run with status 1, not 0.
    EXPECT_EQ(Run(), 1) << tree.Diagnostics();
    const std::string stack = tree.CallStack();
    const auto script = stack.find("* Module : void KaCKernel::ReadAutoExec(void)");
    const auto init = stack.find("* Module : void KaCKernel::Init(void)");
    // Both finds are asserted before they are compared, so EXPECT_LT never compares npos.
    ASSERT_NE(script, std::string::npos) << stack;
    ASSERT_NE(init, std::string::npos) << stack;
    // The ReadAutoExec record must come earlier in the text than the Init record it was called
    // from.
    EXPECT_LT(script, init);
    const std::vector<std::string> log = tree.KernelLog();
    EXPECT_TRUE(Contains(log, "File not found: ../Config/Autoexec.cfg")) << tree.Read("bin/Kernel.log");
    EXPECT_FALSE(Contains(log, "KaCKernel::Launch engine"));
    // Asserted first, because back() on an empty vector is undefined.
    ASSERT_FALSE(log.empty());
    // rfind with a start of 0 can match only at position 0, so this is a starts-with test on the
    // last log line.
    EXPECT_EQ(log.back().rfind("KaCKernel::FATAL ERROR", 0), 0u) << log.back();
}

// The game starts at the end of start-up, takes its first loading step in the first
// frame and ends with the run; its own log stays empty.
TEST_F(KalvadanEngine, AskingForTheGameStartsItAndItEndsWithTheRun)
{
    // Written by hand because StartUpScript always puts 0 in GameEngine; the value 1 here asks for
    // the game.
    tree.Write("Config/Autoexec.cfg", std::string("<GameEngine>1<#GameEngine>\n") + Action("KERNEL_QUIT"));
    EXPECT_EQ(Run(), 0) << tree.Diagnostics();
    const std::vector<std::string> log = tree.KernelLog();
    EXPECT_FALSE(Contains(log, "KaCKernel::Error init game engine")) << tree.Read("bin/Kernel.log");
    // The expected order puts the game's first load (Iship.int) after both shutdown lines, while
    // def.lscr is loaded during start-up, before Launch engine.
    EXPECT_TRUE(InOrder(log, {"KaCKernel:: Start Autoexec", "KaCManagerLoad Loading file :def.lscr",
                              "KaCKernel::Launch engine", "KaCManagerControl::ShutDown", "KaCGameEngine::ShutDown",
                              "KaCManagerLoad Loading file :Iship.int"}))
        << tree.Read("bin/Kernel.log");
    // The game engine must shut down exactly once, not again as the run ends.
    EXPECT_EQ(std::count(log.begin(), log.end(), "KaCGameEngine::ShutDown"), 1);
    // The game's log must be created, yet stay empty.
    EXPECT_TRUE(std::filesystem::exists(tree.GetRoot() / "bin/Game.log"));
    EXPECT_EQ(tree.Read("bin/Game.log"), "");
}

TEST_F(KalvadanEngine, MessagesQueuedBehindQuitAreNotHandled)
{
    // Quit sits between two loads; only the load queued before it may be handled.
    tree.Write("Config/Autoexec.cfg", StartUpScript({Action("MANAGER_LOAD_LOAD", "before.xyz"), Action("KERNEL_QUIT"),
                                                     Action("MANAGER_LOAD_LOAD", "after.xyz")}));
    EXPECT_EQ(Run(), 0) << tree.Diagnostics();
    const std::string log = tree.Read("bin/Kernel.log");
    // An unknown-type error for before.xyz shows that the message ahead of the quit was handled.
    EXPECT_NE(log.find("Erreur Loading file :before.xyz Unknow file type"), std::string::npos) << log;
    // after.xyz must not appear anywhere, not even as an error, so the message behind the quit was
    // never handled.
    EXPECT_EQ(log.find("after.xyz"), std::string::npos) << log;
    EXPECT_NE(log.find("KaCManagerLoad::ShutDown"), std::string::npos);
}

TEST_F(KalvadanEngine, ExecFileFromTheStartUpScriptQuitsInTheFirstFrame)
{
    // An exec file whose only action is quit, placed where a load by name finds it.
    tree.Write("Data/Base/Exec/quit.exec", Action("KERNEL_QUIT"));
    tree.Write("Config/Autoexec.cfg", StartUpScript({Action("MANAGER_LOAD_LOAD", "quit.exec")}));
    EXPECT_EQ(Run(), 0) << tree.Diagnostics();
    const std::vector<std::string> log = tree.KernelLog();
    // The exec file is read after Launch engine, so its quit takes effect in the first frame
    // rather than during start-up.
    EXPECT_TRUE(InOrder(log, {"KaCKernel::Launch engine", "KaCManagerLoad Loading file :quit.exec",
                              "KaCManagerLoad::ShutDown"}))
        << tree.Read("bin/Kernel.log");
}

TEST_F(KalvadanEngine, MissingDataPackListDisablesThePathManagerAndStartUpGoesOn)
{
    tree.Write("Config/Autoexec.cfg", StartUpScript({Action("KERNEL_QUIT")}));
    tree.Remove("Config/DataPack.cfg");
    EXPECT_EQ(Run(), 0) << tree.Diagnostics();
    const std::vector<std::string> log = tree.KernelLog();
    EXPECT_TRUE(InOrder(log, {"Manager:MANAGER_OBJECTPATH::ERROR INIT FAILED MANAGER DISABLE",
                              "KaCKernel::INIT SUCESS", "KaCKernel::Launch engine"}))
        << tree.Read("bin/Kernel.log");
    // The disabled manager leaves a call-stack record even though the run still ends with status
    // 0.
    EXPECT_NE(tree.CallStack().find("KaCManagerObjectPath"), std::string::npos);
}

TEST_F(KalvadanEngine, ObjectVersionLinesAtStartUp)
{
    tree.Write("Config/Autoexec.cfg", StartUpScript({Action("KERNEL_QUIT")}));
    EXPECT_EQ(Run(), 0) << tree.Diagnostics();
    const std::vector<std::string> log = tree.KernelLog();
    EXPECT_TRUE(InOrder(log, {"KaCManagerLoad:: Start reading object version", "Object:KAOBJECT_BASIC Version:1",
                              "Object:KAOBJECT_3D_ENTITY Version:1", "Object:KAOBJECT_3D_CAMERA_FLIGHT Version:1",
                              "Object:KAOBJECT_UNKNOWN Version:1"}))
        << tree.Read("bin/Kernel.log");
}

// Blank and whitespace-only lines space the start-up script out; a line that cannot be
// read stops the start with a line naming the script and the line.
TEST_F(KalvadanEngine, StartUpScriptSkipsBlankLinesAndNamesAnUnreadableOne)
{
    struct Case
    {
        const char *Title;
        // The whole text written as Config/Autoexec.cfg for this case.
        std::string Script;
        int Status;
        // A line that must appear in Kernel.log for this case.
        std::string Wanted;
    };
    const Case cases[] = {
        {"blank lines", "\n<GameEngine>0<#GameEngine>\n\n \t\n" + Action("MANAGER_LOAD_LOAD", "spaced.xyz") + "\r\n\n" +
                            Action("KERNEL_QUIT") + "\n\n",
         0, "Erreur Loading file :spaced.xyz Unknow file type"},
        {"unreadable line", "<GameEngine>0<#GameEngine>\n\n<Action>KERNEL_QUIT<#Action>\n" + Action("KERNEL_QUIT"), 1,
         "KaCKernel::FATAL ERROR engine stopped: Unreadable line 3 of file :../Config/Autoexec.cfg Key:Action"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Title);
        // Each case overwrites the script in the same fixture tree before its run.
        tree.Write("Config/Autoexec.cfg", c.Script);
        EXPECT_EQ(Run(), c.Status) << tree.Diagnostics();
        EXPECT_TRUE(Contains(tree.KernelLog(), c.Wanted)) << tree.Read("bin/Kernel.log");
    }
}

// Exec files that bring themselves back, directly or through a set file, run once a
// frame: the frame loop goes on, so a timer loaded beside them still ends the run.
TEST_F(KalvadanEngine, ExecFilesThatLoadThemselvesLeaveTheFrameLoopRunning)
{
    // The timer that is to end the run while the exec files keep reloading.
    tree.Write("Data/Base/Timer/QuitLater.Tim", QuitTimerFile(50));
    tree.Write("Data/Base/Exec/self.exec", Action("MANAGER_LOAD_LOAD", "self.exec"));
    // back.exec loads loop.set, and loop.set lists back.exec, so the cycle passes through a set
    // file.
    tree.Write("Data/Base/Exec/back.exec", Action("MANAGER_LOAD_LOAD", "loop.set"));
    tree.Write("Data/Base/Set/loop.set", "<File>back.exec<#File>\n");
    struct Case
    {
        const char *Start;
        const char *Deferred;
    };
    // Start is what the start-up script loads; Deferred is the exec file that the log must name as
    // deferred. It is self.exec for the direct loop and back.exec for the loop through loop.set.
    const Case cases[] = {{"self.exec", "self.exec"}, {"loop.set", "back.exec"}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Start);
        tree.Write("Config/Autoexec.cfg",
                   StartUpScript({Action("MANAGER_LOAD_LOAD", "QuitLater.Tim"), Action("MANAGER_LOAD_LOAD", c.Start)}));
        EXPECT_EQ(Run(), 0) << tree.Diagnostics();
        const std::vector<std::string> log = tree.KernelLog();
        // The deferral line must come before the time manager's shutdown, and the run must still
        // end with status 0 within the limit: the loop ran across frames without holding up the
        // timer.
        EXPECT_TRUE(InOrder(log, {"KaCManagerLoad::Exec file loads itself again, deferred to the next frame :"
                                  "../Data/Base/Exec/" + std::string(c.Deferred),
                                  "KaCManagerTime::ShutDown"}))
            << tree.Diagnostics();
    }
}
