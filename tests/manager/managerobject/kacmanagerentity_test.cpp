// The entity manager: its start-up, Load and its failures (nothing registered, no gizmo
// left behind, the mesh kept by the mesh manager, nothing held however often they fail),
// the entity messages as one table, the listing, reset and reload (a failing file named
// and passed over; with the shipped fountain, its particle copies passed over and its
// renderer kept), the layer pass (layer 10 last, registry order within a layer, a failing
// draw popping its matrix), removing an entity with its gizmo, and the orbiting camera's
// current entity.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "manager/kacentityscene.h"
#include "manager/kacmanageroutput.h"
#include "manager/kacmanagerpvs.h"
#include "manager/managerobject/kacmanagertime.h"
#include "object/object3d/kaccameratarget.h"
#include "object/object3d/kacglcontext.h"
#include "object/object3d/kacparticlefixture.h"
#include "support/liveheap.h"

namespace
{
// Tests the entity manager through EntitySceneFixture, which provides the managers, file writers
// and log and console readers used below. NotedEntity appends its name to the file-wide DrawOrder
// list from Draw, and it can throw after doing so. This lets the layer tests compare the drawing
// order and see exactly where a failing draw stops the pass. SetUp empties DrawOrder before every
// test. Vector, Named and ById build messages whose parameters have a chosen kind, and Send
// delivers them through InputMessage the way the engine does. A second fixture, built on the
// particle fixture, copies in the shipped fountain files to test how a reload treats particle
// copies.
std::vector<std::string> DrawOrder;

// An entity whose Draw notes its name, or fails after the manager pushed its matrix.
class NotedEntity : public KaCEntity
{
public:
    // The layer and the actif flag decide whether, and in which place, the manager's pass reaches
    // this entity. Fails makes Draw throw.
    NotedEntity(const std::string &Name, int Layer, bool Actif = true, bool Fails = false) : Fails(Fails)
    {
        SetName(Name);
        SetLayer(Layer);
        SetActif(Actif);
    }
    void Draw() override
    {
        // The name is recorded before the throw, so a failing entity still appears in DrawOrder.
        DrawOrder.push_back(GetName());
        if (Fails)
            throw KaCException("draw failed");
    }
    bool Fails;
};

class KaCManagerEntityTest : public EntitySceneFixture
{
protected:
    void SetUp() override
    {
        EntitySceneFixture::SetUp();
        DrawOrder.clear();
    }

    // The message is copied into the parameter, and its address stays valid until InputMessage
    // returns.
    void Send(KaCMessage Message) { Entities->InputMessage(&Message); }

    // Each text value is kept as text or converted with stoi or stof. For example, {"500", "-500",
    // "0"} with PARAMETER_INT gives the ints 500, -500 and 0. With PARAMETER_STRING the manager
    // has to do the conversion itself.
    static KaCMessage Vector(int Id, const std::vector<std::string> &Values, int Kind = PARAMETER_FLOAT)
    {
        KaCMessage Message(Id);
        for (const std::string &Value : Values)
        {
            if (Kind == PARAMETER_STRING)
                Message.AddParameter(Value);
            else if (Kind == PARAMETER_INT)
                Message.AddParameter(std::stoi(Value));
            else
                Message.AddParameter(std::stof(Value));
        }
        return Message;
    }

    static KaCMessage Named(int Id, const std::string &Name)
    {
        KaCMessage Message(Id);
        Message.AddParameter(Name);
        return Message;
    }

    // With PARAMETER_ID the target goes in as an id, and with PARAMETER_INT as a plain int. Any
    // other kind adds a bool true and drops the target entirely.
    static KaCMessage ById(int Id, Kalvadan::KaId Target, int Kind)
    {
        KaCMessage Message(Id);
        if (Kind == PARAMETER_ID)
            Message.AddParameterId(Target);
        else if (Kind == PARAMETER_INT)
            Message.AddParameter(static_cast<int>(Target));
        else
            Message.AddParameter(true);
        return Message;
    }
};
}

TEST_F(KaCManagerEntityTest, InitStartsEmptyAtLevelTwoOnTheKernelAndEntityGroups)
{
    // Init registers nothing and sets no current entity, and its one console line is the success
    // text.
    Entities->Init();
    EXPECT_EQ(Entities->GetNumberObject(), 0u);
    EXPECT_EQ(Entities->GetCurrentObject(), nullptr);
    EXPECT_EQ(Entities->GetPriority(), 2);
    EXPECT_TRUE(Entities->HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Entities->HasGroup(GROUP_MANAGER_ENTITY));
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerEntity::INIT SUCESS"});
}

