/*
 * Tests the id manager: recording an object gives it the next id, counting from zero, and a name
 * unique across every kind, with A to Z folded to lower case. Records follow later renames,
 * forgetting and the destruction of the objects. IdManagerTest builds a fresh manager in a
 * temporary folder and owns every object it makes in Things, so erasing an entry destroys that
 * object while it may still be recorded. ReferenceNames restates the naming rule by walking every
 * record, and the randomized test checks the manager against it step by step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerid.h"
#include "object/kacobject.h"
#include "support/tempdir.h"
#include "support/enginetree.h"

using Kalvadan::KaId;
using Kalvadan::KaObject;

namespace
{
// A concrete object whose name and type are set at construction; it has no record until it is
// passed to RecordObject.
class Thing : public KaCObject
{
public:
    explicit Thing(const std::string &name, KaObject type = Kalvadan::KAOBJECT_3D_ENTITY)
    {
        SetName(name);
        SetType(type);
    }
};

// A fresh id manager in a temporary working folder, with the blackboard's log open
// on "Kernel.log" there.
class IdManagerTest : public ::testing::Test
{
protected:
    // Init writes its success line to the console; the final ConsoleLines drains it, so tests that
    // compare the console see only the lines they caused.
    void SetUp() override
    {
        UseEngineGlobals();
        KaCCallStack::Start();
        Ids.reset(new KaCManagerId());
        Ids->Init();
        ConsoleLines();
    }
    void TearDown() override
    {
        // The objects are destroyed before the manager, while the manager that may still record
        // them exists.
        Things.clear();
        Ids.reset();
        SharedData->Log.close();
    }

    // The fixture owns the object; erasing its entry from Things destroys it, which the
    // destruction tests rely on.
    Thing *Make(const std::string &name, KaObject type = Kalvadan::KAOBJECT_3D_ENTITY)
    {
        Things.emplace_back(new Thing(name, type));
        return Things.back().get();
    }
    // The returned pointer shows any renaming that RecordObject applied, for instance "ship"
    // becoming "ship0".
    Thing *Record(const std::string &name, KaObject type = Kalvadan::KAOBJECT_3D_ENTITY)
    {
        Thing *thing = Make(name, type);
        Ids->RecordObject(thing);
        return thing;
    }
    // Pops the queued console lines in order and leaves the console empty; several tests call it
    // only to discard output.
    std::vector<std::string> ConsoleLines()
    {
        std::vector<std::string> lines;
        while (SharedData->FluxConsol.GetSize() > 0)
            lines.push_back(SharedData->FluxConsol.Pop());
        return lines;
    }

    TempDir Folder;
    std::unique_ptr<KaCManagerId> Ids;
    std::vector<std::unique_ptr<Thing>> Things;
};

TEST_F(IdManagerTest, InitSetsLevelTwoAndNoGroupAndSaysSo)
{
    // A separate manager: SetUp already drained the fixture manager's line, so the console holds
    // only this Init's line.
    KaCManagerId ids;
    ids.Init();
    EXPECT_EQ(ids.GetPriority(), 2);
    EXPECT_FALSE(ids.HasGroup(330000));
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerId::INIT SUCESS"});
}

TEST_F(IdManagerTest, CreateSingletonOnceThenThrows)
{
    KaCManagerId *first = KaCManagerId::CreateSingleton();
    ASSERT_NE(first, nullptr);
    EXPECT_THROW(KaCManagerId::CreateSingleton(), KaCExpSingletonCreation);
    // The failed second creation is written to callstack.log together with the module signature.
    EXPECT_NE(Folder.Read("callstack.log").find("* Module : KaCManagerId* KaCManagerId::CreateSingleton(void)"),
              std::string::npos);
}

TEST_F(IdManagerTest, IdsCountFromZeroAndFromOneAfterReset)
{
    EXPECT_EQ(Ids->RecordObject(Make("ship")), 0);
    EXPECT_EQ(Ids->RecordObject(Make("rock", Kalvadan::KAOBJECT_3D_MESH)), 1);
    Thing *third = Make("moon");
    EXPECT_EQ(Ids->RecordObject(third), 2);
    EXPECT_EQ(third->GetId(), 2);
    // Each recording writes one Kernel.log line giving id, name and type.
    EXPECT_EQ(Folder.Read("Kernel.log"),
              "KaCManagerId:: New Id :0  For name:ship Type:KAOBJECT_3D_ENTITY\n"
              "KaCManagerId:: New Id :1  For name:rock Type:KAOBJECT_3D_MESH\n"
              "KaCManagerId:: New Id :2  For name:moon Type:KAOBJECT_3D_ENTITY\n");

    // Draining first lets the comparison after Reset see only Reset's own success line.
    ConsoleLines();
    Ids->Reset();
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerId::INIT SUCESS"});
    // The records are gone, the objects are not: their names are free again.
    EXPECT_EQ(Ids->GetObjectName(0), "ErrorName");
    EXPECT_EQ(third->GetName(), "moon");
    Thing *after = Make("ship");
    // Reset cleared the records but not the id counter, so the next id is 1; "ship" is free again
    // and is kept.
    EXPECT_EQ(Ids->RecordObject(after), 1);
    EXPECT_EQ(after->GetName(), "ship");
}

TEST_F(IdManagerTest, UniqueNames)
{
    // Each Recorded name is recorded first and must keep its name; then Asked is recorded and must
    // become Given. For example, with box, box0 and box2 taken, asking for "box" tries box0, then
    // replaces the "0" with "1" to give box1.
    struct Case
    {
        std::vector<std::string> Recorded;
        std::string Asked;
        std::string Given;
    };
    const std::vector<std::string> boxToBox9 = {"box", "box0", "box1", "box2", "box3", "box4",
                                                "box5", "box6", "box7", "box8", "box9"};
    std::vector<std::string> boxToBox10 = boxToBox9;
    boxToBox10.push_back("box10");
    const Case cases[] = {
        {{}, "box", "box"},
        {{"box"}, "box", "box0"},
        {boxToBox9, "box", "box10"},
        {boxToBox10, "box", "box11"},
        {{"Box"}, "box", "box0"},
        {{"box"}, "BOX", "BOX0"},
        {{"ship2"}, "ship2", "ship20"},
        {{"box", "box1"}, "box", "box0"},
        {{"box", "box0", "box2"}, "box", "box1"},
        {{"box", "BOX0"}, "box", "box1"},
        // Only A to Z fold.
        {{"\xc3\x89t\xc3\xa9"}, "\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
        {{""}, "", "0"},
    };
    for (const Case &c : cases)
    {
        // Each case gets a fresh manager, so names left from earlier cases cannot collide.
        Ids.reset(new KaCManagerId());
        Ids->Init();
        for (const std::string &name : c.Recorded)
            ASSERT_EQ(Record(name)->GetName(), name);
        EXPECT_EQ(Record(c.Asked)->GetName(), c.Given) << c.Asked << " after " << c.Recorded.size();
    }
}

TEST_F(IdManagerTest, NamesAreUniqueAcrossKinds)
{
    // Uniqueness ignores the kind: an entity asking for "ship" after a mesh gets "ship0". Lookups
    // ignore both the type argument and A to Z case.
    Thing *mesh = Record("ship", Kalvadan::KAOBJECT_3D_MESH);
    Thing *entity = Record("ship", Kalvadan::KAOBJECT_3D_ENTITY);
    EXPECT_EQ(entity->GetName(), "ship0");
    EXPECT_EQ(Ids->GetObjectId("ship", Kalvadan::KAOBJECT_3D_ENTITY), mesh->GetId());
    EXPECT_EQ(Ids->GetObjectId("SHIP0", Kalvadan::KAOBJECT_RESSOURCE_TEXTURE), entity->GetId());
    EXPECT_EQ(Ids->GetObjectId("ship1", Kalvadan::KAOBJECT_3D_MESH), -1);
}

TEST_F(IdManagerTest, NameAndTypeById)
{
    Thing *light = Record("sun", Kalvadan::KAOBJECT_3D_LIGHT);
    EXPECT_EQ(Ids->GetObjectName(light->GetId()), "sun");
    EXPECT_EQ(Ids->GetObjectType(light->GetId()), Kalvadan::KAOBJECT_3D_LIGHT);
    // -1, an id never handed out (1) and a far one all give "ErrorName" and type -1, and none of
    // them writes to callstack.log.
    for (const KaId id : {-1, 1, 1000})
    {
        EXPECT_EQ(Ids->GetObjectName(id), "ErrorName");
        EXPECT_EQ(Ids->GetObjectType(id), KaObject(-1));
    }
    EXPECT_EQ(Folder.Read("callstack.log"), "");
}

// A forgotten object's id answers nothing and its name is free for the next one; the
// object itself is untouched, and forgetting it again fails.
TEST_F(IdManagerTest, ForgetObjectFreesItsIdAndName)
{
    Thing *first = Record("window");
    Thing *kept = Record("window");
    ASSERT_EQ(kept->GetName(), "window0");
    const KaId id = first->GetId();
    // Forgetting returns true once. After that the id answers "ErrorName", the name finds nothing,
    // and the other record and the object's own name stay.
    EXPECT_TRUE(Ids->ForgetObject(id));
    EXPECT_EQ(Ids->GetObjectName(id), "ErrorName");
    EXPECT_EQ(Ids->GetObjectId("window", Kalvadan::KAOBJECT_BASIC), -1);
    EXPECT_EQ(Ids->GetObjectId("window0", Kalvadan::KAOBJECT_BASIC), kept->GetId());
    EXPECT_EQ(first->GetName(), "window");
    EXPECT_FALSE(Ids->ForgetObject(id));
    EXPECT_FALSE(Ids->ForgetObject(-1));
    // The forgotten name is handed out again without a number.
    Thing *again = Record("window");
    EXPECT_EQ(again->GetName(), "window");
    // Freeing the forgotten object later changes nothing recorded.
    Things.erase(Things.begin());
    EXPECT_EQ(Ids->GetObjectId("window", Kalvadan::KAOBJECT_BASIC), again->GetId());
}

// List writes to neither the log nor the console, on a populated manager or on one never
// initialized.
TEST_F(IdManagerTest, ListWritesNothing)
{
    Record("a");
    Record("b");
    const std::string log = Folder.Read("Kernel.log");
    Ids->List();
    KaCManagerId empty;
    empty.List();
    EXPECT_EQ(Folder.Read("Kernel.log"), log);
    EXPECT_TRUE(ConsoleLines().empty());
}

// Each attempt replaces exactly the digits the one before appended, at any count: the
// name grows only when the number gains a digit.
TEST_F(IdManagerTest, EachAttemptReplacesThePreviousNumberWhole)
{
    struct Case
    {
        // Base plus Occu - 1 is the attempt already taken, and Given is the next one. For X and
        // 100000, the five digits of 99999 are cut and 100000 appended, giving X100000.
        std::string Base;
        int Occu;
        std::string Given;
    };
    const Case cases[] = {
        {"X", 1, "X1"},
        {"X", 10, "X10"},
        {"X", 11, "X11"},
        {"X", 100, "X100"},
        {"X", 101, "X101"},
        {"X", 10000, "X10000"},
        {"X", 10001, "X10001"},
        {"X", 99999, "X99999"},
        {"X", 100000, "X100000"},
        {"X", 100001, "X100001"},
        {"X", 100002, "X100002"},
        {"X", 999999, "X999999"},
        {"X", 1000000, "X1000000"},
        {"X", 1000001, "X1000001"},
        {"X", 10000001, "X10000001"},
        {"Particle_", 100001, "Particle_100001"},
        // Digits of the base itself stay.
        {"ship2", 100001, "ship2100001"},
    };
    for (const Case &c : cases)
    {
        // The previous attempt is taken; the next one is free.
        const std::string previous = c.Base + std::to_string(c.Occu - 1);
        // Recording the previous attempt makes it taken, so GetAviableName must go past it.
        Record(previous);
        EXPECT_EQ(Ids->GetAviableName(previous, Kalvadan::KAOBJECT_BASIC, c.Occu), c.Given) << previous;
    }
    // A free name comes back unchanged, whatever the count.
    EXPECT_EQ(Ids->GetAviableName("free", Kalvadan::KAOBJECT_BASIC, 500), "free");
}

// Closing the log keeps a hundred thousand records from writing a line each.
TEST_F(IdManagerTest, TheSearchFromTheStartCrossesHundredThousandWithoutGrowingTheName)
{
    SharedData->Log.close();
    // X and X0 to X100000 are all taken, so asking for "X" walks every attempt to X100001. "x"
    // folds onto the same names, and X100001 is now taken too, giving x100002.
    Record("X");
    for (int n = 0; n <= 100000; ++n)
        Record("X" + std::to_string(n));
    EXPECT_EQ(Record("X")->GetName(), "X100001");
    EXPECT_EQ(Record("x")->GetName(), "x100002");
    // Many objects asking for one name, as the particles of two large systems do.
    for (int n = 0; n < 1000; ++n)
        ASSERT_EQ(Record("X")->GetName(), "X" + std::to_string(100003 + n));
}

TEST_F(IdManagerTest, RenamedObjectsAreFoundUnderTheirNewName)
{
    Thing *ship = Record("ship");
    Thing *rock = Record("rock");
    // Lookups read the object's current name, so a rename is seen at once and frees the old name.
    ship->SetName("Hull");
    EXPECT_EQ(Ids->GetObjectId("hull", Kalvadan::KAOBJECT_BASIC), ship->GetId());
    EXPECT_EQ(Ids->GetObjectId("ship", Kalvadan::KAOBJECT_BASIC), -1);
    EXPECT_EQ(Record("ship")->GetName(), "ship");

    // Two objects bearing one name: the lower id is found, then the other once the
    // lower one moves away.
    rock->SetIdentity(rock->GetId(), "HULL");
    EXPECT_EQ(Ids->GetObjectId("hull", Kalvadan::KAOBJECT_BASIC), ship->GetId());
    ship->SetName("frame");
    EXPECT_EQ(Ids->GetObjectId("hull", Kalvadan::KAOBJECT_BASIC), rock->GetId());

    Thing other("stone");
    *rock = other;
    EXPECT_EQ(Ids->GetObjectId("stone", Kalvadan::KAOBJECT_BASIC), 1);
    EXPECT_EQ(Ids->GetObjectId("hull", Kalvadan::KAOBJECT_BASIC), -1);
}

// Copies carry the original's id but are not recorded; renaming or destroying them leaves the
// original's record as it was.
TEST_F(IdManagerTest, CopiesOfRecordedObjectsChangeNothing)
{
    Thing *ship = Record("ship");
    {
        Thing copy = *ship;
        EXPECT_EQ(copy.GetId(), ship->GetId());
        copy.SetName("decoy");
        Thing assigned("x");
        assigned = *ship;
        assigned.SetName("decoy2");
    }
    EXPECT_EQ(Ids->GetObjectId("ship", Kalvadan::KAOBJECT_BASIC), ship->GetId());
    EXPECT_EQ(Ids->GetObjectId("decoy", Kalvadan::KAOBJECT_BASIC), -1);
    EXPECT_EQ(Ids->GetObjectName(ship->GetId()), "ship");
}

TEST_F(IdManagerTest, DestroyedObjectsAreForgottenAndTheirNamesFree)
{
    Record("w");
    Thing *w0 = Record("w");
    Record("w");
    ASSERT_EQ(w0->GetName(), "w0");
    const KaId id = w0->GetId();
    // Index 1 is w0; destroying it removes its record, and its id answers like an unknown one.
    Things.erase(Things.begin() + 1);
    EXPECT_EQ(Ids->GetObjectName(id), "ErrorName");
    EXPECT_EQ(Ids->GetObjectType(id), KaObject(-1));
    EXPECT_EQ(Ids->GetObjectId("w0", Kalvadan::KAOBJECT_BASIC), -1);
    Ids->List();
    // w0 is free again; the next "w" finds w, w0 and w1 taken and gets w2.
    EXPECT_EQ(Record("w")->GetName(), "w0");
    EXPECT_EQ(Record("w")->GetName(), "w2");
}

TEST_F(IdManagerTest, AnObjectRecordedTwiceStandsUnderBothIds)
{
    // The second recording renames the object to box0, because its own first record holds "box".
    // Both ids then answer box0, the name lookup returns the lower id 0, and destruction clears
    // both.
    Thing *box = Record("box");
    EXPECT_EQ(Ids->RecordObject(box), 1);
    EXPECT_EQ(box->GetName(), "box0");
    EXPECT_EQ(Ids->GetObjectName(0), "box0");
    EXPECT_EQ(Ids->GetObjectName(1), "box0");
    EXPECT_EQ(Ids->GetObjectId("box0", Kalvadan::KAOBJECT_BASIC), 0);
    EXPECT_EQ(Ids->GetObjectId("box", Kalvadan::KAOBJECT_BASIC), -1);
    Things.clear();
    EXPECT_EQ(Ids->GetObjectName(0), "ErrorName");
    EXPECT_EQ(Ids->GetObjectName(1), "ErrorName");
    EXPECT_EQ(Ids->GetObjectId("box0", Kalvadan::KAOBJECT_BASIC), -1);
}

// Hears renames only to fail, as an exhausted allocation inside the record would.
class FailingObserver : public KaCObjectObserver
{
public:
    // Thrown from the rename notification, which RecordObject reaches while recording.
    void ObjectRenamed(const KaCObject *, const std::string &) override { throw std::bad_alloc(); }
    void ObjectDestroyed(const KaCObject *) noexcept override {}
};

TEST_F(IdManagerTest, AFailureWhileRecordingLeavesARecordAndPassesOn)
{
    Thing *ship = Make("ship");
    FailingObserver failing;
    // The manager is restored as the observer before checking, so later renames and destructions
    // reach it again.
    KaCObject::SetObserver(&failing);
    EXPECT_THROW(Ids->RecordObject(ship), std::bad_alloc);
    KaCObject::SetObserver(Ids.get());
    // The id was given before the failure, yet the manager answers "ErrorName" for it, and
    // callstack.log names RecordObject and its source file.
    EXPECT_EQ(ship->GetId(), 0);
    EXPECT_EQ(Ids->GetObjectName(0), "ErrorName");
    const std::string records = Folder.Read("callstack.log");
    EXPECT_NE(records.find("* Module : Kalvadan::KaId KaCManagerId::RecordObject(KaCObject *object)"),
              std::string::npos);
    EXPECT_NE(records.find("kacmanagerid.cpp"), std::string::npos);
}

// The rule as stated: walk every recorded object in id order for each candidate.
class ReferenceNames
{
public:
    // Returns the lowest id whose object's current name folds equal to name, or -1; the map orders
    // ids ascending.
    KaId Find(const std::string &name) const
    {
        for (const auto &entry : Recorded)
            if (Fold(entry.second->GetName()) == Fold(name))
                return entry.first;
        return -1;
    }
    // With occu 0 and base "box": box is taken, nothing is cut and "0" is appended; if box0 is
    // taken too, the one digit of 0 is cut and "1" appended, giving box1. The min keeps the cut
    // within a name shorter than the digits.
    std::string Aviable(std::string name, int occu) const
    {
        while (Find(name) != -1)
        {
            const size_t cut = occu > 0 ? std::to_string(occu - 1).size() : 0;
            name = name.substr(0, name.size() - std::min(cut, name.size())) + std::to_string(occu);
            ++occu;
        }
        return name;
    }
    // Folds only ASCII A to Z, so multibyte characters never match across case.
    static std::string Fold(std::string text)
    {
        for (char &c : text)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        return text;
    }
    // Entries must be erased before their objects are destroyed, or Find would read a freed
    // object.
    std::map<KaId, KaCObject *> Recorded;
};

TEST_F(IdManagerTest, AgreesWithTheWalkingRuleThroughRecordsRenamesAndDestructions)
{
    SharedData->Log.close();
    ReferenceNames reference;
    // A fixed seed makes every run repeat the same 600 steps.
    std::mt19937 random(7);
    const std::vector<std::string> bases = {"box", "Box", "ship2", "box1", "BOX0", "cam"};
    for (int step = 0; step < 600; ++step)
    {
        // 0 to 5 records a new object (so does any step with no objects), 6 to 8 renames one to
        // base plus 0 to 11, and 9 destroys one.
        const int action = int(random() % 10);
        const std::string base = bases[random() % bases.size()];
        if (action < 6 || Things.empty())
        {
            Thing *thing = Make(base);
            // The expected name is computed before recording; afterwards the new object's own name
            // would count as taken.
            const std::string expected = reference.Aviable(base, 0);
            const KaId id = Ids->RecordObject(thing);
            ASSERT_EQ(thing->GetName(), expected) << "step " << step;
            reference.Recorded[id] = thing;
            continue;
        }
        const size_t index = random() % Things.size();
        Thing *thing = Things[index].get();
        if (action < 9)
            thing->SetName(base + std::to_string(random() % 12));
        else
        {
            // The reference drops every entry pointing at the object before Things destroys it.
            for (auto entry = reference.Recorded.begin(); entry != reference.Recorded.end();)
                entry = entry->second == thing ? reference.Recorded.erase(entry) : std::next(entry);
            Things.erase(Things.begin() + long(index));
        }
        // Probes the base name and three numbered forms after each rename or destruction.
        for (const std::string &name : {base, base + "0", base + "3", base + "10"})
            ASSERT_EQ(Ids->GetObjectId(name, Kalvadan::KAOBJECT_BASIC), reference.Find(name))
                << name << " step " << step;
    }
}
}
