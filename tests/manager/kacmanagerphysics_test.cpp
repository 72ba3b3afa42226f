// The physics manager: the step table on an injected clock (force-free moves against the
// velocity, the two worked force steps, mass 0, an entity never drawn, rotation velocity
// only in force steps, the force used once), the clock origin taken at Init, entities
// without a position, the collision operations (the mesh test over the shipped crate),
// its start-up, its failing Init and its own singleton lines, and the kernel calling it
// every frame before the render pass.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "kackernel.h"
#include "manager/kacentityscene.h"
#include "manager/kacmanageroutput.h"
#include "manager/kacmanagerphysics.h"
#include "object/object3d/gizmo/kacgizmobox.h"
#include "object/object3d/mesh/kacmeshdata.h"
#include "object/object3d/mesh/kacmeshgroup.h"

namespace
{
int Now = 0;
int FakeClock() { return Now; }
int FailingClock() { throw KaCException("no clock"); }
// Notes the frame's face count at every read: the render pass zeroes it first.
std::vector<int> FacesAtClock;
int FaceCountClock()
{
    FacesAtClock.push_back(SharedData->FacesDrawn);
    return Now;
}

class KaCManagerPhysicsTest : public EntitySceneFixture
{
protected:
    void SetUp() override
    {
        EntitySceneFixture::SetUp();
        // The clock is set before Init because Init takes the last step time from it, which the
        // first-step test reads back as 1000000.
        Now = 1000000;
        Physics.reset(new KaCManagerPhysics());
        Physics->SetClock(FakeClock);
        Physics->Init();
        // Reading the console lines here takes away Init's line, so the Init test's later read
        // holds only the line of its own second Init.
        ConsoleLines();
    }
    void TearDown() override
    {
        // The manager goes before the entity scene it walks is torn down.
        Physics.reset();
        EntitySceneFixture::TearDown();
    }

    // One step Ticks clock units after the last.
    void Step(int Ticks)
    {
        // Apply measures dt as the clock difference over 100, so Ticks 50 gives a step of 0.5.
        Now += Ticks;
        Physics->Apply();
    }

    std::unique_ptr<KaCManagerPhysics> Physics;
};
}

