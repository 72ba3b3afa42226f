/*
 * Tests KaCManagerObjectPath, which reads the pack list in Config/DataPack.cfg and then each
 * listed pack's ObjectPath.cfg. Each entry in those files gives an object kind a search prefix and
 * an extension. A lookup takes a kind and a file name and answers the first prefix that holds the
 * file, or throws KaCExpFileNotFound. DataPackFixture supplies the temporary tree, the file
 * writers, InitPaths, the log and console readers and the Paths manager, and FailureText turns a
 * failed lookup into its message. The cases cover reading order, search order, extension matching,
 * malformed files, kernel messages, the singleton rule and the repository's own runtime tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "support/datapackfixture.h"

using Kalvadan::KaObject;

namespace
{
typedef std::vector<std::string> Lines;

class ObjectPathTest : public DataPackFixture
{
protected:
    // The text of the KaCExpFileNotFound that a lookup raises, or "" when it finds the file.
    std::string FailureText(KaObject Kind, const std::string &Name, bool FullPath = true)
    {
        try
        {
            // Both lookups raise KaCExpFileNotFound; FullPath picks the one that answers the whole
            // path instead of the prefix.
            if (FullPath)
                Paths->GetObjectFilePath(Kind, Name);
            else
                Paths->GetFilePath(Kind, Name);
        }
        catch (const KaCExpFileNotFound &Failure)
        {
            return Failure.Text;
        }
        return "";
    }
};

// Entries written with kind 301 are read back under this kind.
const KaObject Entity = Kalvadan::KAOBJECT_3D_ENTITY;

// Packs are read in listed order and each file's entries in order, and every prefix is appended to
// its kind's list. Only a kind's first entry sets its extension, so "other" and "ent2" stay
// unknown. GetNumberObject counts kinds, here 1, not the 3 prefixes.
TEST_F(ObjectPathTest, InitReadsEveryPackInOrderAndTheFirstEntryFixesTheExtension)
{
    Write("Config/DataPack.cfg",
          "<Number Pack>2<#Number Pack>\n<Data Pack>First<#Data Pack>\n<Data Pack>Second<#Data Pack>\n");
    Write("Data/First/ObjectPath.cfg", "<NumberObjectPath>2<#NumberObjectPath>\n" +
                                           Entry(301, "../Data/First/Entity/", "ent") +
                                           Entry(301, "../Data/First/More/", "other"));
    Write("Data/Second/ObjectPath.cfg",
          "<NumberObjectPath>1<#NumberObjectPath>\n" + Entry(301, "../Data/Second/Entity/", "ent2"));

    ASSERT_TRUE(InitPaths());

    EXPECT_EQ(Paths->GetObjectPathList(Entity),
              (Lines{"../Data/First/Entity/", "../Data/First/More/", "../Data/Second/Entity/"}));
    EXPECT_EQ(Paths->GetNumberObject(), 1u);
    EXPECT_EQ(Paths->GetObjectTypeByExtension("ent"), Entity);
    EXPECT_EQ(Paths->GetObjectTypeByExtension("other"), -1);
    EXPECT_EQ(Paths->GetObjectTypeByExtension("ent2"), -1);
    EXPECT_EQ(Paths->GetPriority(), 2);
    EXPECT_TRUE(Paths->HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Paths->HasGroup(GROUP_MANAGER_OBJECTPATH));

    EXPECT_TRUE(LogHasLine("KaCManagerObjectPath:: final path:../Data/First/ObjectPath.cfg"));
    EXPECT_TRUE(LogHasLine("KaCManagerObjectPath:: final path:../Data/Second/ObjectPath.cfg"));
    EXPECT_TRUE(LogHasLine("Create new object Path :KAOBJECT_3D_ENTITY"));
    EXPECT_TRUE(LogHasLine("Add Path:../Data/First/Entity/ For Object type :KAOBJECT_3D_ENTITY"));
    EXPECT_TRUE(LogHasLine("Extension:ent"));
    EXPECT_TRUE(LogHasLine("Add Path:../Data/Second/Entity/ For Object type :KAOBJECT_3D_ENTITY"));
    EXPECT_FALSE(LogHasLine("Extension:ent2"));
    // The success line goes to the console only.
    EXPECT_EQ(ConsoleLines(), Lines{"KaCManagerObjectPath::INIT SUCESS"});
    EXPECT_EQ(Log().find("INIT SUCESS"), std::string::npos);
}

TEST_F(ObjectPathTest, LookupsTryThePrefixesInSearchOrder)
{
    // Prefixes are tried in the order they were registered, so "both.ent" resolves under A even
    // though B holds it too. A name may also carry a subfolder.
    WriteOnePack("Base", {Entry(301, "../Data/Base/A/", "ent"), Entry(301, "../Data/Base/B/", "ent"),
                          Entry(301, "../Data/Base/Glued", "ent")});
    ASSERT_TRUE(InitPaths());
    Write("Data/Base/A/both.ent", "a");
    Write("Data/Base/B/both.ent", "b");
    Write("Data/Base/B/second.ent", "b");
    Write("Data/Base/A/sub/deep.ent", "a");
    Write("Data/Base/Gluedx.ent", "g");
    std::filesystem::create_directories(Folder.GetPath() / "Data/Base/B/folder.ent");

    struct Case
    {
        std::string Name;
        std::string FullPath;
        std::string Prefix;
    };
    const Case Cases[] = {
        {"both.ent", "../Data/Base/A/both.ent", "../Data/Base/A/"},
        {"second.ent", "../Data/Base/B/second.ent", "../Data/Base/B/"},
        {"sub/deep.ent", "../Data/Base/A/sub/deep.ent", "../Data/Base/A/"},
        // A prefix without its "/" has the name glued on.
        {"x.ent", "../Data/Base/Gluedx.ent", "../Data/Base/Glued"},
    };
    for (const Case &Each : Cases)
    {
        SCOPED_TRACE(Each.Name);
        EXPECT_EQ(Paths->GetObjectFilePath(Entity, Each.Name), Each.FullPath);
        EXPECT_EQ(Paths->GetFilePath(Entity, Each.Name), Each.Prefix);
        // Each success logs the name joined directly to the method text, followed by the full
        // path; this holds for GetFilePath too, even though it answers the prefix.
        EXPECT_TRUE(LogHasLine("FileName:" + Each.Name + "GetObjectFilePath Found Path :" + Each.FullPath));
        EXPECT_TRUE(LogHasLine("FileName:" + Each.Name + "GetFilePath Found Path :" + Each.FullPath));
    }

    // A folder is not a file, whatever its name.
    EXPECT_EQ(FailureText(Entity, "folder.ent"), "KaCManagerObjectPath::GetObjectFilePath:: File not found :folder.ent");
    EXPECT_EQ(FailureText(Entity, "missing.ent"), "KaCManagerObjectPath::GetObjectFilePath:: File not found :missing.ent");
    // The prefix lookup fails with the same leading text, but without the ':' and the name.
    EXPECT_EQ(FailureText(Entity, "missing.ent", false), "KaCManagerObjectPath::GetObjectFilePath:: File not found ");
    // A kind with no entries fails like an unknown name and has an empty prefix list.
    EXPECT_EQ(FailureText(Kalvadan::KAOBJECT_3D_SKY_BOX, "both.ent"),
              "KaCManagerObjectPath::GetObjectFilePath:: File not found :both.ent");
    EXPECT_TRUE(Paths->GetObjectPathList(Kalvadan::KAOBJECT_3D_SKY_BOX).empty());
}

// The loaders' lookup through the slot: an empty slot fails with the bare name, a name
// no prefix holds with the manager's own text, and nothing is logged for a failure.
TEST_F(ObjectPathTest, FindObjectFileThroughTheSlot)
{
    WriteOnePack("Base", {Entry(301, "../Data/Base/Entity/", "ent")});
    ASSERT_TRUE(InitPaths());
    Write("Data/Base/Entity/ship.ent", "s");

    // The expected failure texts are empty wherever the lookup succeeds.
    struct Case
    {
        const char *Title;
        bool ManagerInSlot;
        KaObject Kind;
        std::string Name;
        std::string FullPath;
        std::string Folder;
        std::string FileFailure;
        std::string FolderFailure;
    };
    const std::string NotFound = "KaCManagerObjectPath::GetObjectFilePath:: File not found ";
    const Case Cases[] = {
        {"found", true, Entity, "ship.ent", "../Data/Base/Entity/ship.ent", "../Data/Base/Entity/", "", ""},
        {"name not found", true, Entity, "ghost.ent", "", "", NotFound + ":ghost.ent", NotFound},
        {"kind without paths", true, Kalvadan::KAOBJECT_TIMER, "ship.ent", "", "", NotFound + ":ship.ent", NotFound},
        {"no object path manager", false, Entity, "ship.ent", "", "", "ship.ent", "ship.ent"},
    };
    for (const Case &Each : Cases)
    {
        SCOPED_TRACE(Each.Title);
        // The slot is set for every case, so only the last case runs with it empty.
        ManagerTable[MANAGER_OBJECTPATH] = Each.ManagerInSlot ? Paths.get() : nullptr;
        const std::string LogBefore = Log();
        // Writes the answer only when the lookup returns, so failing cases leave FullPath and
        // Folder empty. It answers the exception text, or an empty string when nothing is raised.
        const auto Failure = [](const std::function<std::string()> &Lookup, std::string &Answer) {
            try
            {
                Answer = Lookup();
            }
            catch (const KaCExpFileNotFound &Raised)
            {
                return Raised.Text;
            }
            return std::string();
        };
        std::string FullPath;
        std::string Folder;
        // The static lookups find their manager through the MANAGER_OBJECTPATH slot set above.
        EXPECT_EQ(Failure([&] { return KaCManagerObjectPath::FindObjectFile(Each.Kind, Each.Name); }, FullPath),
                  Each.FileFailure);
        EXPECT_EQ(Failure([&] { return KaCManagerObjectPath::FindObjectFolder(Each.Kind, Each.Name); }, Folder),
                  Each.FolderFailure);
        EXPECT_EQ(FullPath, Each.FullPath);
        EXPECT_EQ(Folder, Each.Folder);
        if (!Each.FileFailure.empty())
        {
            EXPECT_EQ(Log(), LogBefore);
        }
    }
}

TEST_F(ObjectPathTest, ExtensionsMatchWithoutRegardToCase)
{
    WriteOnePack("Base", {Entry(301, "../Data/Base/Entity/", "ent"), Entry(105, "../Data/Base/Material/", "KaMa"),
                          Entry(332, "../Data/Base/Sky/", ".skyb")});
    ASSERT_TRUE(InitPaths());

    struct Case
    {
        std::string Extension;
        int Kind;
    };
    // Matching ignores case, compares the whole string and strips no dot on either side. So
    // "old.ent" and "en" fail, while ".SKYB" matches the entry written as ".skyb".
    const Case Cases[] = {
        {"ent", 301}, {"ENT", 301}, {"eNt", 301}, {"kama", 105}, {"KAMA", 105},
        {"old.ent", -1}, {"en", -1}, {"", -1}, {"BADEXTENSION", -1},
        // An extension registered with its dot is never found.
        {"skyb", -1}, {".SKYB", 332},
    };
    for (const Case &Each : Cases)
        EXPECT_EQ(Paths->GetObjectTypeByExtension(Each.Extension), Each.Kind) << Each.Extension;
}

// Malformed, truncated and lying configuration files: Init either fails the way the
// reader reports it or reads what the files hold, and never reads past their end.
TEST_F(ObjectPathTest, BadConfigurationFilesNeverReadPastTheirEnd)
{
    // DataPack and Pack are the two files' contents; EntityPaths and MaterialKind are what Init
    // should leave for kind 301 and for "KaMa".
    struct Case
    {
        const char *Title;
        std::string DataPack;
        std::string Pack;
        bool InitSucceeds;
        Lines EntityPaths;
        int MaterialKind;
    };
    // Two complete entries, of kinds 301 and 105, reused by several cases.
    const std::string Good = Entry(301, "../Data/P/E/", "ent") + Entry(105, "../Data/P/M/", "KaMa");
    const Case Cases[] = {
        {"no pack", "<Number Pack>0<#Number Pack>\n", "", true, {}, -1},
        {"negative pack count", "<Number Pack>-4<#Number Pack>\n<Data Pack>P<#Data Pack>\n", "", true, {}, -1},
        {"empty pack list file", "", "", true, {}, -1},
        {"more packs counted than listed", "<Number Pack>100000<#Number Pack>\n<Data Pack>P<#Data Pack>\n",
         "<NumberObjectPath>2<#NumberObjectPath>\n" + Good, true, {"../Data/P/E/"}, 105},
        {"more entries counted than written", "<Number Pack>1<#Number Pack>\n<Data Pack>P<#Data Pack>",
         "<NumberObjectPath>2147483647<#NumberObjectPath>\n" + Good, true, {"../Data/P/E/"}, 105},
        {"last entry cut short", "<Number Pack>1<#Number Pack>\n<Data Pack>P<#Data Pack>\n",
         "<NumberObjectPath>2<#NumberObjectPath>\n" + Entry(301, "../Data/P/E/", "ent") +
             "<Object Type>105<#Object Type>\n<Path>../Data/P/M/<#Path>",
         true, {"../Data/P/E/"}, -1},
        {"negative entry count", "<Number Pack>1<#Number Pack>\n<Data Pack>P<#Data Pack>\n",
         "<NumberObjectPath>-1<#NumberObjectPath>\n" + Good, true, {}, -1},
        {"misspelt pack count key", "<Numbre Pack>1<#Numbre Pack>\n<Data Pack>P<#Data Pack>\n",
         "<NumberObjectPath>2<#NumberObjectPath>\n" + Good, false, {}, -1},
        {"pack entry without its closing tag", "<Number Pack>1<#Number Pack>\n<Data Pack>P<#Data Pack>\n",
         "<NumberObjectPath>2<#NumberObjectPath>\n" + Entry(301, "../Data/P/E/", "ent") +
             "<Object Type>105<#Object Type>\n<Path>../Data/P/M/\n<Extension>KaMa<#Extension>\n",
         false, {"../Data/P/E/"}, -1},
        {"pack file missing", "<Number Pack>1<#Number Pack>\n<Data Pack>Nowhere<#Data Pack>\n", "", false, {}, -1},
    };
    // Counts bound nothing: zero or negative counts read no entries, and a count above what is
    // written stops at the last complete entry while Init still succeeds. An entry without its
    // extension is dropped. A misspelt count key, a missing closing tag or a missing pack file
    // makes Init fail, and entries read before the failure are kept.
    for (const Case &Each : Cases)
    {
        SCOPED_TRACE(Each.Title);
        // Each case gets a fresh manager, put in the slot, and the console is drained so the case
        // counts only its own lines.
        Paths.reset(new KaCManagerObjectPath());
        ManagerTable[MANAGER_OBJECTPATH] = Paths.get();
        ConsoleLines();
        Write("Config/DataPack.cfg", Each.DataPack);
        Write("Data/P/ObjectPath.cfg", Each.Pack);

        EXPECT_EQ(InitPaths(), Each.InitSucceeds);
        EXPECT_EQ(Paths->GetObjectPathList(Entity), Each.EntityPaths);
        EXPECT_EQ(Paths->GetObjectTypeByExtension("KaMa"), Each.MaterialKind);
        // The single console line is the success line.
        EXPECT_EQ(ConsoleLines().size(), Each.InitSucceeds ? 1u : 0u);
        // Level and groups come before the files, so a failed Init still gets its messages.
        EXPECT_EQ(Paths->GetPriority(), 2);
        EXPECT_TRUE(Paths->HasGroup(GROUP_KERNEL));
    }
}

// With no pack list written, Init throws. The manager still answers lookups with the usual
// failure, and the call stack file records Init.
TEST_F(ObjectPathTest, MissingPackListDisablesTheManager)
{
    EXPECT_THROW(Paths->Init(), KaCExpFileNotFound);
    EXPECT_TRUE(LogHasLine("File not found: ../Config/DataPack.cfg"));
    EXPECT_TRUE(ConsoleLines().empty());
    EXPECT_EQ(Paths->GetPriority(), 2);
    EXPECT_TRUE(Paths->HasGroup(GROUP_MANAGER_OBJECTPATH));
    EXPECT_EQ(FailureText(Entity, "x.ent"), "KaCManagerObjectPath::GetObjectFilePath:: File not found :x.ent");
    EXPECT_NE(Folder.Read("bin/callstack.log").find("void KaCManagerObjectPath::Init(void)"), std::string::npos);
}

TEST_F(ObjectPathTest, PackMissingInTheMiddleKeepsTheEarlierPacks)
{
    Write("Config/DataPack.cfg", "<Number Pack>3<#Number Pack>\n<Data Pack>A<#Data Pack>\n"
                                 "<Data Pack>Gone<#Data Pack>\n<Data Pack>C<#Data Pack>\n");
    Write("Data/A/ObjectPath.cfg", "<NumberObjectPath>1<#NumberObjectPath>\n" + Entry(301, "../Data/A/", "ent"));
    Write("Data/C/ObjectPath.cfg", "<NumberObjectPath>1<#NumberObjectPath>\n" + Entry(301, "../Data/C/", "ent"));
    Write("Data/A/ship.ent", "x");

    // Init stops at the missing "Gone" pack, so C is never read. A's prefix stays, and lookups
    // under it still work.
    EXPECT_THROW(Paths->Init(), KaCExpFileNotFound);
    EXPECT_TRUE(LogHasLine("File not found: ../Data/Gone/ObjectPath.cfg"));
    EXPECT_EQ(Paths->GetObjectPathList(Entity), Lines{"../Data/A/"});
    EXPECT_EQ(Paths->GetObjectFilePath(Entity, "ship.ent"), "../Data/A/ship.ent");
}

TEST_F(ObjectPathTest, KernelMessages)
{
    WriteOnePack("Base", {Entry(301, "../Data/Base/Entity/", "ent")});
    ASSERT_TRUE(InitPaths());
    Write("Data/Base/Entity/ship.ent", "x");

    // Neither a MANAGER_OBEJCTPATH_RESET message nor KERNEL_RELOAD clears the paths, so the lookup
    // after them still succeeds.
    KaCMessage Other(MANAGER_OBEJCTPATH_RESET);
    Paths->InputMessage(&Other);
    KaCMessage Reload(KERNEL_RELOAD);
    Paths->InputMessage(&Reload);
    EXPECT_EQ(Paths->GetObjectFilePath(Entity, "ship.ent"), "../Data/Base/Entity/ship.ent");

    KaCMessage Quit(KERNEL_QUIT);
    Paths->InputMessage(&Quit);
    EXPECT_TRUE(LogHasLine("KaCManagerObjectPath::ShutDown"));

    // KERNEL_RESET drops every kind: the kind count falls to 0, both lookups throw and extensions
    // become unknown.
    KaCMessage Reset(KERNEL_RESET);
    Paths->InputMessage(&Reset);
    EXPECT_EQ(Paths->GetNumberObject(), 0u);
    EXPECT_THROW(Paths->GetObjectFilePath(Entity, "ship.ent"), KaCExpFileNotFound);
    EXPECT_THROW(Paths->GetFilePath(Entity, "ship.ent"), KaCExpFileNotFound);
    EXPECT_TRUE(Paths->GetObjectPathList(Entity).empty());
    EXPECT_EQ(Paths->GetObjectTypeByExtension("ent"), -1);
}

TEST_F(ObjectPathTest, SecondCreateSingletonThrows)
{
    KaCManagerObjectPath *First = KaCManagerObjectPath::CreateSingleton();
    ASSERT_NE(First, nullptr);
    // A second creation throws while the first instance is alive.
    EXPECT_THROW(KaCManagerObjectPath::CreateSingleton(), KaCExpSingletonCreation);
    delete First;
    // Destroying the instance lets a later call make a new one.
    KaCManagerObjectPath *Again = KaCManagerObjectPath::CreateSingleton();
    EXPECT_NE(Again, nullptr);
    delete Again;
}

// The runtime tree of the repository: one pack whose search paths all exist beside bin/
// and whose extensions give the kinds the engine loads files of.
TEST_F(ObjectPathTest, RuntimeTreeRegistersEveryKindItLoads)
{
    const std::filesystem::path Source(KALVADAN_SOURCE_DIR);
    // Copies the repository's Config and Data folders into the temporary tree, so Init reads the
    // real configuration.
    std::filesystem::copy(Source / "Config", Folder.GetPath() / "Config",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(Source / "Data", Folder.GetPath() / "Data", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(Folder.GetPath() / "data/resource/sound");
    ASSERT_TRUE(InitPaths());

    struct Case
    {
        std::string Extension;
        int Kind;
    };
    const Case Cases[] = {
        {"Tim", 1},    {"set", 3},   {"exec", 4},   {"anim", 5},    {"wav", 103},   {"tga", 104},
        {"KaMa", 105}, {"cg", 106},  {"glsl", 107}, {"int", 201},   {"lscr", 202},  {"spr", 203},
        {"avi", 204},  {"ent", 301}, {"part", 304}, {"3ds", 311},   {"skyb", 332},  {"skyp", 333},
        {"skyd", 334}, {"AcAr", 335}, {"sucy", 336}, {"wadi", 337}, {"bbf", 339},   {"dlg", 1001},
    };
    // Each extension maps to its kind, and that kind holds exactly one prefix ending in '/' that
    // exists as a directory relative to the working folder.
    for (const Case &Each : Cases)
    {
        SCOPED_TRACE(Each.Extension);
        const KaObject Kind = static_cast<KaObject>(Each.Kind);
        EXPECT_EQ(Paths->GetObjectTypeByExtension(Each.Extension), Kind);
        const Lines Prefixes = Paths->GetObjectPathList(Kind);
        ASSERT_EQ(Prefixes.size(), 1u);
        EXPECT_EQ(Prefixes[0].back(), '/');
        EXPECT_TRUE(std::filesystem::is_directory(Prefixes[0])) << Prefixes[0];
    }
    // There are as many kinds as cases, so no kind is registered beyond these.
    EXPECT_EQ(Paths->GetNumberObject(), std::size(Cases));
    // The mesh prefix must also hold these subfolders.
    for (const char *Sub : {"3ds/", "md2/", "ase/", "Effect/"})
        EXPECT_TRUE(std::filesystem::is_directory(Paths->GetObjectPathList(Kalvadan::KAOBJECT_3D_MESH)[0] + Sub));
}
}