TEST_F(KaCManagerEntityTest, ASecondCreateSingletonThrowsWithAnEmptyText)
{
    // The unique_ptr deletes the first manager even when an expectation fails. This matters
    // because a leftover singleton would make every later CreateSingleton throw.
    std::unique_ptr<KaCManagerEntity> First(KaCManagerEntity::CreateSingleton());
    try
    {
        KaCManagerEntity::CreateSingleton();
        FAIL() << "a second manager was made";
    }
    catch (const KaCExpSingletonCreation &Failure)
    {
        EXPECT_EQ(Failure.Text, "");
    }
}

TEST_F(KaCManagerEntityTest, ALoadRegistersANewEntityEveryTimeWithoutMakingItCurrent)
{
    EntFile f;
    WriteEnt("ship.ent", f);
    // Both the bare name and the name with ".ent" find the same file, and each load registers a
    // separate entity with its own id.
    const Kalvadan::KaId First = Entities->Load("ship");
    const Kalvadan::KaId Second = Entities->Load("ship.ent");
    ASSERT_NE(First, -1);
    ASSERT_NE(Second, -1);
    EXPECT_NE(First, Second);
    // The later copy's name is "Ship0".
    EXPECT_EQ(Entities->GetObject(Second)->GetName(), "Ship0");
    EXPECT_EQ(Entities->GetCurrentObject(), nullptr);
}

// The file fails after the gizmo's type line, so a gizmo registered on the way would be
// left behind with no entity.
TEST_F(KaCManagerEntityTest, AFailedLoadLeavesNoEntityAndNoGizmoAndTheCurrentOneAsItWas)
{
    EntFile f;
    WriteEnt("ship.ent", f);
    const Kalvadan::KaId Current = Entities->Load("ship");
    Entities->SetCurrentObject(Current);
    EntFile Broken;
    Broken.GizmoType = "SPHERE";
    Broken.GizmoKeys = "<Radius>4<#Radius>\n<Theta>oops\n";
    WriteEnt("broken.ent", Broken);
    struct Case
    {
        const char *File;
        std::string Line;
    };
    // Each failure logs its own line: the missing file names the ".ent" path that was looked for,
    // and the broken file names the exception type it raised.
    const Case Cases[] = {
        {"ghost", "KaCManagerEntity::KaCExpFileNotFound->KaCManagerObjectPath::GetObjectFilePath:: File not found :ghost.ent"},
        {"broken", "KaCManagerEntity KaCeption loading Entity KaCExpStringNotFound"},
    };
    for (const Case &c : Cases)
    {
        EXPECT_EQ(Entities->Load(c.File), -1) << c.File;
        EXPECT_TRUE(LogHas(c.Line)) << c.File;
    }
    // The same missing-file load sent as a message returns nothing and does not throw.
    KaCMessage Load(MANAGER_ENTITY_LOAD);
    Load.AddParameter(std::string("ghost"));
    Send(Load);
    // The one remaining entity is the ship loaded above, and it stays the current entity.
    EXPECT_EQ(Entities->GetNumberObject(), 1u);
    EXPECT_EQ(Gizmos->GetNumberObject(), 0u);
    EXPECT_EQ(Entities->GetCurrentObject(), Entities->GetObject(Current));
}

// The mesh is read before the gizmo keys that fail.
TEST_F(KaCManagerEntityTest, AFailedLoadLeavesTheMeshItLoadedWithTheMeshManager)
{
    StartMeshes();
    EntFile Broken;
    Broken.Mesh = "prism.ase";
    Broken.GizmoType = "BOX";
    // "<Size><X>oops" breaks the box's keys after the mesh has already been read.
    Broken.GizmoKeys = "<Size><X>oops\n";
    WriteEnt("broken.ent", Broken);
    EXPECT_EQ(Entities->Load("broken"), -1);
    EXPECT_EQ(Entities->GetNumberObject(), 0u);
    EXPECT_EQ(Gizmos->GetNumberObject(), 0u);
    // The mesh manager keeps the prism although the entity that asked for it was dropped.
    ASSERT_EQ(Meshes->GetNumberObject(), 1u);
    EXPECT_EQ(Meshes->GetFirstObject()->GetName(), "prism");
}