TEST_F(KaCManagerPhysicsTest, EachStepMovesTheEntityAsTheTableSays)
{
    // One row per kind of step: the entity is loaded at (10, 20, 30), given Target, velocity,
    // rotation velocity and force, stepped once, then checked.
    struct Case
    {
        const char *Name;
        // A zero Target (row 5) makes the force act on nothing: no acceleration and no move, while
        // velocity (1, 0, 0) is kept.
        KaCVec3D Target;
        float Mass;
        // A force of (0, 0, 0) counts as no force at all (row 7), so that row steps like a
        // force-free one.
        KaCVec3D Force;
        KaCVec3D Velocity;
        KaCVec3D RotationVelocity;
        // Clock units of the step; dt is Ticks / 100, and row 6 uses 0.
        int Ticks;
        // The change from (10, 20, 30). Without a force step the move is minus velocity times dt:
        // row 1 moves -1 * 0.03 in x and row 7 moves -2 * 1 in z. With mass 0 the move is u dt
        // along Target, 2 * 0.5 = 1 in x.
        KaCVec3D Moved;
        KaCVec3D NewVelocity;
        // The force times Target per component over Mass. Row 3 gives (5 * 0.6, 0 * 0.8, 0) / 1 =
        // (3, 0, 0), and v becomes (0, 2, 0) plus 3 * 0.5 in x, (1.5, 2, 0). With mass 0 (row 4)
        // it stays zero.
        KaCVec3D NewAcceleration;
        // In a force step the rotation becomes (0, 10, 0) even at dt 0, so it does not scale with
        // dt. Rows 1 and 7 carry the same rotation velocity but keep rotation zero.
        KaCVec3D NewRotation;
    };
    // Row 2 traced: dt 0.5, a = (4 * 1, 4 * 0, 4 * 0) / 2 = (2, 0, 0), v = 0 + 2 * 0.5 = 1, and
    // the move is ½ * 2 * 0.5² = 0.25 in x.
    const Case Cases[] = {
        {"force-free, against the velocity", {1, 0, 0}, 1, {}, {1, 0, 0}, {0, 10, 0}, 3, {-0.03f, 0, 0}, {1, 0, 0}, {}, {}},
        {"target (1,0,0), mass 2, force (4,4,4)", {1, 0, 0}, 2, {4, 4, 4}, {}, {}, 50, {0.25f, 0, 0}, {1, 0, 0},
         {2, 0, 0}, {}},
        {"target (0.6,0.8,0): no y move without y acceleration", {0.6f, 0.8f, 0}, 1, {5, 0, 0}, {0, 2, 0}, {}, 50,
         {0.225f, 0, 0}, {1.5f, 2, 0}, {3, 0, 0}, {}},
        {"mass 0: no acceleration, moved by u dt along the target", {1, 0, 0}, 0, {5, 0, 0}, {2, 0, 0}, {}, 50,
         {1, 0, 0}, {2, 0, 0}, {}, {}},
        {"never drawn: a zero target takes no force", {}, 1, {5, 5, 5}, {1, 0, 0}, {}, 50, {}, {1, 0, 0}, {}, {}},
        {"rotation velocity in a force step", {1, 0, 0}, 1, {1, 0, 0}, {}, {0, 10, 0}, 0, {}, {}, {1, 0, 0},
         {0, 10, 0}},
        {"a zero force is no force step", {1, 0, 0}, 1, {0, 0, 0}, {0, 0, 2}, {0, 10, 0}, 100, {0, 0, -2}, {0, 0, 2},
         {}, {}},
    };
    int Number = 0;
    for (const Case &c : Cases)
    {
        EntFile File;
        // The mass is written as to_string text, such as "2.000000".
        File.Mass = std::to_string(c.Mass);
        File.Position = "<X>10<#X><Y>20<#Y><Z>30<#Z>";
        const std::string FileName = "case" + std::to_string(Number++) + ".ent";
        WriteEnt(FileName, File);
        // The file gives only mass and position, so Target and the motion values are set after
        // loading.
        const Kalvadan::KaId Id = Entities->Load(FileName);
        KaCEntity *Entity = Entities->GetObject(Id);
        ASSERT_NE(Entity, nullptr) << c.Name;
        Entity->Target = c.Target;
        Entity->SetVelocity(c.Velocity);
        Entity->SetRotationVelocity(c.RotationVelocity);
        // AddForce adds to the force to apply; the loop's last check shows every row's step leaves
        // it zero.
        Entity->AddForce(c.Force);

        Step(c.Ticks);

        EXPECT_NEAR(Physics->GetTimeStep(), c.Ticks / 100.0, 1e-9) << c.Name;
        ExpectVec(Entity->GetPositionValue() - KaCVec3D(10, 20, 30), c.Moved, std::string(c.Name) + ": position");
        ExpectVec(Entity->GetVelocity(), c.NewVelocity, std::string(c.Name) + ": velocity");
        ExpectVec(Entity->GetAcceleration(), c.NewAcceleration, std::string(c.Name) + ": acceleration");
        ExpectVec(Entity->GetRotation(), c.NewRotation, std::string(c.Name) + ": rotation");
        ExpectVec(Entity->GetForceToApply(), KaCVec3D(), std::string(c.Name) + ": force cleared");
        // Removing the entity keeps it out of the next row's step.
        Entities->Remove(Id);
    }
}

