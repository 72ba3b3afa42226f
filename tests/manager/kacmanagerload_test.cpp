/*
 * Tests the load manager by writing files into a temporary data pack, loading them by name and
 * checking three outputs: the messages pushed onto the shared queue, the log and console lines
 * written, and the version lines Init reports. Each test swaps a fresh KaCManagerLoad into the
 * manager table and restores the old entry afterwards. Log lines are read only past a mark taken
 * once setup is done. Console lines are drained on each read. Some tests run a frame drain that
 * hands MANAGER_LOAD_LOAD back to the loader, so exec files that ask for more loads can be
 * followed frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/kaccommon.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kaobjecttype.h"
#include "manager/kacmanagerload.h"
#include "support/datapackfixture.h"
#include "support/framedrain.h"

using Kalvadan::KaObject;

namespace
{
typedef std::vector<std::string> Lines;

// One "Action" line of an exec file.
std::string Action(const std::string &Name, const Lines &Parameters)
{
    // The parameter count is written from the vector size, so it always matches the parameters
    // that follow. For example, Action("KERNEL_RESET", {"a"}) gives
    // "<Action><IDMessage>KERNEL_RESET<#IDMessage><Number Param>1<#Number
    // Param><Param:0>a<#Param:0><#Action>" and a line feed. The "count.exec" case writes its line
    // by hand to break this.
    std::string Line = "<Action><IDMessage>" + Name + "<#IDMessage><Number Param>" +
                       std::to_string(Parameters.size()) + "<#Number Param>";
    // Parameters are numbered from 0, and the index is repeated in both the opening and the
    // closing tag.
    for (size_t i = 0; i < Parameters.size(); ++i)
        Line += "<Param:" + std::to_string(i) + ">" + Parameters[i] + "<#Param:" + std::to_string(i) + ">";
    return Line + "<#Action>\n";
}

// Builds one <File> line per name, in the given order. An empty list gives empty content.
std::string SetFile(const Lines &Names)
{
    std::string Content;
    for (const std::string &Name : Names)
        Content += "<File>" + Name + "<#File>\n";
    return Content;
}

// One pack: set files under two search paths, exec files, entities (a kind whose
// manager is not in the table) and textures (a kind the load manager does not dispatch).
class LoadTest : public DataPackFixture
{
protected:
    // The pack has two set directories so the search-path test can show that only the first is
    // read.
    void SetUp() override
    {
        DataPackFixture::SetUp();
        WriteOnePack("Base", {Entry(3, "../Data/Base/Set/", "set"), Entry(3, "../Data/Base/Set2/", "set"),
                              Entry(4, "../Data/Base/Exec/", "exec"), Entry(301, "../Data/Base/Entity/", "ent"),
                              Entry(104, "../Data/Base/Texture/", "tga")});
        // ASSERT in a void function returns from SetUp on failure, so the manager swap below is
        // then skipped.
        ASSERT_TRUE(InitPaths());
        // Kept so TearDown can put back whatever manager was registered before this test.
        SavedLoad = ManagerTable[MANAGER_LOAD];
        Loader.reset(new KaCManagerLoad());
        ManagerTable[MANAGER_LOAD] = Loader.get();
        // The result is discarded. Reading drains the console, so each test's later ConsoleLines
        // call returns only its own output.
        ConsoleLines();
        // NewLogLines starts from this offset, so lines from pack setup and path init are never
        // seen by a test.
        LogMark = Log().size();
    }
    void TearDown() override
    {
        // The table entry is restored before the loader is destroyed, so the table never points at
        // a freed manager.
        ManagerTable[MANAGER_LOAD] = SavedLoad;
        Loader.reset();
        DataPackFixture::TearDown();
    }

    // Exec files always go to the single exec directory. WriteSet writes only into the first set
    // directory.
    void WriteExec(const std::string &Name, const std::string &Content) { Write("Data/Base/Exec/" + Name, Content); }
    void WriteSet(const std::string &Name, const Lines &Names) { Write("Data/Base/Set/" + Name, SetFile(Names)); }

    // The log lines written since the fixture was ready.
    Lines NewLogLines() const
    {
        Lines Result;
        // The log is cut at the mark and split on line feeds. A log ending in a line feed gives no
        // trailing empty line.
        std::istringstream Stream(Log().substr(LogMark));
        for (std::string Line; std::getline(Stream, Line);)
            Result.push_back(Line);
        return Result;
    }
    // The new log lines of the load manager and the reader, leaving out the id manager's.
    Lines LoadLines() const
    {
        Lines Result;
        for (const std::string &Line : NewLogLines())
            if (Line.rfind("KaCManagerId", 0) != 0)
                Result.push_back(Line);
        return Result;
    }
    // Counts whole-line matches among the lines logged since setup, not substrings.
    int CountLogLine(const std::string &Wanted) const
    {
        int Count = 0;
        for (const std::string &Line : NewLogLines())
            Count += Line == Wanted ? 1 : 0;
        return Count;
    }
    // Pops as the kernel's drain does, until the queue answers FLUX_EMPTY.
    std::vector<KaCMessage> Queue()
    {
        std::vector<KaCMessage> Messages;
        // FLUX_EMPTY is the queue's answer once nothing is left, and it is not stored. Calling
        // this also empties the queue, which several tests do on purpose before a new case.
        for (KaCMessage Message = SharedData->FluxMessage.Pop(); Message.GetId() != FLUX_EMPTY;
             Message = SharedData->FluxMessage.Pop())
            Messages.push_back(Message);
        return Messages;
    }
    // One frame's drain with the load manager as the only receiver: hands it
    // MANAGER_LOAD_LOAD and gives the first parameter of every KERNEL_RESET handled. A
    // drain that does not end within a bound fails the test instead of hanging it.
    Lines DrainTags()
    {
        Lines Tags;
        // The bound of 1000 caps the messages handled. DrainFrame answers -1 when the drain does
        // not finish within it. Messages other than the two ids checked here are popped and
        // dropped.
        const int Handled = DrainFrame([&](KaCMessage &Message) {
            if (Message.GetId() == MANAGER_LOAD_LOAD)
                Loader->InputMessage(&Message);
            else if (Message.GetId() == KERNEL_RESET)
                Tags.push_back(Message.GetParameterNumberAsString(0));
        }, 1000);
        EXPECT_NE(Handled, -1) << "the drain did not end";
        return Tags;
    }
    // The first parameter of each queued message, in queue order.
    Lines QueuedTags()
    {
        // Empties the queue as it reads, so a second call right after returns nothing.
        Lines Tags;
        for (const KaCMessage &Message : Queue())
            Tags.push_back(Message.GetParameterNumberAsString(0));
        return Tags;
    }
    // Init reports failure by throwing. Any exception becomes false, so tests can go on to check
    // that the manager still loads files after a failed Init.
    bool InitLoader()
    {
        try
        {
            Loader->Init();
            return true;
        }
        catch (...)
        {
            return false;
        }
    }
    // Every kind of the version file, in file order.
    static std::vector<int> VersionKinds()
    {
        std::vector<int> Kinds;
        // Four closed ranges give 6 + 8 + 15 + 40 = 69 kinds, the count
        // InitLogsOneVersionLinePerKind asserts.
        for (const auto &Range : {std::make_pair(0, 5), std::make_pair(100, 107), std::make_pair(200, 214),
                                  std::make_pair(300, 339)})
            for (int Kind = Range.first; Kind <= Range.second; ++Kind)
                Kinds.push_back(Kind);
        return Kinds;
    }
    static std::string VersionLine(int Kind, int Version)
    {
        // The expected log line for one kind, named through GetObjectTypeName exactly as the
        // manager is checked to print it.
        return "Object:" + Kalvadan::GetObjectTypeName(static_cast<KaObject>(Kind)) + " Version:" +
               std::to_string(Version);
    }

    // Owned by the fixture and released in TearDown only after the table entry is put back.
    std::unique_ptr<KaCManagerLoad> Loader;

private:
    KaCManager *SavedLoad = nullptr;
    std::string::size_type LogMark = 0;
};

TEST_F(LoadTest, ExecFilePushesItsMessagesInFileOrder)
{
    WriteExec("two.exec", Action("KERNEL_RESET", {"a"}) + Action("MANAGER_LOAD_LOAD", {"x.ent", "2"}));
    // The upper-case extension shows the file kind is matched without regard to case.
    WriteExec("Upper.EXEC", Action("KERNEL_RELOAD", {}));

    // LoadFile answers -1 on success as well as on error, so the tests judge results only by the
    // queue and the log.
    EXPECT_EQ(Loader->LoadFile("two.exec"), -1);
    EXPECT_EQ(Loader->LoadFile("Upper.EXEC"), -1);

    const std::vector<KaCMessage> Messages = Queue();
    ASSERT_EQ(Messages.size(), 3u);
    EXPECT_EQ(Messages[0].GetId(), KERNEL_RESET);
    EXPECT_EQ(Messages[0].GetGroup(), GROUP_KERNEL);
    EXPECT_EQ(Messages[0].GetNumberParameter(), 1);
    EXPECT_EQ(Messages[1].GetId(), MANAGER_LOAD_LOAD);
    EXPECT_EQ(Messages[1].GetGroup(), GROUP_MANAGER_LOAD);
    ASSERT_EQ(Messages[1].GetNumberParameter(), 2);
    EXPECT_EQ(Messages[1].GetParameterNumberAsString(0), "x.ent");
    // A parameter read from a file stays a string even when it looks like a number, as the next
    // check confirms.
    EXPECT_EQ(Messages[1].GetParameterNumberAsString(1), "2");
    EXPECT_EQ(Messages[1].GetParameterNumberType(1), PARAMETER_STRING);
    EXPECT_EQ(Messages[2].GetId(), KERNEL_RELOAD);
    EXPECT_EQ(Messages[2].GetNumberParameter(), 0);
    for (const KaCMessage &Message : Messages)
        EXPECT_EQ(Message.GetOrigin(), MESSAGE_ORIGIN_DEFAULT);
    // One log line per file loaded, and none per message queued.
    EXPECT_EQ(LoadLines(), (Lines{"KaCManagerLoad Loading file :two.exec", "KaCManagerLoad Loading file :Upper.EXEC"}));
}

TEST_F(LoadTest, SetFileLoadsEachListedFileInOrder)
{
    WriteExec("first.exec", Action("KERNEL_RESET", {"first"}));
    WriteExec("second.exec", Action("KERNEL_RESET", {"second"}));
    WriteExec("third.exec", Action("KERNEL_RESET", {"third"}));
    WriteSet("inner.set", {"second.exec"});
    // inner.set is expanded where it appears, so "second" falls between "first" and "third". The
    // unknown ship.xyz logs an error and the list goes on.
    WriteSet("all.set", {"first.exec", "inner.set", "ship.xyz", "third.exec"});

    EXPECT_EQ(Loader->LoadFile("all.set"), -1);

    EXPECT_EQ(QueuedTags(), (Lines{"first", "second", "third"}));
    EXPECT_EQ(LoadLines(), (Lines{"KaCManagerLoad Loading file :all.set", "KaCManagerLoad Loading file :first.exec",
                                  "KaCManagerLoad Loading file :inner.set",
                                  "KaCManagerLoad Loading file :second.exec", "KaCManagerLoad Loading file :ship.xyz",
                                  "Erreur Loading file :ship.xyz Unknow file type",
                                  "KaCManagerLoad Loading file :third.exec"}));
    // Only the error reaches the console; the "Loading file" lines go to the log alone.
    EXPECT_EQ(ConsoleLines(), Lines{"Erreur Loading file :ship.xyz Unknow file type"});
}

TEST_F(LoadTest, FilesOfNoDispatchedKindGiveTheUnknownTypeLine)
{
    // No dot, a leading dot, two dots, an unregistered extension, and a registered kind
    // (textures) that the load manager does not hand on.
    for (const std::string Name : {"ship", "../x/ship.ent", ".ent", "ship.old.ent", "ship.xyz", "wall.tga"})
    {
        SCOPED_TRACE(Name);
        // Drains the previous name's console line so each pass sees only its own.
        ConsoleLines();
        EXPECT_EQ(Loader->LoadFile(Name), -1);
        EXPECT_EQ(CountLogLine("Erreur Loading file :" + Name + " Unknow file type"), 1);
        EXPECT_EQ(ConsoleLines(), Lines{"Erreur Loading file :" + Name + " Unknow file type"});
    }
    // None of these names queue anything.
    EXPECT_TRUE(Queue().empty());
}

TEST_F(LoadTest, KindWhoseManagerIsAbsentIsReported)
{
    Write("Data/Base/Entity/ship.ent", "<Object name>ship<#Object name>\n");
    EXPECT_EQ(Loader->LoadFile("ship.ent"), -1);
    // A known kind whose manager is missing from the table gives a log line naming that manager,
    // not an "Erreur" line.
    EXPECT_EQ(LoadLines(), (Lines{"KaCManagerLoad Loading file :ship.ent",
                                  "KaCManagerLoad::No manager to load file :ship.ent Manager:MANAGER_ENTITY"}));
}

// A set file that names itself, directly or through others, is a load error of the
// inner name; everything else the files list is still loaded once.
TEST_F(LoadTest, SelfIncludingSetFilesAreALoadError)
{
    WriteExec("twin.exec", Action("KERNEL_RESET", {"twin"}) + Action("MANAGER_LOAD_LOAD", {"twin.exec"}) +
                               Action("MANAGER_LOAD_LOAD", {"twin.exec"}));
    WriteExec("wide.exec", Action("KERNEL_RESET", {"wide"}) + Action("MANAGER_LOAD_LOAD", {"back.exec"}) +
                               Action("MANAGER_LOAD_LOAD", {"back.exec"}));
    WriteExec("back.exec", Action("MANAGER_LOAD_LOAD", {"wide.exec"}) + Action("MANAGER_LOAD_LOAD", {"wide.exec"}));
    WriteExec("mark.exec", Action("KERNEL_RESET", {"mark"}));
    // loop.set names itself. a.set, b.set and c.set form a three-step cycle. twice.set names one
    // file twice.
    WriteSet("loop.set", {"loop.set", "mark.exec"});
    WriteSet("a.set", {"b.set"});
    WriteSet("b.set", {"c.set", "mark.exec"});
    WriteSet("c.set", {"a.set"});
    WriteSet("leaf.set", {"mark.exec"});
    WriteSet("twice.set", {"leaf.set", "leaf.set"});

    struct Case
    {
        std::string Name;
        std::string FailedName;
        int Marks;
    };
    // Marks is how many times mark.exec gets queued. For a.set, the path is b.set to c.set, and
    // c.set's a.set is refused. Control then returns to b.set, which still loads mark.exec once.
    // The error names the refused inner file, which here is a.set again.
    const Case Cases[] = {
        {"loop.set", "loop.set", 1},
        {"a.set", "a.set", 1},
        // Naming one file twice is no cycle.
        {"twice.set", "", 2},
    };
    for (const Case &Each : Cases)
    {
        SCOPED_TRACE(Each.Name);
        EXPECT_EQ(Loader->LoadFile(Each.Name), -1);
        // Lines(n, "mark") is n copies of "mark".
        EXPECT_EQ(QueuedTags(), Lines(Each.Marks, "mark"));
        if (!Each.FailedName.empty())
        {
            EXPECT_EQ(CountLogLine("Erreur Loading file :" + Each.FailedName), 1);
            EXPECT_EQ(ConsoleLines(), Lines{"Erreur Loading file :" + Each.FailedName});
        }
        else
            EXPECT_TRUE(ConsoleLines().empty());
    }
    // The self-inclusion line gives the path as resolved under the set directory, while the
    // "Erreur" line uses the bare name.
    EXPECT_EQ(CountLogLine("KaCManagerLoad::Set file includes itself :../Data/Base/Set/loop.set"), 1);
}

TEST_F(LoadTest, SetFileIsReadFromTheFirstSearchPathOnly)
{
    // The file exists only under the second set directory, so the lookup in the first fails.
    Write("Data/Base/Set2/s.set", SetFile({"x.exec"}));
    EXPECT_EQ(Loader->LoadFile("s.set"), -1);
    // "File not found" gives the resolved path, and the error line gives the name as asked.
    EXPECT_EQ(LoadLines(), (Lines{"KaCManagerLoad Loading file :s.set", "File not found:../Data/Base/Set/s.set",
                                  "Erreur Loading file :s.set"}));
    EXPECT_EQ(ConsoleLines(), Lines{"Erreur Loading file :s.set"});
}

// Malformed and truncated list files: the lines before the bad one take effect, the
// bad one ends the file with a load error, and nothing is read past the end.
TEST_F(LoadTest, BadListFilesStopWithALoadError)
{
    const std::string Good = Action("KERNEL_RESET", {"one"});
    struct Case
    {
        const char *Title;
        std::string Name;
        std::string Content;
        Lines Tags;
        bool Fails;
    };
    const Case Cases[] = {
        {"empty exec file", "empty.exec", "", {}, false},
        {"exec line cut short", "cut.exec", Good + Action("KERNEL_RESET", {"two"}).substr(0, 30), {"one"}, true},
        {"exec line without its closing tag", "open.exec", Good + "<Action><IDMessage>KERNEL_RESET<#IDMessage>\n" + Good,
         {"one"}, true},
        {"more parameters counted than written", "count.exec",
         Good + "<Action><IDMessage>KERNEL_RESET<#IDMessage><Number Param>5<#Number Param>"
                "<Param:0>x<#Param:0><#Action>\n",
         {"one"}, true},
        {"misspelt set key", "bad.set", "<File>ok.exec<#File>\n<Fil>ok.exec<#Fil>\n<File>ok.exec<#File>\n",
         {"one"}, true},
        {"set line cut short", "cut.set", "<File>ok.exec<#File>\n<File>ok.ex", {"one"}, true},
    };
    // ok.exec is what the set cases list, so their single "one" tag comes from it.
    WriteExec("ok.exec", Good);
    for (const Case &Each : Cases)
    {
        SCOPED_TRACE(Each.Title);
        // The directory is picked by extension: set files go to the set directory, everything else
        // to exec.
        Write((GetFileExtension(Each.Name) == "set" ? "Data/Base/Set/" : "Data/Base/Exec/") + Each.Name, Each.Content);
        // Drains the console only; this test checks the log.
        ConsoleLines();
        EXPECT_EQ(Loader->LoadFile(Each.Name), -1);
        EXPECT_EQ(QueuedTags(), Each.Tags);
        // Every case logs at most one error line for its file.
        EXPECT_EQ(CountLogLine("Erreur Loading file :" + Each.Name), Each.Fails ? 1 : 0);
    }
}

// Blank and whitespace-only lines space list files out; a line that cannot be read is
// reported with its file and line number, after the lines before it took effect.
TEST_F(LoadTest, ListFilesSkipBlankLinesAndNameAnUnreadableLine)
{
    // Lines holding only spaces, tabs or a carriage return count as blank and are skipped.
    WriteExec("one.exec", "\n" + Action("KERNEL_RESET", {"one"}) + "  \t\n\r\n" + Action("KERNEL_RESET", {"two"}) +
                              "\n\n");
    WriteExec("bad.exec", Action("KERNEL_RESET", {"three"}) + "\n<Action>KERNEL_RESET<#Action>\n" +
                              Action("KERNEL_RESET", {"never"}));
    // bad.exec's error keeps its own path and line number when loaded through a set file.
    Write("Data/Base/Set/spaced.set", "\n\n<File>one.exec<#File>\n \n<File>bad.exec<#File>\n\t\n");
    Write("Data/Base/Set/bad.set", "<File>one.exec<#File>\n\n<Fil>one.exec<#Fil>\n");

    struct Case
    {
        std::string Name;
        Lines Tags;
        std::string Unreadable;
    };
    const Case Cases[] = {
        {"one.exec", {"one", "two"}, ""},
        {"bad.exec", {"three"}, "Unreadable line 3 of file :../Data/Base/Exec/bad.exec Key:Action"},
        {"spaced.set", {"one", "two", "three"}, "Unreadable line 3 of file :../Data/Base/Exec/bad.exec Key:Action"},
        {"bad.set", {"one", "two"}, "Unreadable line 3 of file :../Data/Base/Set/bad.set Key:File"},
    };
    for (const Case &Each : Cases)
    {
        SCOPED_TRACE(Each.Name);
        // Comparing the log before and after isolates the lines this one load wrote.
        const Lines Before = NewLogLines();
        EXPECT_EQ(Loader->LoadFile(Each.Name), -1);
        EXPECT_EQ(QueuedTags(), Each.Tags);
        const Lines After = NewLogLines();
        const Lines Logged(After.begin() + Before.size(), After.end());
        if (Each.Unreadable.empty())
            EXPECT_TRUE(ConsoleLines().empty());
        else
        {
            EXPECT_EQ(std::count(Logged.begin(), Logged.end(), Each.Unreadable), 1);
            // One console line per unreadable file; its text is not checked here.
            EXPECT_EQ(ConsoleLines().size(), 1u);
        }
    }
}

// A chain of set files each naming the next: 64 deep loads, one more is a load error
// of the innermost name, and a chain thousands long ends there instead of on the stack.
TEST_F(LoadTest, SetFilesNestedTooDeepAreALoadError)
{
    WriteExec("twin.exec", Action("KERNEL_RESET", {"twin"}) + Action("MANAGER_LOAD_LOAD", {"twin.exec"}) +
                               Action("MANAGER_LOAD_LOAD", {"twin.exec"}));
    WriteExec("wide.exec", Action("KERNEL_RESET", {"wide"}) + Action("MANAGER_LOAD_LOAD", {"back.exec"}) +
                               Action("MANAGER_LOAD_LOAD", {"back.exec"}));
    WriteExec("back.exec", Action("MANAGER_LOAD_LOAD", {"wide.exec"}) + Action("MANAGER_LOAD_LOAD", {"wide.exec"}));
    WriteExec("mark.exec", Action("KERNEL_RESET", {"mark"}));
    struct Case
    {
        std::string Prefix;
        int Length;
        bool Loads;
    };
    // A chain of 64 files loads. The 65th file is refused, and so is the 65th of the 3000-long
    // chain, which ends at the same depth.
    const Case Cases[] = {{"ok", 64, true}, {"over", 65, false}, {"long", 3000, false}};
    for (const Case &Each : Cases)
    {
        SCOPED_TRACE(Each.Prefix);
        for (int i = 0; i < Each.Length; ++i)
        {
            const bool Last = i + 1 == Each.Length;
            WriteSet(Each.Prefix + std::to_string(i) + ".set",
                     {Last ? "mark.exec" : Each.Prefix + std::to_string(i + 1) + ".set"});
        }
        ConsoleLines();
        EXPECT_EQ(Loader->LoadFile(Each.Prefix + "0.set"), -1);
        EXPECT_EQ(QueuedTags(), Lines(Each.Loads ? 1 : 0, "mark"));
        // Index 64 is the 65th file in a chain numbered from 0.
        const std::string Refused = Each.Prefix + "64.set";
        EXPECT_EQ(CountLogLine("KaCManagerLoad::Set files nested too deep :../Data/Base/Set/" + Refused),
                  Each.Loads ? 0 : 1);
        // The console names the refused file by its bare name.
        EXPECT_EQ(ConsoleLines(), Each.Loads ? Lines{} : Lines{"Erreur Loading file :" + Refused});
    }
}

// An exec file brought back by its own messages, directly, through a set file or
// through another exec file, would keep one drain going for ever: its next load waits
// for the next frame, so every drain ends and each runs the file once. A file loaded
// several times for other reasons in one drain is loaded each time.
TEST_F(LoadTest, AnExecFileThatLoadsItselfRunsOnceAFrame)
{
    WriteExec("self.exec", Action("KERNEL_RESET", {"self"}) + Action("MANAGER_LOAD_LOAD", {"self.exec"}));
    // viaset.exec comes back through loop.set. ping.exec comes back through pong.exec. wide.exec
    // comes back twice through back.exec, which is itself loaded twice.
    WriteExec("viaset.exec", Action("KERNEL_RESET", {"viaset"}) + Action("MANAGER_LOAD_LOAD", {"loop.set"}));
    WriteSet("loop.set", {"viaset.exec"});
    WriteExec("ping.exec", Action("KERNEL_RESET", {"ping"}) + Action("MANAGER_LOAD_LOAD", {"pong.exec"}));
    WriteExec("pong.exec", Action("MANAGER_LOAD_LOAD", {"ping.exec"}));
    WriteExec("twin.exec", Action("KERNEL_RESET", {"twin"}) + Action("MANAGER_LOAD_LOAD", {"twin.exec"}) +
                               Action("MANAGER_LOAD_LOAD", {"twin.exec"}));
    WriteExec("wide.exec", Action("KERNEL_RESET", {"wide"}) + Action("MANAGER_LOAD_LOAD", {"back.exec"}) +
                               Action("MANAGER_LOAD_LOAD", {"back.exec"}));
    WriteExec("back.exec", Action("MANAGER_LOAD_LOAD", {"wide.exec"}) + Action("MANAGER_LOAD_LOAD", {"wide.exec"}));
    WriteExec("mark.exec", Action("KERNEL_RESET", {"mark"}));
    WriteExec("twice.exec", Action("MANAGER_LOAD_LOAD", {"mark.exec"}) + Action("MANAGER_LOAD_LOAD", {"mark.exec"}) +
                                Action("MANAGER_LOAD_LOAD", {"later.exec"}));
    WriteExec("later.exec", Action("MANAGER_LOAD_LOAD", {"mark.exec"}));

    struct Case
    {
        std::string Start;
        Lines TagsEachDrain;
        std::string Deferred;
    };
    const Case Cases[] = {
        {"self.exec", {"self"}, "self.exec"},
        {"loop.set", {"viaset"}, "viaset.exec"},
        {"ping.exec", {"ping"}, "ping.exec"},
        // Asking for itself twice, directly or through a file loaded twice, still runs
        // it once a frame: it does not double from one frame to the next.
        {"twin.exec", {"twin"}, "twin.exec"},
        {"wide.exec", {"wide"}, "wide.exec"},
    };
    for (const Case &Each : Cases)
    {
        SCOPED_TRACE(Each.Start);
        // Empties the queue, dropping the previous case's deferred load.
        Queue();
        KaCMessage Start(MANAGER_LOAD_LOAD);
        Start.AddParameter(Each.Start);
        SharedData->FluxMessage.Push(Start);
        // Each drain must give the start file's tags exactly once and leave only one queued
        // message, the deferred load.
        for (int Frame = 0; Frame < 5; ++Frame)
        {
            EXPECT_EQ(DrainTags(), Each.TagsEachDrain) << "frame " << Frame;
            EXPECT_EQ(SharedData->FluxMessage.GetSize(), 1) << "only the deferred load waits";
        }
        // Over five frames the same file is put off at least three times. GE is used because the
        // count covers every line logged since setup.
        EXPECT_GE(CountLogLine("KaCManagerLoad::Exec file loads itself again, deferred to the next frame :"
                               "../Data/Base/Exec/" + Each.Deferred),
                  3);
    }

    // mark.exec three times in one drain, the last time after its first messages were
    // handled but not because of them: none is put off or lost.
    Queue();
    KaCMessage Start(MANAGER_LOAD_LOAD);
    Start.AddParameter(std::string("twice.exec"));
    SharedData->FluxMessage.Push(Start);
    // mark.exec loads twice directly and once through later.exec, three "mark" tags in all. The
    // second drain is empty because nothing was deferred.
    EXPECT_EQ(DrainTags(), Lines(3, "mark"));
    EXPECT_TRUE(DrainTags().empty());
}

// A file on the chain of the message being handled, however its path is spelt, is
// refused, with one line for the file however often it comes back, and a load by name
// of it writes nothing at all; any other file is admitted with the handled chain
// followed by itself.
TEST_F(LoadTest, AFileOnTheHandledChainIsRefusedAndNamedOnce)
{
    // Empty files are enough; only the identities of these paths are used.
    Write("Data/Base/Entity/a.ent", "");
    Write("Data/Base/Entity/b.ent", "");
    const std::string A = "../Data/Base/Entity/a.ent";
    const std::string B = "../Data/Base/Entity/b.ent";
    KaCFluxMessage &Queue = SharedData->FluxMessage;
    KaCLoadChain Loaded;
    // AdmitFile is called without a loader instance. With no chain being handled it admits A, and
    // the chain holds A's identity.
    ASSERT_TRUE(KaCManagerLoad::AdmitFile(A, &Loaded)) << "nothing is being handled";
    EXPECT_TRUE(Loaded.Holds(KaCLoadChain::Identity(A)));

    // Marks A as the file whose messages are being handled.
    Queue.SetHandlingChain(Loaded);
    // The path through Set/.. names the same file, so identity compares resolved paths, not
    // spellings.
    for (const std::string &Again : {A, std::string("../Data/Base/Set/../Entity/a.ent"), A})
    {
        KaCLoadChain Refused;
        EXPECT_FALSE(KaCManagerLoad::AdmitFile(Again, &Refused)) << Again;
        EXPECT_TRUE(Refused.Empty());
        // Per the comment above the test, this load by name writes no log line at all, not even
        // "Loading file".
        EXPECT_EQ(Loader->LoadFile("a.ent"), -1);
    }
    KaCLoadChain Next;
    // B is not on the handled chain, so it is admitted with a chain of A followed by B.
    ASSERT_TRUE(KaCManagerLoad::AdmitFile(B, &Next));
    EXPECT_TRUE(Next.Holds(KaCLoadChain::Identity(A)));
    EXPECT_TRUE(Next.Holds(KaCLoadChain::Identity(B)));
    // Clears the handling chain so it does not outlive the test.
    Queue.SetHandlingChain(KaCLoadChain());
    // Three refusals of A produce a single refusal line.
    EXPECT_EQ(LoadLines(), Lines{"KaCManagerLoad::File loaded again by its own messages, refused :" + A});
}

TEST_F(LoadTest, LastExecLineNeedsNoLineFeedAndUnknownNamesStillQueue)
{
    // The last action has no trailing line feed and names an unknown message.
    WriteExec("tail.exec", Action("KERNEL_RESET", {"one"}) + "<Action><IDMessage>NOT_A_MESSAGE<#IDMessage>"
                                                             "<Number Param>1<#Number Param><Param:0>two<#Param:0><#Action>");
    EXPECT_EQ(Loader->LoadFile("tail.exec"), -1);
    const std::vector<KaCMessage> Messages = Queue();
    ASSERT_EQ(Messages.size(), 2u);
    // The unknown name is still queued, with id and group 0 and its parameter kept. It is not a
    // load error.
    EXPECT_EQ(Messages[1].GetId(), 0);
    EXPECT_EQ(Messages[1].GetGroup(), 0);
    EXPECT_EQ(Messages[1].GetParameterNumberAsString(0), "two");
    EXPECT_EQ(CountLogLine("Erreur Loading file :tail.exec"), 0);
}

TEST_F(LoadTest, MessagesToTheManager)
{
    WriteExec("one.exec", Action("KERNEL_RESET", {"one"}));

    KaCMessage Bare(MANAGER_LOAD_LOAD);
    // Without a parameter, only the console complains; nothing is logged.
    Loader->InputMessage(&Bare);
    EXPECT_EQ(ConsoleLines(), Lines{"Need one parameter"});
    EXPECT_TRUE(LoadLines().empty());

    KaCMessage Load(MANAGER_LOAD_LOAD);
    Load.AddParameter(std::string("one.exec"));
    // Only the first parameter is loaded; the second is never read.
    Load.AddParameter(std::string("ignored.exec"));
    Loader->InputMessage(&Load);
    EXPECT_EQ(QueuedTags(), Lines{"one"});

    // Between them, these three kernel messages log one ShutDown line and nothing else.
    for (const IDMessage Id : {KERNEL_RESET, KERNEL_RELOAD, KERNEL_QUIT})
    {
        KaCMessage Message(Id);
        Loader->InputMessage(&Message);
    }
    EXPECT_EQ(LoadLines(), (Lines{"KaCManagerLoad Loading file :one.exec", "KaCManagerLoad::ShutDown"}));
}

TEST_F(LoadTest, InitLogsOneVersionLinePerKind)
{
    const std::vector<int> Kinds = VersionKinds();
    ASSERT_EQ(Kinds.size(), 69u);
    std::string Content;
    for (size_t i = 0; i < Kinds.size(); ++i)
        Content += "<" + std::to_string(Kinds[i]) + ">" + std::to_string(i * 10) + "<#" + std::to_string(Kinds[i]) + ">\n";
    Write("Config/ObjectVersion.cfg", Content);

    ASSERT_TRUE(InitLoader());

    Lines Expected{"KaCManagerLoad:: Start reading object version"};
    for (size_t i = 0; i < Kinds.size(); ++i)
        Expected.push_back(VersionLine(Kinds[i], static_cast<int>(i * 10)));
    Expected.push_back("KaCManagerLoad::INIT SUCESS");
    EXPECT_EQ(LoadLines(), Expected);
    // Index 0 is the start line, so index 69 holds the 69th kind, 339. It gets 68 * 10 = 680 and
    // prints as KAOBJECT_UNKNOWN.
    EXPECT_EQ(Expected[69], "Object:KAOBJECT_UNKNOWN Version:680");
    // Only the success line reaches the console.
    EXPECT_EQ(ConsoleLines(), Lines{"KaCManagerLoad::INIT SUCESS"});
    EXPECT_EQ(Loader->GetPriority(), 2);
    EXPECT_TRUE(Loader->HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Loader->HasGroup(GROUP_MANAGER_LOAD));
}

TEST_F(LoadTest, RuntimeTreeVersionFileHoldsEveryKind)
{
    // Uses the version file from the source tree, which gives every kind version 1.
    std::filesystem::copy_file(std::filesystem::path(KALVADAN_SOURCE_DIR) / "Config/ObjectVersion.cfg",
                               Folder.GetPath() / "Config/ObjectVersion.cfg");
    ASSERT_TRUE(InitLoader());
    Lines Expected{"KaCManagerLoad:: Start reading object version"};
    for (const int Kind : VersionKinds())
        Expected.push_back(VersionLine(Kind, 1));
    Expected.push_back("KaCManagerLoad::INIT SUCESS");
    EXPECT_EQ(LoadLines(), Expected);
}

// A truncated version file leaves every later kind with the last number read.
TEST_F(LoadTest, TruncatedVersionFileRepeatsTheLastNumber)
{
    Write("Config/ObjectVersion.cfg", "<0>7<#0>\n<1>8<#1>\n<2>9<#2>");
    ASSERT_TRUE(InitLoader());
    const Lines Logged = LoadLines();
    // 71 lines is the start line, 69 version lines and the success line. Logged[k] holds kind
    // Kinds[k-1].
    ASSERT_EQ(Logged.size(), 71u);
    EXPECT_EQ(Logged[1], VersionLine(0, 7));
    EXPECT_EQ(Logged[3], VersionLine(2, 9));
    // Kind 3 is past the file's end and repeats kind 2's 9, as does the last kind, 339.
    EXPECT_EQ(Logged[4], VersionLine(3, 9));
    EXPECT_EQ(Logged[69], VersionLine(339, 9));
}

TEST_F(LoadTest, BadVersionFileFailsInitButLoadingStillWorks)
{
    struct Case
    {
        const char *Title;
        bool Present;
        std::string Content;
        Lines Logged;
    };
    const Case Cases[] = {
        {"missing", false, "", {"KaCManagerLoad:: Start reading object version", "File not found: ../Config/ObjectVersion.cfg"}},
        {"misspelt key", true, "<0>3<#0>\n<One>4<#One>\n",
         {"KaCManagerLoad:: Start reading object version", VersionLine(0, 3),
          "Unreadable line 2 of file :../Config/ObjectVersion.cfg Key:1"}},
    };
    WriteExec("one.exec", Action("KERNEL_RESET", {"one"}));
    for (const Case &Each : Cases)
    {
        SCOPED_TRACE(Each.Title);
        // Removing an absent file is not an error, so the missing case needs no special handling.
        std::filesystem::remove(Folder.GetPath() / "Config/ObjectVersion.cfg");
        if (Each.Present)
            Write("Config/ObjectVersion.cfg", Each.Content);
        // A new loader per case makes Init run from the start; the table is pointed at it again.
        Loader.reset(new KaCManagerLoad());
        ManagerTable[MANAGER_LOAD] = Loader.get();
        const Lines Before = LoadLines();

        EXPECT_FALSE(InitLoader());
        const Lines After = LoadLines();
        EXPECT_EQ(Lines(After.begin() + Before.size(), After.end()), Each.Logged);
        EXPECT_TRUE(ConsoleLines().empty());
        // The manager keeps its group after a failed Init, and the load that follows still queues
        // "one".
        EXPECT_TRUE(Loader->HasGroup(GROUP_MANAGER_LOAD));

        KaCMessage Load(MANAGER_LOAD_LOAD);
        Load.AddParameter(std::string("one.exec"));
        Loader->InputMessage(&Load);
        EXPECT_EQ(QueuedTags(), Lines{"one"});
    }
}

TEST_F(LoadTest, LaterCreateSingletonReturnsTheFirstManager)
{
    // A second CreateSingleton prints to stdout and returns the first instance. The test deletes
    // that instance itself.
    KaCManagerLoad *First = KaCManagerLoad::CreateSingleton();
    testing::internal::CaptureStdout();
    KaCManagerLoad *Second = KaCManagerLoad::CreateSingleton();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error singleton already created\n");
    EXPECT_EQ(First, Second);
    delete First;
}
}