// Content may retry a broken file every frame: a failed load keeps nothing, so what the
// program holds stays the same however often it fails.
TEST_F(KaCManagerEntityTest, FailedLoadsKeepNothing)
{
    StartMeshes();
    EntFile Broken;
    Broken.GizmoType = "SPHERE";
    Broken.GizmoKeys = "<Radius>4<#Radius>\n<Theta>oops\n";
    WriteEnt("broken.ent", Broken);
    Broken.Mesh = "prism.ase";
    WriteEnt("brokenmesh.ent", Broken);
    // The three files cover a missing file, a gizmo failure, and a gizmo failure that comes after
    // a mesh was loaded.
    for (const char *File : {"ghost", "broken", "brokenmesh"})
    {
        // The first failures open the call-stack file and remember the mesh.
        for (int i = 0; i < 20; ++i)
            Entities->Load(File);
        // Live heap bytes are measured after the warm-up loads, so the 3000 failures that follow
        // must leave the byte count exactly as it was.
        const size_t Before = LiveHeapBytes();
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ(Entities->Load(File), -1) << File;
        EXPECT_EQ(LiveHeapBytes(), Before) << File;
    }
    EXPECT_EQ(Entities->GetNumberObject(), 0u);
    EXPECT_EQ(Gizmos->GetNumberObject(), 0u);
}