TEST_F(KaCManagerPhysicsTest, AForceActsInOneStepOnlyAndTwoForcesAddUp)
{
    KaCEntity *Entity = AddEntity("Ship");
    Entity->Target = KaCVec3D(1, 0, 0);
    Entity->AddForce(KaCVec3D(1, 0, 0));
    // A second AddForce adds to the first instead of replacing it.
    Entity->AddForce(KaCVec3D(1, 0, 0));
    // With the forces summed to (2, 0, 0) and dt 1, the first step gives a = 2, v = 2 and a move
    // of ½ * 2 * 1² = 1. The second step, with the force used up, keeps a and v and moves by minus
    // v dt, from 1 to -1.
    Step(100);
    ExpectVec(Entity->GetAcceleration(), KaCVec3D(2, 0, 0), "summed force");
    ExpectVec(Entity->GetVelocity(), KaCVec3D(2, 0, 0), "velocity after the force");
    ExpectVec(Entity->GetPositionValue(), KaCVec3D(1, 0, 0), "u 0, a 2, dt 1");
    Step(100);
    ExpectVec(Entity->GetAcceleration(), KaCVec3D(2, 0, 0), "acceleration kept");
    ExpectVec(Entity->GetVelocity(), KaCVec3D(2, 0, 0), "velocity kept");
    ExpectVec(Entity->GetPositionValue(), KaCVec3D(-1, 0, 0), "then against the velocity");
}

TEST_F(KaCManagerPhysicsTest, AnEntityAtRestIsNotWritten)
{
    KaCEntity *Entity = AddEntity("Still", KaCVec3D(1, 1, 1));
    Entity->SetPosition(KaCVec3D(2, 2, 2));
    // The moved flag is cleared after SetPosition. With no velocity and no force, the step then
    // writes neither position, previous position nor flag.
    Entity->SetMoved(false);
    Step(5);
    ExpectVec(Entity->GetPositionValue(), KaCVec3D(2, 2, 2), "position");
    ExpectVec(Entity->GetPreviousPosition(), KaCVec3D(1, 1, 1), "previous position");
    EXPECT_FALSE(Entity->IsMoved());
}

// Render mode 1's clock counts from boot: measured from 0 the first step would carry the
// entity by its velocity times the machine's uptime.
TEST_F(KaCManagerPhysicsTest, TheFirstStepMeasuresFromTheClockAtInit)
{
    // Before any Apply the last apply time is 0, while the last step time already holds the clock
    // read at Init.
    EXPECT_EQ(Physics->GetLastStepTime(), 1000000);
    EXPECT_EQ(Physics->GetLastApplyTime(), 0);
    KaCEntity *Entity = AddEntity("Ship");
    Entity->SetVelocity(KaCVec3D(0, 1, 0));
    // dt is (1000002 - 1000000) / 100 = 0.02, and a force-free step moves by minus velocity times
    // dt, -0.02 in y.
    Step(2);
    EXPECT_NEAR(Physics->GetTimeStep(), 0.02, 1e-9);
    ExpectVec(Entity->GetPositionValue(), KaCVec3D(0, -0.02f, 0), "one step of 20 ms");
    EXPECT_EQ(Physics->GetLastStepTime(), 1000002);
    EXPECT_EQ(Physics->GetLastApplyTime(), 1000002);
}

TEST_F(KaCManagerPhysicsTest, WithNoEntityOrNoEntityManagerTheTimesStillMove)
{
    Step(7);
    EXPECT_NEAR(Physics->GetTimeStep(), 0.07, 1e-9);
    // With the entity manager's slot empty the step has no entities to walk, yet it still reads
    // the clock and sets both times.
    ManagerTable[MANAGER_ENTITY] = nullptr;
    Step(3);
    EXPECT_NEAR(Physics->GetTimeStep(), 0.03, 1e-9);
    EXPECT_EQ(Physics->GetLastStepTime(), Now);
    EXPECT_EQ(Physics->GetLastApplyTime(), Now);
}

TEST_F(KaCManagerPhysicsTest, AClockThatWrapsStillGivesTheShortStep)
{
    // Init again with the clock at -2, so the step runs from -2 to 2: 4 units, dt 0.04.
    Now = -2;
    Physics->Init();
    KaCEntity *Entity = AddEntity("Ship");
    Entity->SetVelocity(KaCVec3D(1, 0, 0));
    Step(4);
    EXPECT_NEAR(Physics->GetTimeStep(), 0.04, 1e-9);
}

