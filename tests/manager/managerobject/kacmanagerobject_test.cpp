/*
 * Tests the generic registry KaCManagerObject through small subclasses that expose its protected
 * state and hooks. Each fixture installs a fresh KaCManagerId in ManagerTable[MANAGER_ID]. That id
 * manager hands out ids, keeps the case-insensitive unique name records and logs each new id to
 * Kernel.log, while each registry keeps only its own id-to-object map and current id. Registry and
 * Other share the one id manager, so ids and names are common to both. Removing or resetting
 * forgets map entries only; a record goes when its object is destroyed. A second group drives
 * owned objects and FindOrLoad through a manager whose LoadObject reads an in-memory table.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerobject.h"
#include "object/kacobject.h"
#include "support/tempdir.h"
#include "support/enginetree.h"

using Kalvadan::KaId;

namespace
{
// The constructor sets only the name and the type; the default type is the one that every expected
// Kernel.log line names.
class Thing : public KaCObject
{
public:
    explicit Thing(const std::string &name, Kalvadan::KaObject type = Kalvadan::KAOBJECT_3D_CAMERA)
    {
        SetName(name);
        SetType(type);
    }
};

// Stands for a derived manager, which may write the current id itself.
class ThingManager : public KaCManagerObject<Thing *>
{
public:
    // Writes CurrentId directly and skips SetCurrentObject's check, so the step tests can start
    // from ids the map lacks, such as 3 or 7.
    void SetCurrentId(KaId id) { CurrentId = id; }
    KaId GetCurrentId() const { return CurrentId; }
};

// A fresh id manager in slot MANAGER_ID and a fresh registry, in a temporary working
// folder with the blackboard's log open on "Kernel.log" there.
class ManagerObjectTest : public ::testing::Test
{
protected:
    // Keeps the slot's previous manager for TearDown and installs the fresh id manager before any
    // Add; the last call drains whatever set-up printed to the console.
    void SetUp() override
    {
        UseEngineGlobals();
        KaCCallStack::Start();
        Previous = ManagerTable[MANAGER_ID];
        Ids.reset(new KaCManagerId());
        Ids->Init();
        ManagerTable[MANAGER_ID] = Ids.get();
        Registry.Init();
        Other.Init();
        ConsoleLines();
    }
    // Things are destroyed while the id manager is still installed, because destroying an object
    // takes its record out of that manager.
    void TearDown() override
    {
        Things.clear();
        ManagerTable[MANAGER_ID] = Previous;
        Ids.reset();
        SharedData->Log.close();
    }

    // Registries hold only the raw pointer; the fixture owns the thing until TearDown or until a
    // test pops it.
    Thing *Make(const std::string &name)
    {
        Things.emplace_back(new Thing(name));
        return Things.back().get();
    }
    // Adds n things named t0, t1, ... and answers their ids.
    std::vector<KaId> AddThings(int n)
    {
        std::vector<KaId> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(Registry.Add(Make("t" + std::to_string(i))));
        return ids;
    }
    // Popping until empty both reads and clears the console queue, so a call made only to drain it
    // still matters.
    std::vector<std::string> ConsoleLines()
    {
        std::vector<std::string> lines;
        while (SharedData->FluxConsol.GetSize() > 0)
            lines.push_back(SharedData->FluxConsol.Pop());
        return lines;
    }

    TempDir Folder;
    KaCManager *Previous = nullptr;
    std::unique_ptr<KaCManagerId> Ids;
    std::vector<std::unique_ptr<Thing>> Things;
    ThingManager Registry;
    ThingManager Other;
};

// Every query on an empty map answers 0, null, -1 or false, and Draw, Reload and List leave the
// console and both logs empty.
TEST_F(ManagerObjectTest, EmptyRegistry)
{
    EXPECT_EQ(Registry.GetNumberObject(), 0u);
    EXPECT_EQ(Registry.GetCurrentObject(), nullptr);
    EXPECT_EQ(Registry.GetFirstObject(), nullptr);
    EXPECT_EQ(Registry.NextObject(), -1);
    EXPECT_EQ(Registry.PreviousObject(), -1);
    EXPECT_EQ(Registry.GetObject("ship"), nullptr);
    EXPECT_FALSE(Registry.SetCurrentObject("ship"));
    EXPECT_FALSE(Registry.SetCurrentObject(-1));
    EXPECT_FALSE(Registry.Remove(-1));
    EXPECT_EQ(Registry.GetObject(-1), nullptr);
    Registry.Draw();
    Registry.Reload();
    Registry.List();
    EXPECT_TRUE(ConsoleLines().empty());
    EXPECT_EQ(Folder.Read("Kernel.log"), "");
    EXPECT_EQ(Folder.Read("callstack.log"), "");
}

// A second "ship" is renamed "ship0" because that name is already recorded. Name lookups ignore
// case, so "SHIP" still finds the first. Each new id logs one line carrying the name after
// renaming.
TEST_F(ManagerObjectTest, AddFilesUnderTheIdAndUniqueName)
{
    Thing *ship = Make("ship");
    const KaId id = Registry.Add(ship);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(ship->GetId(), id);
    EXPECT_EQ(Registry.GetObject(id), ship);
    EXPECT_EQ(Registry.GetNumberObject(), 1u);

    Thing *second = Make("ship");
    EXPECT_EQ(Registry.Add(second), 1);
    EXPECT_EQ(second->GetName(), "ship0");
    EXPECT_EQ(Registry.GetObject("ship0"), second);
    EXPECT_EQ(Registry.GetObject("SHIP"), ship);
    EXPECT_EQ(Registry.GetObjectId("Ship0"), 1);
    EXPECT_TRUE(Registry.SetCurrentObject("sHiP0"));
    EXPECT_EQ(Registry.GetCurrentObject(), second);
    EXPECT_EQ(Folder.Read("Kernel.log"),
              "KaCManagerId:: New Id :0  For name:ship Type:KAOBJECT_3D_CAMERA\n"
              "KaCManagerId:: New Id :1  For name:ship0 Type:KAOBJECT_3D_CAMERA\n");
}

// Add(nullptr) draws no id, so the next object still gets 0 and the log holds a single line.
TEST_F(ManagerObjectTest, AddOfNullRecordsNothing)
{
    EXPECT_EQ(Registry.Add(nullptr), -1);
    EXPECT_EQ(Registry.GetNumberObject(), 0u);
    EXPECT_EQ(Registry.Add(Make("ship")), 0);
    EXPECT_EQ(Folder.Read("Kernel.log"), "KaCManagerId:: New Id :0  For name:ship Type:KAOBJECT_3D_CAMERA\n");
}

TEST_F(ManagerObjectTest, SetCurrentObjectById)
{
    const std::vector<KaId> ids = AddThings(2);
    EXPECT_TRUE(Registry.SetCurrentObject(ids[1]));
    EXPECT_FALSE(Registry.SetCurrentObject(57));
    EXPECT_EQ(Registry.GetCurrentObject(), Things[1].get());
    EXPECT_TRUE(Registry.SetCurrentObject(ids[1]));
    EXPECT_EQ(Registry.GetCurrentId(), ids[1]);
}

// An unknown id makes Remove answer false and leaves the current id alone. Removing the current
// entry resets the current id to -1, yet the id manager keeps the name. As a result GetObjectId
// still answers ids[0], while GetObject by name answers null.
TEST_F(ManagerObjectTest, RemoveForgetsTheEntryOnly)
{
    const std::vector<KaId> ids = AddThings(2);
    ASSERT_TRUE(Registry.SetCurrentObject(ids[0]));
    EXPECT_FALSE(Registry.Remove(99));
    EXPECT_EQ(Registry.GetCurrentId(), ids[0]);
    EXPECT_FALSE(Registry.Remove(ids[1] + 1));

    EXPECT_TRUE(Registry.Remove(ids[0]));
    EXPECT_EQ(Registry.GetCurrentId(), -1);
    EXPECT_EQ(Registry.GetCurrentObject(), nullptr);
    EXPECT_EQ(Registry.GetNumberObject(), 1u);
    EXPECT_EQ(Things[0]->GetName(), "t0");
    EXPECT_EQ(Registry.GetObjectId("t0"), ids[0]);
    EXPECT_EQ(Registry.GetObject("t0"), nullptr);
    EXPECT_FALSE(Registry.Remove(ids[0]));

    // Removing another entry leaves the current one.
    ASSERT_TRUE(Registry.SetCurrentObject(ids[1]));
    // Ids 0 and 1 are taken, so t2 gets 2, which is the id Remove(2) targets.
    Registry.Add(Make("t2"));
    EXPECT_TRUE(Registry.Remove(2));
    EXPECT_EQ(Registry.GetCurrentId(), ids[1]);
}

TEST_F(ManagerObjectTest, ResetEmptiesTheRegistryButKeepsTheRecords)
{
    const std::vector<KaId> ids = AddThings(3);
    ASSERT_TRUE(Registry.SetCurrentObject(ids[2]));
    Registry.Reset();
    EXPECT_EQ(Registry.GetNumberObject(), 0u);
    EXPECT_EQ(Registry.GetCurrentId(), -1);
    EXPECT_EQ(Registry.GetFirstObject(), nullptr);
    EXPECT_EQ(Registry.GetObjectId("t1"), ids[1]);
    EXPECT_EQ(Things[1]->GetName(), "t1");
    // Reset leaves the id manager as it was: the next Add gets id 3 and, with "t1" still recorded,
    // is renamed "t10".
    EXPECT_EQ(Registry.Add(Make("t1")), 3);
    EXPECT_EQ(Things.back()->GetName(), "t10");
}

TEST_F(ManagerObjectTest, StepsWrapInAscendingIdOrder)
{
    struct Case
    {
        int Count;
        KaId Start;          // written as the current id first
        const char *Steps;   // N for NextObject, P for PreviousObject
        std::vector<KaId> Expected;
    };
    // The other manager takes every second id, so ids 0, 2, 4 land here.
    const Case cases[] = {
        {3, -1, "NNNN", {0, 2, 4, 0}},
        {3, -1, "P", {4}},
        {3, -1, "NP", {0, 4}},
        {3, -1, "NNP", {0, 2, 0}},
        {3, 3, "N", {0}},
        {3, 3, "P", {4}},
        {3, 4, "NP", {0, 4}},
        {1, -1, "NNPP", {0, 0, 0, 0}},
        {1, 7, "P", {0}},
    };
    // Rebuilding the id manager and both maps restarts the ids at 0 for each case.
    for (const Case &c : cases)
    {
        Ids.reset(new KaCManagerId());
        Ids->Init();
        ManagerTable[MANAGER_ID] = Ids.get();
        Registry.Init();
        Other.Init();
        for (int i = 0; i < c.Count; ++i)
        {
            Registry.Add(Make("r"));
            Other.Add(Make("o"));
        }
        // The cases expect that from -1, or from an id the map lacks, Next answers the lowest id
        // and Previous the highest. Past either end the step wraps, and with one entry every step
        // answers 0.
        Registry.SetCurrentId(c.Start);
        std::vector<KaId> got;
        for (const char *step = c.Steps; *step != '\0'; ++step)
            got.push_back(*step == 'N' ? Registry.NextObject() : Registry.PreviousObject());
        EXPECT_EQ(got, c.Expected) << c.Count << " " << c.Start << " " << c.Steps;
        if (!got.empty())
        {
            EXPECT_EQ(Registry.GetCurrentObject(), Registry.GetObject(got.back()));
        }
    }
}

TEST_F(ManagerObjectTest, TheMapWalksInAscendingIdOrder)
{
    // Ids 0 to 11 must come in strictly rising order, and each key must equal its object's own id.
    AddThings(12);
    KaId last = -1;
    size_t count = 0;
    for (const auto &entry : *Registry.GetObjectMap())
    {
        EXPECT_GT(entry.first, last);
        EXPECT_EQ(entry.second->GetId(), entry.first);
        last = entry.first;
        ++count;
    }
    EXPECT_EQ(count, Registry.GetNumberObject());
    EXPECT_EQ(Registry.GetFirstObject(), Things[0].get());
}

// GetObjectId searches the shared name records, so it finds Other's "LAMP", even after Reset.
// GetObject and SetCurrentObject look only in this map.
TEST_F(ManagerObjectTest, NamesHeldByAnotherManager)
{
    Thing *lamp = Make("lamp");
    const KaId id = Other.Add(lamp);
    AddThings(1);
    EXPECT_EQ(Registry.GetObjectId("LAMP"), id);
    EXPECT_EQ(Registry.GetObject("lamp"), nullptr);
    EXPECT_FALSE(Registry.SetCurrentObject("lamp"));
    EXPECT_EQ(Registry.GetCurrentId(), -1);
    Registry.Reset();
    EXPECT_EQ(Registry.GetObjectId("lamp"), id);
}

// One pointer added twice takes two ids and two entries. It keeps the second id, and the second
// Add renames it because "box" is already recorded.
TEST_F(ManagerObjectTest, AddingTheSameObjectTwice)
{
    Thing *box = Make("box");
    EXPECT_EQ(Registry.Add(box), 0);
    EXPECT_EQ(Registry.Add(box), 1);
    EXPECT_EQ(Registry.GetNumberObject(), 2u);
    EXPECT_EQ(Registry.GetObject(0), box);
    EXPECT_EQ(Registry.GetObject(1), box);
    EXPECT_EQ(box->GetId(), 1);
    EXPECT_EQ(box->GetName(), "box0");
}

TEST_F(ManagerObjectTest, RenamedAndDestroyedObjects)
{
    const std::vector<KaId> ids = AddThings(2);
    // Lookups follow the rename and ignore case; the old name is no longer found.
    Things[0]->SetName("Renamed");
    EXPECT_EQ(Registry.GetObject("renamed"), Things[0].get());
    EXPECT_EQ(Registry.GetObject("t0"), nullptr);

    // A window closed by its manager: taken out of the registry, then destroyed.
    ASSERT_TRUE(Registry.Remove(ids[1]));
    // Destroying the thing of ids[1] drops its record, so "t1" is free again and the new "t1"
    // keeps its name, but it still gets id 2.
    Things.pop_back();
    EXPECT_EQ(Registry.GetObjectId("t1"), -1);
    EXPECT_EQ(Ids->GetObjectName(ids[1]), "ErrorName");
    EXPECT_EQ(Registry.Add(Make("t1")), 2);
    EXPECT_EQ(Things.back()->GetName(), "t1");
}

// Fails on the rename inside the record, as an exhausted allocation there would.
class FailingObserver : public KaCObjectObserver
{
public:
    // Throws after Add has written the new id into the object. ObjectDestroyed does nothing, so
    // objects destroyed while this observer is installed raise nothing.
    void ObjectRenamed(const KaCObject *, const std::string &) override { throw std::bad_alloc(); }
    void ObjectDestroyed(const KaCObject *) noexcept override {}
};

// Add catches the failure and answers -1 with no map entry, although the object keeps id 1. It
// reports the failure once to the console and to the log, with the object's name and id.
TEST_F(ManagerObjectTest, AFailureInsideTheIdManagerIsReportedAndAnswersMinusOne)
{
    AddThings(1);
    Thing *ship = Make("ship");
    const std::string logBefore = Folder.Read("Kernel.log");
    FailingObserver failing;
    KaCObject::SetObserver(&failing);
    const KaId id = Registry.Add(ship);
    // The observer is set on KaCObject as a whole, so the id manager is put back at once for later
    // renames and destructions.
    KaCObject::SetObserver(Ids.get());

    EXPECT_EQ(id, -1);
    EXPECT_EQ(Registry.GetNumberObject(), 1u);
    EXPECT_EQ(Registry.GetObject(1), nullptr);
    EXPECT_EQ(ship->GetId(), 1);
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerObject:: Exception add object"});
    EXPECT_EQ(Folder.Read("Kernel.log"), logBefore +
                                             "KaCManagerObject:: Exception add object\n"
                                             "Object Name:ship\n"
                                             "Object ID:1\n");
    // The id manager's guard leaves its record; Add handled the failure and leaves none.
    const std::string records = Folder.Read("callstack.log");
    EXPECT_NE(records.find("KaCManagerId::RecordObject"), std::string::npos);
    EXPECT_EQ(records.find("KaCManagerObject<TypeA>::Add"), std::string::npos);
}
}

namespace
{
// Sets its flag when it ends.
class Watched : public Thing
{
public:
    Watched(const std::string &name, bool *ended) : Thing(name), Ended(ended) {}
    ~Watched() override { *Ended = true; }

private:
    bool *Ended;
};

// A manager that makes its things from "files": each name answers a thing of the given
// name, nothing, or a throw; every load is counted.
class LoadingManager : public KaCManagerObject<Thing *>
{
public:
    enum class Answer
    {
        Thing,
        Null,
        Throw
    };
    // ObjectName may differ from the file name; for example, "toon.glsl" gives "toon".
    struct File
    {
        Answer Gives;
        std::string ObjectName;
    };

    using KaCManagerObject<Thing *>::AddOwned;
    using KaCManagerObject<Thing *>::FindOrLoad;
    using KaCManagerObject<Thing *>::ForgetFailedNames;
    KaId GetPreviousCurrentId() const { return PreviousCurrentId; }
    // When off, names whose load failed are not remembered and are loaded again on every lookup.
    void SetRememberFailures(bool On) { RememberFailures = On; }

    std::map<std::string, File> Files;
    std::map<std::string, int> Loads;

protected:
    // Counts before anything else, so failed loads count too. A missing name and Null both answer
    // nullptr, and the tests expect FindOrLoad to answer -1 for these and for Throw.
    std::unique_ptr<Thing> LoadObject(const std::string &Name) override
    {
        ++Loads[Name];
        const auto Found = Files.find(Name);
        if (Found == Files.end() || Found->second.Gives == Answer::Null)
            return nullptr;
        if (Found->second.Gives == Answer::Throw)
            throw std::runtime_error("unreadable " + Name);
        return std::unique_ptr<Thing>(new Thing(Found->second.ObjectName));
    }
};

class OwnedObjectsTest : public ManagerObjectTest
{
protected:
    void SetUp() override
    {
        ManagerObjectTest::SetUp();
        Loader.reset(new LoadingManager());
        Loader->Init();
    }
    // Frees the loader before the base TearDown, so its owned objects go while the id manager is
    // still installed.
    void TearDown() override
    {
        Loader.reset();
        ManagerObjectTest::TearDown();
    }

    std::unique_ptr<LoadingManager> Loader;
};
}

// Remove, Reset and Init only forget an owned object: it stays alive and keeps its name
// until the manager itself goes, which frees it and takes its record with it.
TEST_F(OwnedObjectsTest, AnOwnedObjectLivesUntilItsManagerGoes)
{
    bool Ended[3] = {false, false, false};
    const KaId Removed = Loader->AddOwned(std::unique_ptr<Thing>(new Watched("removed", &Ended[0])));
    Loader->AddOwned(std::unique_ptr<Thing>(new Watched("reset", &Ended[1])));
    Loader->AddOwned(std::unique_ptr<Thing>(new Watched("init", &Ended[2])));
    ASSERT_NE(Removed, -1);
    EXPECT_TRUE(Loader->Remove(Removed));
    Loader->AddOwned(std::unique_ptr<Thing>(new Thing("spare")));
    Loader->Reset();
    Loader->Init();
    EXPECT_EQ(Loader->GetNumberObject(), 0u);
    for (const char *Name : {"removed", "reset", "init", "spare"})
        EXPECT_NE(Loader->GetObjectId(Name), -1) << Name;
    EXPECT_FALSE(Ended[0] || Ended[1] || Ended[2]);
    EXPECT_EQ(Loader->AddOwned(nullptr), -1);

    // Destroying the manager frees every owned object, and their records go too; Registry answers
    // here for the shared id manager.
    Loader.reset();
    EXPECT_TRUE(Ended[0] && Ended[1] && Ended[2]);
    for (const char *Name : {"removed", "reset", "init", "spare"})
        EXPECT_EQ(Registry.GetObjectId(Name), -1) << Name;
}

// When recording fails, AddOwned answers -1 and destroys the object at once.
TEST_F(OwnedObjectsTest, AnObjectThatCannotBeRecordedIsFreedAtOnce)
{
    bool Ended = false;
    std::unique_ptr<Thing> Ship(new Watched("ship", &Ended));
    FailingObserver Failing;
    KaCObject::SetObserver(&Failing);
    const KaId Id = Loader->AddOwned(std::move(Ship));
    KaCObject::SetObserver(Ids.get());
    EXPECT_EQ(Id, -1);
    EXPECT_TRUE(Ended);
    EXPECT_EQ(Loader->GetNumberObject(), 0u);
}

TEST_F(OwnedObjectsTest, FindOrLoadReadsEachNameOnceAndRemembersFailuresUntilForgotten)
{
    typedef LoadingManager::Answer Answer;
    Loader->Files = {{"rock", {Answer::Thing, "rock"}},
                     {"toon.glsl", {Answer::Thing, "toon"}},
                     {"empty", {Answer::Null, ""}},
                     {"broken", {Answer::Throw, ""}}};
    const KaId Rock = Loader->FindOrLoad("rock");
    ASSERT_NE(Rock, -1);
    const KaId Toon = Loader->FindOrLoad("toon.glsl");
    ASSERT_NE(Toon, -1);
    EXPECT_EQ(Loader->GetObject(Toon)->GetName(), "toon");

    struct Case
    {
        std::string Name;
        KaId Expected;
    };
    const Case Cases[] = {
        {"rock", Rock}, {"ROCK", Rock}, {"toon.glsl", Toon}, {"toon", Toon}, {"empty", -1}, {"broken", -1},
        {"missing", -1}};
    // A name resolves through the file name it was loaded from or through the object's own name,
    // ignoring case. Failures answer -1 from memory, so the three rounds load each file only once.
    for (int Round = 0; Round < 3; ++Round)
        for (const Case &Each : Cases)
            EXPECT_EQ(Loader->FindOrLoad(Each.Name), Each.Expected) << Each.Name;
    for (const char *Name : {"rock", "toon.glsl", "empty", "broken", "missing"})
        EXPECT_EQ(Loader->Loads[Name], 1) << Name;
    EXPECT_EQ(Loader->GetNumberObject(), 2u);

    // A thing of another registry is not this registry's, whatever its name.
    Other.Add(Make("stone"));
    Loader->Files["stone"] = {Answer::Thing, "stone"};
    const KaId Stone = Loader->FindOrLoad("stone");
    EXPECT_NE(Stone, -1);
    EXPECT_EQ(Loader->GetObject(Stone)->GetName(), "stone0");
    EXPECT_EQ(Loader->FindOrLoad("stone"), Stone);

    Loader->Files["empty"] = {Answer::Thing, "empty"};
    // Failed names are tried again: "empty" now loads and "broken" fails again, while "rock" is
    // not read again.
    Loader->ForgetFailedNames();
    EXPECT_NE(Loader->FindOrLoad("empty"), -1);
    EXPECT_EQ(Loader->FindOrLoad("broken"), -1);
    EXPECT_EQ(Loader->Loads["empty"], 2);
    EXPECT_EQ(Loader->Loads["broken"], 2);
    EXPECT_EQ(Loader->Loads["rock"], 1);

    // A manager that reads a failed name on every lookup.
    Loader->SetRememberFailures(false);
    for (int Round = 0; Round < 3; ++Round)
        EXPECT_EQ(Loader->FindOrLoad("broken"), -1);
    // 2 earlier loads plus 3 rounds gives 5.
    EXPECT_EQ(Loader->Loads["broken"], 5);
}

// PreviousCurrentId takes the old id only when the current object changes. A set made from -1
// leaves it at -1, and a failed set leaves it unchanged. NextObject wrapping from Second to First
// counts as a change.
TEST_F(OwnedObjectsTest, SetCurrentObjectKeepsThePreviousCurrentId)
{
    const KaId First = Loader->AddOwned(std::unique_ptr<Thing>(new Thing("first")));
    const KaId Second = Loader->AddOwned(std::unique_ptr<Thing>(new Thing("second")));
    EXPECT_EQ(Loader->GetPreviousCurrentId(), -1);
    ASSERT_TRUE(Loader->SetCurrentObject(First));
    EXPECT_EQ(Loader->GetPreviousCurrentId(), -1);
    ASSERT_TRUE(Loader->SetCurrentObject(std::string("second")));
    EXPECT_EQ(Loader->GetPreviousCurrentId(), First);
    EXPECT_FALSE(Loader->SetCurrentObject(KaId(99)));
    EXPECT_EQ(Loader->GetPreviousCurrentId(), First);
    EXPECT_EQ(Loader->NextObject(), First);
    EXPECT_EQ(Loader->GetPreviousCurrentId(), Second);
}