TEST_F(KaCManagerEntityTest, TheEntityMessagesActAsTheirRowSays)
{
    // Message receives Rock's id, because that id is known only after each case creates its
    // entities.
    struct Case
    {
        const char *Name;
        std::function<KaCMessage(Kalvadan::KaId Rock)> Message;
        std::function<void(KaCEntity &Ship, KaCEntity &Rock)> Expect;
    };
    const KaCVec3D Start(1, 2, 3);
    // Every case starts from velocity 1, acceleration 2, rotation 3, rotation velocity 4 and force
    // 5 on all three axes. So the adds give (1,2,3)+(4,5,6)=(5,7,9), (1,1,1)+(1,0,0)=(2,1,1),
    // (2,2,2)+(0,9,0)=(2,11,2), (3,3,3)+(0,90,0)=(3,93,3), (4,4,4)+(0,10,0)=(4,14,4) and
    // (5,5,5)+(1,0,0)=(6,5,5).
    const Case Cases[] = {
        {"set position", [](Kalvadan::KaId) { return Vector(MANAGER_ENTITY_CURRENT_ENTITY_SET_POSITION, {"4", "5", "6"}); },
         [](KaCEntity &s, KaCEntity &) { ExpectVec(s.GetPositionValue(), KaCVec3D(4, 5, 6), "position"); }},
        {"add position, parameters given as text",
         [](Kalvadan::KaId) { return Vector(MANAGER_ENTITY_CURRENT_ENTITY_ADD_POSITION, {"4", "5", "6"}, PARAMETER_STRING); },
         [](KaCEntity &s, KaCEntity &) {
             // The previous position is the one held before the add.
             ExpectVec(s.GetPositionValue(), KaCVec3D(5, 7, 9), "position");
             ExpectVec(s.GetPreviousPosition(), KaCVec3D(1, 2, 3), "previous");
         }},
        {"set velocity, parameters given as ints",
         [](Kalvadan::KaId) { return Vector(MANAGER_ENTITY_CURRENT_ENTITY_SET_VELOCITY, {"500", "-500", "0"}, PARAMETER_INT); },
         [](KaCEntity &s, KaCEntity &) { ExpectVec(s.GetVelocity(), KaCVec3D(500, -500, 0), "not limited"); }},
        {"add velocity", [](Kalvadan::KaId) { return Vector(MANAGER_ENTITY_CURRENT_ENTITY_ADD_VELOCITY, {"1", "0", "0"}); },
         [](KaCEntity &s, KaCEntity &) { ExpectVec(s.GetVelocity(), KaCVec3D(2, 1, 1), "velocity"); }},
        {"set acceleration",
         [](Kalvadan::KaId) { return Vector(MANAGER_ENTITY_CURRENT_ENTITY_SET_ACCELERATION, {"0", "9", "0"}); },
         [](KaCEntity &s, KaCEntity &) { ExpectVec(s.GetAcceleration(), KaCVec3D(0, 9, 0), "acceleration"); }},
        {"add acceleration",
         [](Kalvadan::KaId) { return Vector(MANAGER_ENTITY_CURRENT_ENTITY_ADD_ACCELERATION, {"0", "9", "0"}); },
         [](KaCEntity &s, KaCEntity &) { ExpectVec(s.GetAcceleration(), KaCVec3D(2, 11, 2), "acceleration"); }},
        {"set rotation", [](Kalvadan::KaId) { return Vector(MANAGER_ENTITY_CURRENT_ENTITY_SET_ROTATION, {"0", "90", "0"}); },
         [](KaCEntity &s, KaCEntity &) { ExpectVec(s.GetRotation(), KaCVec3D(0, 90, 0), "rotation"); }},
        {"add rotation, after the current line",
         [](Kalvadan::KaId) { return Vector(MANAGER_ENTITY_CURRENT_ENTITY_ADD_ROTATION, {"0", "90", "0"}); },
         [](KaCEntity &s, KaCEntity &) {
             // Besides rotating, this message prints one console line naming the current entity
             // and its id.
             ExpectVec(s.GetRotation(), KaCVec3D(3, 93, 3), "rotation");
             EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"Current Entity name:Ship Object ID:" +
                                                                 std::to_string(s.GetId())});
         }},
        {"set rotation velocity",
         [](Kalvadan::KaId) { return Vector(MANAGER_ENTITY_CURRENT_ENTITY_SET_ROTATION_VELOCITY, {"0", "10", "0"}); },
         [](KaCEntity &s, KaCEntity &) { ExpectVec(s.GetRotationVelocity(), KaCVec3D(0, 10, 0), "rotation velocity"); }},
        {"add rotation velocity",
         [](Kalvadan::KaId) { return Vector(MANAGER_ENTITY_CURRENT_ENTITY_ADD_ROTATION_VELOCITY, {"0", "10", "0"}); },
         [](KaCEntity &s, KaCEntity &) { ExpectVec(s.GetRotationVelocity(), KaCVec3D(4, 14, 4), "rotation velocity"); }},
        {"add force", [](Kalvadan::KaId) { return Vector(MANAGER_ENTITY_CURRENT_ENTITY_ADD_FORCE_TO_APPLY, {"1", "0", "0"}); },
         [](KaCEntity &s, KaCEntity &) { ExpectVec(s.GetForceToApply(), KaCVec3D(6, 5, 5), "summed force"); }},
        {"set current by name, any case", [](Kalvadan::KaId) { return Named(MANAGER_ENTITY_SET_CURRENT, "rOCK"); },
         [this](KaCEntity &, KaCEntity &r) { EXPECT_EQ(Entities->GetCurrentObject(), &r); }},
        {"set current by id", [](Kalvadan::KaId Rock) { return ById(MANAGER_ENTITY_SET_CURRENT, Rock, PARAMETER_ID); },
         [this](KaCEntity &, KaCEntity &r) { EXPECT_EQ(Entities->GetCurrentObject(), &r); }},
        {"set current by an int: ignored",
         [](Kalvadan::KaId Rock) { return ById(MANAGER_ENTITY_SET_CURRENT, Rock, PARAMETER_INT); },
         [this](KaCEntity &s, KaCEntity &) { EXPECT_EQ(Entities->GetCurrentObject(), &s); }},
        {"set current by a bool: ignored",
         [](Kalvadan::KaId Rock) { return ById(MANAGER_ENTITY_SET_CURRENT, Rock, PARAMETER_BOOL); },
         [this](KaCEntity &s, KaCEntity &) { EXPECT_EQ(Entities->GetCurrentObject(), &s); }},
        {"set current to an unknown name", [](Kalvadan::KaId) { return Named(MANAGER_ENTITY_SET_CURRENT, "Comet"); },
         [this](KaCEntity &s, KaCEntity &) { EXPECT_EQ(Entities->GetCurrentObject(), &s); }},
        {"actif off by name", [](Kalvadan::KaId) { return Named(MANAGER_ENTITY_SET_ACTIF_OFF, "ROCK"); },
         [this](KaCEntity &s, KaCEntity &r) {
             // The message reaches the named entity, not the current one, and leaves the current
             // entity as it was.
             EXPECT_FALSE(r.GetActif());
             EXPECT_TRUE(s.GetActif()) << "not the current entity";
             EXPECT_EQ(Entities->GetCurrentObject(), &s);
         }},
        {"actif on by id", [](Kalvadan::KaId Rock) { return ById(MANAGER_ENTITY_SET_ACTIF_ON, Rock, PARAMETER_ID); },
         [](KaCEntity &, KaCEntity &r) { EXPECT_TRUE(r.GetActif()); }},
        {"actif off by an int: ignored",
         [](Kalvadan::KaId Rock) { return ById(MANAGER_ENTITY_SET_ACTIF_OFF, Rock, PARAMETER_INT); },
         [](KaCEntity &, KaCEntity &r) { EXPECT_TRUE(r.GetActif()); }},
        {"an id of the group without a row", [](Kalvadan::KaId) { return KaCMessage(MANAGER_ENTITY_SET_ACTIF_OFF + 1); },
         [](KaCEntity &s, KaCEntity &) { ExpectVec(s.GetPositionValue(), KaCVec3D(1, 2, 3), "untouched"); }},
    };
    for (const Case &c : Cases)
    {
        SCOPED_TRACE(c.Name);
        KaCEntity *Ship = AddEntity("Ship", Start);
        KaCEntity *Rock = AddEntity("Rock", Start);
        for (KaCEntity *e : {Ship, Rock})
        {
            e->SetVelocity(KaCVec3D(1, 1, 1));
            e->SetAcceleration(KaCVec3D(2, 2, 2));
            e->SetRotation(KaCVec3D(3, 3, 3));
            e->SetRotationVelocity(KaCVec3D(4, 4, 4));
            e->AddForce(KaCVec3D(5, 5, 5));
        }
        // Rock starts inactive only in the "actif on" cases, so a switch-on can be seen; in every
        // other case it starts active.
        Rock->SetActif(std::string(c.Name).find("actif on") == std::string::npos);
        Entities->SetCurrentObject(Ship->GetId());
        // Console lines from AddEntity and SetCurrentObject are drained, so a case sees only what
        // its message printed.
        ConsoleLines();
        Send(c.Message(Rock->GetId()));
        c.Expect(*Ship, *Rock);
        // Every case also checks that Rock's position is unchanged, so a current-entity message
        // never moves the other entity.
        ExpectVec(Rock->GetPositionValue(), Start, "the other entity keeps its position");
        Entities->Remove(Ship->GetId());
        Entities->Remove(Rock->GetId());
        // Destroyed, they free their names for the next case.
        Made.clear();
    }
}