namespace
{
// A registered entity that lost its position, as a hand-made copy may.
class Unplaced : public KaCEntity
{
public:
    // Clearing Position after the base constructor gives an entity the step must pass over.
    Unplaced() { Position = nullptr; }
};
}

TEST_F(KaCManagerPhysicsTest, AnEntityWithoutAPositionIsSkipped)
{
    Unplaced Lost;
    Lost.SetVelocity(KaCVec3D(1, 0, 0));
    Lost.AddForce(KaCVec3D(1, 0, 0));
    Entities->Add(&Lost);
    KaCEntity *After = AddEntity("After");
    After->SetVelocity(KaCVec3D(1, 0, 0));
    // dt 0.1. Lost keeps its force because the step skipped it, and After, added later, still
    // moves by -0.1.
    Step(10);
    EXPECT_EQ(Lost.GetPosition(), nullptr);
    ExpectVec(Lost.GetForceToApply(), KaCVec3D(1, 0, 0), "untouched");
    ExpectVec(After->GetPositionValue(), KaCVec3D(-0.1f, 0, 0), "the walk goes on");
    // Lost lives on the stack, so it leaves the manager before the test returns.
    Entities->Remove(Lost.GetId());
}

TEST_F(KaCManagerPhysicsTest, InitSetsItsValuesAndSaysSoOnConsoleAndLog)
{
    // Init sets priority 2 and none of these three groups.
    EXPECT_EQ(Physics->GetPriority(), 2);
    for (int Group : {GROUP_KERNEL, GROUP_MANAGER_PHYSICS, GROUP_MANAGER_ENTITY})
        EXPECT_FALSE(Physics->HasGroup(Group)) << Group;
    ExpectVec(Physics->GetGravity(), KaCVec3D(0, -0.981f, 0), "gravity");
    EXPECT_EQ(Physics->GetConstant(), 10.0);
    EXPECT_TRUE(Physics->GetActive());
    EXPECT_TRUE(LogHas("KaCManagerPhysics::INIT SUCESS"));
    Physics->Init();
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerPhysics::INIT SUCESS"});
}

TEST_F(KaCManagerPhysicsTest, AFailingInitDisablesTheManager)
{
    // Init reads the clock, so a throwing clock makes it fail. The failure comes out as
    // KaCExpInitObjectError and leaves the manager inactive.
    Physics->SetClock(FailingClock);
    try
    {
        Physics->Init();
        FAIL() << "Init went through";
    }
    catch (const KaCExpInitObjectError &Failure)
    {
        EXPECT_EQ(Failure.Text, "KaCManagerPhysics::INIT FAILED Manager disabled");
    }
    EXPECT_FALSE(Physics->GetActive());
}

TEST_F(KaCManagerPhysicsTest, ASecondCreateSingletonThrowsItsOwnLine)
{
    std::unique_ptr<KaCManagerPhysics> First(KaCManagerPhysics::CreateSingleton());
    try
    {
        KaCManagerPhysics::CreateSingleton();
        FAIL() << "a second manager was made";
    }
    catch (const KaCExpSingletonCreation &Failure)
    {
        EXPECT_EQ(Failure.Text, "KaCManagerPhysics::ERROR Singleton already created");
    }
    // Destroying the first manager frees the singleton slot, so a new one can be made after the
    // reset.
    First.reset();
    std::unique_ptr<KaCManagerPhysics> Again(KaCManagerPhysics::CreateSingleton());
    EXPECT_NE(Again, nullptr);
}