TEST_F(KaCManagerEntityTest, WithoutACurrentEntityTheVectorMessagesDoNothing)
{
    KaCEntity *Ship = AddEntity("Ship", KaCVec3D(1, 2, 3));
    // With no current entity, neither message changes anything, and add rotation prints no line
    // either.
    Send(Vector(MANAGER_ENTITY_CURRENT_ENTITY_SET_POSITION, {"4", "5", "6"}));
    Send(KaCMessage(MANAGER_ENTITY_CURRENT_ENTITY_ADD_ROTATION));
    ExpectVec(Ship->GetPositionValue(), KaCVec3D(1, 2, 3), "untouched");
    EXPECT_TRUE(ConsoleLines().empty());
}

TEST_F(KaCManagerEntityTest, AMessageShortOfParametersFailsAndChangesNothing)
{
    KaCEntity *Ship = AddEntity("Ship", KaCVec3D(1, 2, 3));
    Entities->SetCurrentObject(Ship->GetId());
    // Two values for a three-value message throw before any component is written, and set current
    // with no parameter throws as well.
    EXPECT_ANY_THROW(Send(Vector(MANAGER_ENTITY_CURRENT_ENTITY_SET_POSITION, {"4", "5"})));
    EXPECT_ANY_THROW(Send(KaCMessage(MANAGER_ENTITY_SET_CURRENT)));
    ExpectVec(Ship->GetPositionValue(), KaCVec3D(1, 2, 3), "untouched");
}