TEST_F(KaCManagerPhysicsTest, TheCollisionTestPairsMovedEntitiesWhoseFirstGizmosMeetAndApplyEmptiesThePairs)
{
    EntFile File;
    // All three entities come from this one file, each with its box gizmo.
    File.GizmoType = "BOX";
    File.GizmoKeys = BoxKeys(10);
    WriteEnt("box.ent", File);
    KaCEntity *First = Entities->GetObject(Entities->Load("box"));
    KaCEntity *Second = Entities->GetObject(Entities->Load("box"));
    KaCEntity *Far = Entities->GetObject(Entities->Load("box"));
    ASSERT_TRUE(First && Second && Far);
    First->SetPosition(KaCVec3D(1, 0, 0));
    Second->SetPosition(KaCVec3D(4, 0, 0));
    // First and Second, 3 apart, have boxes that meet; Far, at 500, meets neither.
    Far->SetPosition(KaCVec3D(500, 0, 0));

    Physics->TestCollision();

    const auto &Pairs = Physics->GetCollisionPairs();
    // A meeting pair is listed once in each order, First then Second before Second then First.
    ASSERT_EQ(Pairs.size(), 2u);
    EXPECT_EQ(Pairs[0].first, First);
    EXPECT_EQ(Pairs[0].second, Second);
    EXPECT_EQ(Pairs[1].first, Second);
    EXPECT_EQ(Pairs[1].second, First);
    EXPECT_FALSE(First->IsMoved());
    EXPECT_EQ(Gizmos->GetObject(First->GetGizmoIds().front())->GetColor().y, 1.0f) << "white, was magenta";
    // TestEntityGizmos answers the same question for a single pair directly.
    EXPECT_TRUE(Physics->TestEntityGizmos(First, Second));
    EXPECT_FALSE(Physics->TestEntityGizmos(First, Far));
    // Apply empties the pair list, so the pairs last only until the next step.
    Physics->Apply();
    EXPECT_TRUE(Physics->GetCollisionPairs().empty());
}

// The crate's faces lie on x, y, z = -10 and 10. Its group hands over a new list at each
// call (freed by the test, or the leak check fails), the triangles' mesh data its own
// (freed twice, or the address check fails, if the test took it).
TEST_F(KaCManagerPhysicsTest, TheMeshTestLogsEveryMeetingPairOfFacesAndMovesTheFacesByTheirEntity)
{
    StartMeshes();
    // Through the crate's x = 10 side, across the diagonal between its two triangles; and
    // the same 100 units further.
    static float Near[9] = {5, 0, -3, 15, 0, -3, 10, 2, 5};
    // Static storage keeps both arrays valid for as long as the triangles' mesh data points at
    // them.
    static float Far[9] = {105, 0, -3, 115, 0, -3, 110, 2, 5};
    // Every entity loads the same e.ent, rewritten before each Load with that entity's mesh. Bare,
    // with "NONE", has no mesh object to test.
    auto Load = [&](const std::string &Mesh, const KaCVec3D &Position) {
        EntFile f;
        f.Mesh = Mesh;
        WriteEnt("e.ent", f);
        KaCEntity *Entity = Entities->GetObject(Entities->Load("e"));
        Entity->SetPosition(Position);
        return Entity;
    };
    KaCEntity *Crate = Load("crate.3ds", KaCVec3D(1, 2, 3));
    KaCEntity *Through = Load("near.mdat", KaCVec3D(4, 5, 6));
    KaCEntity *Beyond = Load("far.mdat", KaCVec3D(7, 8, 9));
    KaCEntity *Bare = Load("NONE", KaCVec3D());
    auto TriangleOf = [&](const KaCEntity *Entity) {
        return static_cast<KaCMeshData *>(Meshes->GetObject(Entity->GetMeshId()));
    };
    // Both .mdat meshes become a single triangle: Vertices takes the array's pointer and FaceCount
    // says one face.
    for (const auto &Triangle : {std::make_pair(Through, Near), std::make_pair(Beyond, Far)})
    {
        ASSERT_NE(TriangleOf(Triangle.first), nullptr);
        TriangleOf(Triangle.first)->Vertices = Triangle.second;
        TriangleOf(Triangle.first)->FaceCount = 1;
    }
    // Returns only the log lines that this one call writes.
    auto MeshCollisions = [&](KaCEntity *First, KaCEntity *Second) {
        const size_t Before = LogLines().size();
        Physics->TestMeshCollision(First, Second);
        const std::vector<std::string> All = LogLines();
        return std::vector<std::string>(All.begin() + static_cast<long>(Before), All.end());
    };
    typedef std::vector<std::string> Lines;

    // A missing mesh is logged per side, first side before second, and no faces are compared.
    EXPECT_EQ(MeshCollisions(Bare, Crate), Lines{"MeshObject1 NULL"});
    EXPECT_EQ(MeshCollisions(Crate, Bare), Lines{"MeshObject2 NULL"});
    EXPECT_EQ(MeshCollisions(Bare, Bare), (Lines{"MeshObject1 NULL", "MeshObject2 NULL"}));
    EXPECT_EQ(MeshCollisions(Crate, Through), Lines{"VecGizmoObject2 NULL"}) << "the group's list is empty, not missing";

    auto *Group = static_cast<KaCMeshGroup *>(Meshes->GetObject(Crate->GetMeshId()));
    // Builds the face gizmo lists of every part of the crate group and of both triangles, so the
    // next two calls compare faces.
    for (KaCMesh *Part : Group->GetChildren())
        static_cast<KaCMeshData *>(Part)->BuildFaceGizmoList();
    for (KaCEntity *Triangle : {Through, Beyond})
        TriangleOf(Triangle)->BuildFaceGizmoList();
    // Through's triangle crosses both triangles of the crate's x = 10 side, so two meetings are
    // logged. Beyond's triangle, 100 units on, meets nothing.
    EXPECT_EQ(MeshCollisions(Through, Crate), (Lines{"MESH COLLISION", "MESH COLLISION"}));
    EXPECT_EQ(MeshCollisions(Crate, Beyond), Lines{});

    // The group hands back a new list here, owned by the unique_ptr.
    const std::unique_ptr<std::vector<KaCGizmo *>> Faces(Group->GetFaceGizmoList());
    // Twelve faces: two triangles on each of the crate's six sides.
    ASSERT_EQ(Faces->size(), 12u);
    for (const KaCGizmo *Face : *Faces)
        ExpectVec(Face->GetPositionValue(), KaCVec3D(2, 4, 6), "the crate's position, added by both tests");
    // Through took part in one mesh test after its list was built, so its face holds its position
    // once.
    const KaCGizmo *Triangle = TriangleOf(Through)->GetFaceGizmoList()->front();
    ExpectVec(Triangle->GetPositionValue(), KaCVec3D(4, 5, 6), "its entity's position");
}

TEST_F(KaCManagerPhysicsTest, TheKernelStepsPhysicsBeforeTheRenderPassAlsoInTheQuitFrame)
{
    // The whole manager table is saved and cleared so the kernel runs only physics and output, and
    // it is put back right after Run.
    KaCManager *Saved[MANAGER_COUNT];
    std::copy(std::begin(ManagerTable), std::end(ManagerTable), Saved);
    std::fill(std::begin(ManagerTable), std::end(ManagerTable), nullptr);
    KaCManagerOutput Output;
    Physics->SetActive(false);
    // FacesDrawn is set to 5, so a clock read before Render records 5 and one after records 0.
    Physics->SetClock(FaceCountClock);
    ManagerTable[MANAGER_PHYSICS] = Physics.get();
    ManagerTable[MANAGER_OUTPUT] = &Output;
    SharedData->FacesDrawn = 5;
    // The output manager stops drawing on KERNEL_QUIT; this test has no window.
    KaCMessage Quit(KERNEL_QUIT);
    Output.InputMessage(&Quit);
    // The queued KERNEL_QUIT ends Run after one frame, the quit frame whose physics step is
    // checked.
    SharedData->FluxMessage.Push(Quit);
    KaCKernel Kernel;
    EXPECT_EQ(Kernel.Run(), 0);
    std::copy(std::begin(Saved), std::end(Saved), ManagerTable);
    // Three reads, all seeing 5: every clock read of the step came before Render zeroed the count.
    EXPECT_EQ(FacesAtClock, (std::vector<int>{5, 5, 5})) << "the clock reads of the one step, before Render";
    EXPECT_EQ(SharedData->FacesDrawn, 0) << "Render ran after";
}