TEST_F(KaCManagerEntityTest, TheListNamesEveryEntityThenTheCurrentAndResetKeepsThem)
{
    const Kalvadan::KaId Ship = AddEntity("Ship")->GetId();
    const Kalvadan::KaId Rock = AddEntity("Rock")->GetId();
    Entities->SetCurrentObject(Rock);
    // The list gives every entity in registry order, followed by one line for the current entity.
    const std::vector<std::string> Expected = {
        "Entity name:Ship Object ID:" + std::to_string(Ship), "Entity name:Rock Object ID:" + std::to_string(Rock),
        "Current Entity name:Rock Object ID:" + std::to_string(Rock)};
    Send(KaCMessage(MANAGER_ENTITY_LIST));
    EXPECT_EQ(ConsoleLines(), Expected);
    // The kernel reset and the entity reset both print the same line and keep every entity, as the
    // second listing shows.
    for (int Id : {KERNEL_RESET, MANAGER_ENTITY_RESET})
    {
        Send(KaCMessage(Id));
        EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"Manager Entity Reset"});
    }
    Send(KaCMessage(MANAGER_ENTITY_LIST));
    EXPECT_EQ(ConsoleLines(), Expected);
    // Quit reaches the manager's ShutDown, which writes to the log.
    Send(KaCMessage(KERNEL_QUIT));
    EXPECT_TRUE(LogHas("KaCManagerEntity::ShutDown"));
}

// An entity whose file has gone is named in the log and the walk goes on; an entity made
// in code has no file and is left as it is.
TEST_F(KaCManagerEntityTest, AReloadRereadsEveryFileAndNamesOneThatFails)
{
    EntFile f;
    f.Position = "<X>1<#X><Y>1<#Y><Z>1<#Z>";
    WriteEnt("a.ent", f);
    WriteEnt("b.ent", f);
    WriteEnt("c.ent", f);
    KaCEntity *A = Entities->GetObject(Entities->Load("a"));
    KaCEntity *B = Entities->GetObject(Entities->Load("b"));
    // The entity made in code is registered between the loads, so the reload has to pass over an
    // entity without a file in the middle of its walk.
    KaCEntity *Made = AddEntity("Made", KaCVec3D(9, 9, 9));
    KaCEntity *C = Entities->GetObject(Entities->Load("c"));
    for (KaCEntity *e : {A, B, C})
        e->SetPosition(KaCVec3D(9, 9, 9));
    Send(KaCMessage(KERNEL_RELOAD));
    for (KaCEntity *e : {A, B, C})
        ExpectVec(e->GetPositionValue(), KaCVec3D(1, 1, 1), "read again");
    ExpectVec(Made->GetPositionValue(), KaCVec3D(9, 9, 9), "no file");
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"Manager Entity reloaded"});

    for (KaCEntity *e : {A, B, C})
        e->SetPosition(KaCVec3D(9, 9, 9));
    // Once b's file is gone, the reload logs B and goes on: A and C return to (1,1,1) while B
    // keeps (9,9,9).
    std::filesystem::remove(Folder.GetPath() / "Data/Base/Entity/b.ent");
    // Only log text written after this mark is searched, so lines from the first reload cannot
    // match.
    const size_t Mark = Log().size();
    EXPECT_NO_THROW(Send(KaCMessage(MANAGER_ENTITY_RELOAD)));
    ExpectVec(A->GetPositionValue(), KaCVec3D(1, 1, 1), "before the failure");
    ExpectVec(B->GetPositionValue(), KaCVec3D(9, 9, 9), "the failure");
    ExpectVec(C->GetPositionValue(), KaCVec3D(1, 1, 1), "after it");
    const std::string Lines = Log().substr(Mark);
    EXPECT_NE(Lines.find("KaCManagerEntity::ERROR Reload Entity:" + B->GetName() +
                         " File:../Data/Base/Entity/b.ent\n"),
              std::string::npos)
        << Lines;
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"Manager Entity reloaded"});
}

TEST_F(KaCManagerEntityTest, TheLayerPassDrawsLayerTenLastAndRegistryOrderWithinALayer)
{
    // Draw needs a current GL context because the manager pushes a matrix for every entity it
    // draws.
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    std::vector<std::unique_ptr<NotedEntity>> Scene;
    const struct
    {
        const char *Name;
        int Layer;
        bool Actif;
    } Placed[] = {{"Explosion", 10, true}, {"Far", 0, true}, {"ShipA", 5, true}, {"Hidden", 5, false},
                  {"Laser", 10, true},    {"ShipB", 5, true}, {"Above", 11, true}, {"Below", -1, true},
                  {"Near", 0, true}};
    // Entities are registered in mixed layer order. The pass still draws layer 0 (Far, Near), then
    // layer 5 (ShipA, ShipB, with the inactive Hidden skipped), then layer 10 (Explosion, Laser),
    // and the entities on layers 11 and -1 are never drawn.
    for (const auto &p : Placed)
    {
        Scene.emplace_back(new NotedEntity(p.Name, p.Layer, p.Actif));
        Entities->Add(Scene.back().get());
    }
    const std::vector<std::string> Expected = {"Far", "Near", "ShipA", "ShipB", "Explosion", "Laser"};
    // A second frame gives the same list, so a repeated pass does not add the entities to their
    // layers again.
    for (int Frame = 0; Frame < 2; ++Frame)
    {
        DrawOrder.clear();
        Entities->Draw();
        EXPECT_EQ(DrawOrder, Expected) << "frame " << Frame;
    }
    Entities->SortLayers();
    // After SortLayers, layer 10 still holds two entities, with Laser second as it was registered.
    ASSERT_EQ(Entities->GetLayer(10).size(), 2u);
    EXPECT_EQ(Entities->GetLayer(10)[1]->GetName(), "Laser");
    // The manager entries are removed before the unique_ptrs free the entities at the end of the
    // test.
    for (const auto &e : Scene)
        Entities->Remove(e->GetId());
}

TEST_F(KaCManagerEntityTest, AFailingDrawPopsItsMatrixAndLeavesAsADrawWarning)
{
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    NotedEntity Good("Good", 0);
    NotedEntity Bad("Bad", 5, true, true);
    NotedEntity Later("Later", 10);
    for (KaCEntity *e : {static_cast<KaCEntity *>(&Good), static_cast<KaCEntity *>(&Bad),
                         static_cast<KaCEntity *>(&Later)})
        Entities->Add(e);
    // The depth is read before the pass, so after the throw it can show that the matrix pushed for
    // Bad was popped.
    GLint DepthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &DepthBefore);
    try
    {
        Entities->Draw();
        FAIL() << "the failure was swallowed";
    }
    catch (const KaCExpDraw &Failure)
    {
        EXPECT_EQ(Failure.Text, "");
    }
    GLint Depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &Depth);
    EXPECT_EQ(Depth, DepthBefore);
    // The throw ends the pass at Bad, so Later on layer 10 is never drawn.
    EXPECT_EQ(DrawOrder, (std::vector<std::string>{"Good", "Bad"}));

    // Through the PVS step of the render pass: one warning, and the frame goes on.
    KaCManagerPVS PVS;
    KaCManagerOutput Output;
    // The PVS manager is put in the table only for Render and taken out again before it is
    // destroyed at the end of the test.
    ManagerTable[MANAGER_PVS] = &PVS;
    Output.Render();
    ManagerTable[MANAGER_PVS] = nullptr;
    // In the render pass, the draw exception becomes one warning instead of escaping Render.
    EXPECT_EQ(Output.GetWarningLevel(), 1);
    EXPECT_TRUE(LogHas("ManagerPVS::WARNING Draw process"));
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &Depth);
    EXPECT_EQ(Depth, DepthBefore);
    for (KaCEntity *e : {static_cast<KaCEntity *>(&Good), static_cast<KaCEntity *>(&Bad),
                         static_cast<KaCEntity *>(&Later)})
        Entities->Remove(e->GetId());
}

TEST_F(KaCManagerEntityTest, RemovingWithTheGizmoTakesBothOutAndFreesNeither)
{
    // An unknown id returns false and logs nothing.
    EXPECT_FALSE(Entities->RemoveEntityAndGizmo(4242));
    EXPECT_FALSE(Contains(LogLines(), std::string("REMOVE ENTITY AND GIZMO:")));
    EntFile f;
    f.GizmoType = "BOX";
    f.GizmoKeys = BoxKeys(10);
    WriteEnt("ship.ent", f);
    const Kalvadan::KaId Id = Entities->Load("ship");
    KaCEntity *Ship = Entities->GetObject(Id);
    ASSERT_NE(Ship, nullptr);
    const Kalvadan::KaId Box = Ship->GetGizmoIds().front();
    KaCGizmo *Gizmo = Gizmos->GetObject(Box);
    EXPECT_TRUE(Entities->RemoveEntityAndGizmo(Id));
    EXPECT_TRUE(LogHas("REMOVE ENTITY AND GIZMO:Ship"));
    EXPECT_EQ(Entities->GetObject(Id), nullptr);
    EXPECT_EQ(Gizmos->GetObject(Box), nullptr);
    // Both objects can still be read after removal, which shows that neither was freed. The gizmo
    // also still shares the ship's position.
    EXPECT_EQ(Gizmo->GetPosition(), Ship->GetPosition()) << "both still alive";

    const Kalvadan::KaId Bare = AddEntity("Bare")->GetId();
    // An entity without a gizmo is still removed, and the call returns true.
    EXPECT_TRUE(Entities->RemoveEntityAndGizmo(Bare));
}

TEST_F(KaCManagerEntityTest, TheOrbitingCameraLooksAtTheCurrentEntity)
{
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    KaCEntity *Ship = AddEntity("Ship", KaCVec3D(100, 0, 0));
    Entities->SetCurrentObject(Ship->GetId());
    KaCCameraTarget Camera;
    Camera.SetPosition(KaCVec3D(0, 0, 0));
    Camera.Draw();
    ExpectVec(Camera.Target, KaCVec3D(100, 0, 0), "target");
    // The camera starts at the origin and the ship at (100,0,0). After Draw, the camera targets
    // the ship from 50√2 ≈ 70.71 away.
    EXPECT_NEAR((Camera.GetPositionValue() - Ship->GetPositionValue()).Length(), 50.0f * std::sqrt(2.0f), 1e-3f);
}

namespace
{
// The shipped fountain (its system, emitter, particle template and texture) in the
// particle fixture's tree, whose entity manager is the one under test.
class EntityReloadFountainTest : public ParticleFixture
{
protected:
    void SetUp() override
    {
        ParticleFixture::SetUp();
        // The four shipped files overwrite anything the particle fixture already placed at those
        // paths.
        for (const char *File : {"Particle/fountain.part", "Entity/FountainEmitter.ent", "Entity/particle.ent",
                                 "Texture/spark.tga"})
            std::filesystem::copy_file(std::filesystem::path(KALVADAN_SOURCE_DIR) / "Data/Base" / File,
                                       Folder.GetPath() / "Data/Base" / File,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // The polygons the entity pass sends right after an update of the system. The renderer
    // reads the engine's own clock, so the particles are made to be born ten ticks before
    // it: they shrink away within two seconds.
    size_t DrawnPolygons(KaCParticleEngine &System)
    {
        // Now is set ten ticks before the engine clock, so the particles are born in the past and
        // already visible when the system updates.
        Now = KaCManagerTime::GetTime() - 10;
        System.Draw();
        // Only the polygons sent while the entity pass draws are counted.
        return CaptureSkyPolygons(1000.0f, [&]() { Entities->Draw(); }).size();
    }
};
}

// The particles are copies with no file of their own: the reload passes them over, reads
// the entity loaded after them, and the emitter keeps drawing the fountain although its
// own file names no mesh.
TEST_F(EntityReloadFountainTest, AReloadPassesTheParticlesReadsTheRestAndKeepsTheFountain)
{
    KaCParticleEngine &Fountain = Load("fountain");
    Write("Data/Base/Entity/rock.ent", ParticleEntText("Rock", "<X>4<#X><Y>5<#Y><Z>6<#Z>"));
    KaCEntity *Rock = Entities->GetObject(Entities->Load("rock"));
    ASSERT_NE(Rock, nullptr);
    Rock->SetPosition(KaCVec3D(9, 9, 9));
    ASSERT_GT(DrawnPolygons(Fountain), 0u);

    // The emitter is moved away from its file's position, so the reload can be seen putting it
    // back at the origin.
    Fountain.GetEmitter()->SetPosition(KaCVec3D(3, 3, 3));
    const size_t Mark = Log().size();
    KaCMessage Reload(MANAGER_ENTITY_RELOAD);
    EXPECT_NO_THROW(Entities->InputMessage(&Reload));
    ExpectVec(Rock->GetPositionValue(), KaCVec3D(4, 5, 6), "the entity after the fountain");
    ExpectVec(Fountain.GetEmitter()->GetPositionValue(), KaCVec3D(0, 0, 0), "the emitter has a file and reads it");
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"Manager Entity reloaded"});
    const std::string Lines = Log().substr(Mark);
    // Neither a missing file nor a reload error is logged, so the particle copies were passed over
    // rather than tried.
    EXPECT_EQ(Lines.find("File not found"), std::string::npos) << Lines;
    EXPECT_EQ(Lines.find("KaCManagerEntity::ERROR"), std::string::npos) << Lines;
    // The emitter's mesh is still the fountain's renderer after the reload.
    EXPECT_EQ(Fountain.GetEmitter()->GetMeshId(), Fountain.GetRenderer()->GetId());
    EXPECT_GT(DrawnPolygons(Fountain), 0u) << "the emitter still draws the particles";
}
