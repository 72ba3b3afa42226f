// The entity: its defaults, a ".ent" file of every gizmo type and its mesh names, the
// file name rules, reloads that add a gizmo each time, the copy with its own position
// and its own default-size gizmo, Draw turning the orientation once and drawing without
// a mesh, and the mesh manager's models: their ids, shared by every entity naming them,
// and drawn while the draw-mesh flag is set.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "manager/kacentityscene.h"
#include "object/object3d/gizmo/kacgizmobox.h"
#include "object/object3d/gizmo/kacgizmosphere.h"
#include "object/object3d/kacentity.h"
#include "object/object3d/kacglcontext.h"

namespace
{
class KaCEntityTest : public EntitySceneFixture
{
protected:
    // The entity read from a file written with f; it is the test's to free.
    std::unique_ptr<KaCEntity> Loaded(const EntFile &f, const std::string &FileName = "ship.ent")
    {
        // The file must be written before LoadFile reads it; writing again under the same name is
        // how the reload tests change what Reload reads.
        WriteEnt(FileName, f);
        // Built on the heap and handed back in a unique_ptr, so each entity is freed at the end of
        // the test or loop pass that asked for it, even when an assertion returns early.
        std::unique_ptr<KaCEntity> Entity(new KaCEntity());
        Entity->LoadFile(FileName);
        return Entity;
    }
};

// A grey 100 x 100 frame under an orthographic view of -50..50 on every axis.
void GreyFrame()
{
    // ResetGLState puts the projection back to identity first; glOrtho multiplies onto the current
    // matrix, so without it the view would compose with whatever an earlier test left.
    ResetGLState();
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_PROJECTION);
    // With -50..50 on x and y over a 100-pixel viewport, world (0, 0) lands on window pixel (50,
    // 50), the one CentreIsGrey reads.
    glOrtho(-50.0, 50.0, -50.0, 50.0, -50.0, 50.0);
    glMatrixMode(GL_MODELVIEW);
    // A 0.5 grey is stored as about 127 or 128 in each 8-bit channel.
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool CentreIsGrey()
{
    GLubyte Pixel[4] = {};
    // Reads the single pixel at the centre of the viewport GreyFrame sets.
    glReadPixels(50, 50, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, Pixel);
    // Only red, green and blue are checked; each must lie within 118..138, about ten either side
    // of the 127 or 128 that 0.5 grey gives, so rounding passes and a drawn colour fails.
    for (int i = 0; i < 3; ++i)
        if (Pixel[i] < 118 || Pixel[i] > 138)
            return false;
    return true;
}
}

TEST_F(KaCEntityTest, ANewEntityHasEveryValueSetAndAPositionOfItsOwn)
{
    // Held const, so only the getters run; nothing is loaded or drawn.
    const KaCEntity Entity;
    EXPECT_EQ(Entity.GetName(), "KaCEntity");
    EXPECT_EQ(Entity.GetType(), Kalvadan::KAOBJECT_3D_ENTITY);
    EXPECT_EQ(Entity.GetId(), -1);
    ASSERT_NE(Entity.GetPosition(), nullptr);
    ExpectVec(Entity.GetPositionValue(), KaCVec3D(), "position");
    EXPECT_TRUE(Entity.GetLighted());
    EXPECT_TRUE(Entity.GetDrawAxis());
    EXPECT_EQ(Entity.GetMeshId(), -1);
    EXPECT_TRUE(Entity.GetGizmoIds().empty());
    EXPECT_FALSE(Entity.GetShowGizmo());
    ExpectVec(Entity.GetMaxAcceleration(), KaCVec3D(1, 1, 1), "max acceleration");
    ExpectVec(Entity.GetMaxVelocity(), KaCVec3D(10, 10, 10), "max velocity");
    // Velocity, acceleration and force to apply are checked in one go through their sum.
    ExpectVec(Entity.GetVelocity() + Entity.GetAcceleration() + Entity.GetForceToApply(), KaCVec3D(), "motion");
    EXPECT_EQ(Entity.GetMass(), 1.0f);
    EXPECT_FALSE(Entity.GetApplyGravity() || Entity.GetStatic() || Entity.GetCheckCollision() ||
                 Entity.GetCheckCollisionMainGizmo() || Entity.GetCheckCollisionSubGizmo() ||
                 Entity.GetCheckCollisionMesh());
    EXPECT_EQ(Entity.GetHigestDistance(), 0.0f);
    EXPECT_TRUE(Entity.GetActif());
    EXPECT_EQ(Entity.GetLayer(), 5);
    EXPECT_TRUE(Entity.GetDrawMesh());
}

TEST_F(KaCEntityTest, AFileSetsEveryKeyInItsOrder)
{
    // Only Name, Mass and Position are set; every other value expected below is what EntFile
    // writes when left alone, such as Draw Axis off and a max velocity of 5, 6, 7.
    EntFile f;
    f.Name = "Ship";
    f.Mass = "2.5";
    f.Position = "<X>1<#X><Y>2<#Y><Z>3<#Z>";
    std::unique_ptr<KaCEntity> Entity = Loaded(f);
    EXPECT_EQ(Entity->GetName(), "Ship");
    // The entity directory prefix joined with the name Loaded wrote.
    EXPECT_EQ(Entity->GetFileName(), "../Data/Base/Entity/ship.ent");
    EXPECT_TRUE(Entity->GetLighted());
    EXPECT_FALSE(Entity->GetDrawAxis());
    EXPECT_TRUE(Entity->GetApplyGravity() && Entity->GetStatic() && Entity->GetCheckCollision() &&
                Entity->GetCheckCollisionMainGizmo() && Entity->GetCheckCollisionSubGizmo() &&
                Entity->GetCheckCollisionMesh());
    EXPECT_EQ(Entity->GetMass(), 2.5f);
    ExpectVec(Entity->GetPositionValue(), KaCVec3D(1, 2, 3), "position");
    // The load sets the previous position to the same 1, 2, 3, yet IsMoved still reports true
    // afterwards.
    ExpectVec(Entity->GetPreviousPosition(), KaCVec3D(1, 2, 3), "previous position");
    EXPECT_TRUE(Entity->IsMoved());
    ExpectVec(Entity->GetMaxVelocity(), KaCVec3D(5, 6, 7), "max velocity");
    ExpectVec(Entity->GetMaxAcceleration(), KaCVec3D(2, 3, 4), "max acceleration");
    EXPECT_EQ(Entity->GetHigestDistance(), 12.5f);
}

TEST_F(KaCEntityTest, EachGizmoTypeGivesItsGizmoOrNone)
{
    // One row per Gizmo Type value; below, GizmoKind 1 is checked as a box and 10 as a sphere.
    struct Case
    {
        const char *Type;
        std::string Keys;
        int GizmoKind; // 0: no gizmo
        bool SuccessLine;
    };
    // NONE is the only row that writes no success line; a lowercase or unknown word still loads
    // and logs success, only without a gizmo.
    const Case Cases[] = {
        {"NONE", "", 0, false},
        {"BOX", BoxKeys(40), 1, true},
        {"SPHERE", SphereKeys(7, 8, 9), 10, true},
        // Exact letter case only, and no size key is read after another word.
        {"box", BoxKeys(40), 0, true},
        {"Sphere", SphereKeys(7, 8, 9), 0, true},
        {"CYLINDER", "", 0, true},
    };
    for (const Case &c : Cases)
    {
        EntFile f;
        f.GizmoType = c.Type;
        f.GizmoKeys = c.Keys;
        // Show Gizmo is off so the check below shows the new gizmo is shown anyway.
        f.ShowGizmo = "0";
        // Counted before the load, so the registry's growth is checked as a difference rather than
        // as an absolute count.
        const size_t Before = Gizmos->GetNumberObject();
        const std::vector<std::string> LogBefore = LogLines();
        std::unique_ptr<KaCEntity> Entity = Loaded(f);
        const std::vector<std::string> LogAfter = LogLines();
        // Success means the load added a log line and the last one is the success message; logging
        // nothing new, or something else last, counts as no success.
        const bool Success = LogAfter.size() > LogBefore.size() && LogAfter.back() == "Load Entity Success:ship.ent";
        EXPECT_EQ(Success, c.SuccessLine) << c.Type;
        if (c.GizmoKind == 0)
        {
            EXPECT_TRUE(Entity->GetGizmoIds().empty()) << c.Type;
            EXPECT_EQ(Gizmos->GetNumberObject(), Before) << c.Type;
            continue;
        }
        ASSERT_EQ(Entity->GetGizmoIds().size(), 1u) << c.Type;
        EXPECT_EQ(Gizmos->GetNumberObject(), Before + 1) << c.Type;
        KaCGizmo *Gizmo = Gizmos->GetObject(Entity->GetGizmoIds().front());
        ASSERT_NE(Gizmo, nullptr) << c.Type;
        EXPECT_EQ(Gizmo->GetKind(), c.GizmoKind) << c.Type;
        // Pointers are compared: the gizmo holds the entity's own position vector, so moving the
        // entity moves the gizmo.
        EXPECT_EQ(Gizmo->GetPosition(), Entity->GetPosition()) << c.Type << ": attached, not copied";
        EXPECT_TRUE(Gizmo->GetShow()) << c.Type << ": shown whatever Show Gizmo says";
        const KaCVec4D Color = Gizmo->GetColor();
        // Magenta with full alpha.
        EXPECT_TRUE(Color.x == 1 && Color.y == 0 && Color.z == 1 && Color.w == 1) << c.Type;
        if (c.GizmoKind == 1)
        {
            // The cast rests on the kind check: kind 1 is read as a box, sized 40 on each axis
            // from BoxKeys(40).
            const KaCGizmoBox *Box = static_cast<KaCGizmoBox *>(Gizmo);
            ExpectVec(Box->GetSize(), KaCVec3D(40, 40, 40), "box size");
            // A green of zero on the box's bounding sphere shows the box passes its magenta on to
            // it.
            EXPECT_EQ(Box->BoundingSphere.GetColor().y, 0.0f) << "the box colours its sphere";
        }
        else
        {
            // Kind 10 is read as a sphere; radius, theta and phi are the three numbers
            // SphereKeys(7, 8, 9) wrote, in that order.
            const KaCGizmoSphere *Sphere = static_cast<KaCGizmoSphere *>(Gizmo);
            EXPECT_EQ(Sphere->GetRadius(), 7.0f);
            EXPECT_EQ(Sphere->GetTheta(), 8.0f);
            EXPECT_EQ(Sphere->GetPhi(), 9.0f);
        }
    }
}

TEST_F(KaCEntityTest, ShowGizmoGoesToTheGizmosListedWhenItIsRead)
{
    EntFile f;
    f.GizmoType = "BOX";
    f.GizmoKeys = BoxKeys(10);
    std::unique_ptr<KaCEntity> Entity = Loaded(f);
    // The first box, kept by pointer so its show flag can still be read after the reload replaces
    // the list.
    KaCGizmo *First = Gizmos->GetObject(Entity->GetGizmoIds().front());
    EXPECT_TRUE(First->GetShow());
    // SetShowGizmo reaches the gizmos in the list at the time of the call.
    Entity->SetShowGizmo(false);
    EXPECT_FALSE(First->GetShow());
    EXPECT_FALSE(Entity->GetShowGizmo()) << "the entity's own field is not set here";
    f.ShowGizmo = "1";
    WriteEnt("ship.ent", f);
    // Reload reads Show Gizmo 1 and passes it to First; the box the reload itself adds is a
    // different gizmo.
    Entity->Reload();
    EXPECT_TRUE(Entity->GetShowGizmo());
    EXPECT_TRUE(First->GetShow()) << "the reload passed Show Gizmo on to the box listed then";
}

TEST_F(KaCEntityTest, MeshNamesNoneInAnyCaseMeanNoMesh)
{
    // Four spellings of NONE, each of which must skip the mesh step entirely, log line included.
    for (const char *Name : {"NONE", "none", "None", "nOnE"})
    {
        EntFile f;
        f.Mesh = Name;
        std::unique_ptr<KaCEntity> Entity = Loaded(f);
        EXPECT_EQ(Entity->GetMeshId(), -1) << Name;
        EXPECT_FALSE(Contains(LogLines(), std::string("Entity load mesh:") + Name)) << Name;
    }
}

TEST_F(KaCEntityTest, NamesWithoutADotTakeTheExtension)
{
    EntFile f;
    // All three files exist, so a wrong extension rule fails by reading the wrong file rather than
    // by a missing one.
    WriteEnt("ship.ent", f);
    WriteEnt("ship.dat", f);
    WriteEnt("ship", f);
    struct Case
    {
        const char *Given;
        const char *Read;
    };
    // A name with no dot gets ".ent"; a name with any dot is kept, and the dots in "../" count, so
    // "../Entity/ship" is read as given.
    for (const Case &c : {Case{"ship", "ship.ent"}, Case{"ship.dat", "ship.dat"}, Case{"../Entity/ship", "../Entity/ship"}})
    {
        KaCEntity Entity;
        Entity.LoadFile(c.Given);
        EXPECT_EQ(Entity.GetFileName(), std::string("../Data/Base/Entity/") + c.Read) << c.Given;
    }
    KaCEntity Missing;
    // try and FAIL rather than EXPECT_THROW, so the message text can be compared too.
    try
    {
        Missing.LoadFile("ghost");
        FAIL() << "a missing file loaded";
    }
    catch (const KaCExpFileNotFound &Failure)
    {
        // The reported name already carries ".ent", so the extension is added before the lookup.
        EXPECT_EQ(Failure.Text, "KaCManagerObjectPath::GetObjectFilePath:: File not found :ghost.ent");
    }
}

TEST_F(KaCEntityTest, EveryReloadOfABoxAddsABoxAndNoneEmptiesTheList)
{
    EntFile f;
    f.GizmoType = "BOX";
    f.GizmoKeys = BoxKeys(10);
    WriteEnt("ship.ent", f);
    // Loaded through the entity manager, which keeps the entity; the raw pointer below is never
    // freed here.
    const Kalvadan::KaId Id = Entities->Load("ship");
    KaCEntity *Entity = Entities->GetObject(Id);
    ASSERT_NE(Entity, nullptr);
    const Kalvadan::KaId FirstBox = Entity->GetGizmoIds().front();
    // Each Reload reads the BOX line again and registers a fresh box; the list then holds only the
    // new id while the old box stays registered.
    Entity->Reload();
    ASSERT_EQ(Entity->GetGizmoIds().size(), 1u);
    EXPECT_NE(Entity->GetGizmoIds().front(), FirstBox);
    // One box from the load plus one from the reload gives 2.
    EXPECT_EQ(Gizmos->GetNumberObject(), 2u) << "the first box stays registered";
    EXPECT_EQ(Gizmos->GetObject(FirstBox)->GetPosition(), Entity->GetPosition()) << "and attached";
    EXPECT_TRUE(LogHas("Reload Entity Success:../Data/Base/Entity/ship.ent"));
    f.GizmoType = "NONE";
    WriteEnt("ship.ent", f);
    // NONE empties the list but removes nothing from the registry, so the count stays 2.
    Entity->Reload();
    EXPECT_TRUE(Entity->GetGizmoIds().empty());
    EXPECT_EQ(Gizmos->GetNumberObject(), 2u);
}

TEST_F(KaCEntityTest, AReloadTakesTheFileNameBackFromAUniqueName)
{
    EntFile f;
    WriteEnt("ship.ent", f);
    const Kalvadan::KaId First = Entities->Load("ship");
    // A second load of the same file gets a unique name: the file's "Ship" with 0 appended.
    const Kalvadan::KaId Second = Entities->Load("ship");
    KaCEntity *Copy = Entities->GetObject(Second);
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Entities->GetObject(First)->GetName(), "Ship");
    EXPECT_EQ(Copy->GetName(), "Ship0");
    // Reload reads the name from the file again, so the suffix is dropped.
    Copy->Reload();
    EXPECT_EQ(Copy->GetName(), "Ship");
}

TEST_F(KaCEntityTest, ACopyHasItsOwnPositionAndANewDefaultSizedGizmoOnTheSourcesPosition)
{
    struct Case
    {
        const char *Type;
        std::string Keys;
    };
    // NONE is included so the copy constructor also runs on an empty gizmo list.
    for (const Case &c : {Case{"BOX", BoxKeys(40)}, Case{"SPHERE", SphereKeys(40, 3, 4)}, Case{"NONE", ""}})
    {
        EntFile f;
        f.GizmoType = c.Type;
        f.GizmoKeys = c.Keys;
        f.Position = "<X>5<#X><Y>0<#Y><Z>0<#Z>";
        f.Mass = "3";
        std::unique_ptr<KaCEntity> Source = Loaded(f);
        // 500, -500 is far past the max velocity, to show the copy takes the velocity as is
        // without limiting it.
        Source->SetVelocity(KaCVec3D(500, -500, 0));
        Source->SetActif(false);
        const KaCEntity Copy(*Source);
        ASSERT_NE(Copy.GetPosition(), nullptr) << c.Type;
        // Different pointers: the copy owns a new position vector, which starts at zero rather
        // than at the source's 5, 0, 0.
        EXPECT_NE(Copy.GetPosition(), Source->GetPosition()) << c.Type;
        ExpectVec(Copy.GetPositionValue(), KaCVec3D(), "the copy's own position");
        ExpectVec(Copy.GetVelocity(), KaCVec3D(500, -500, 0), "velocity copied, not limited");
        EXPECT_EQ(Copy.GetMass(), 3.0f);
        EXPECT_FALSE(Copy.GetActif());
        // Name and id are not copied; the copy has those of a new entity.
        EXPECT_EQ(Copy.GetName(), "KaCEntity");
        EXPECT_EQ(Copy.GetId(), -1);
        if (std::string(c.Type) == "NONE")
        {
            EXPECT_TRUE(Copy.GetGizmoIds().empty());
            continue;
        }
        // One new gizmo of the source's kind, built at the default size of 10 whatever size the
        // file gave (40 here) and registered on its own.
        ASSERT_EQ(Copy.GetGizmoIds().size(), 1u) << c.Type;
        const KaCGizmo *Mine = Gizmos->GetObject(Copy.GetGizmoIds().front());
        const KaCGizmo *Theirs = Gizmos->GetObject(Source->GetGizmoIds().front());
        ASSERT_NE(Mine, nullptr);
        EXPECT_NE(Mine, Theirs);
        EXPECT_EQ(Mine->GetKind(), Theirs->GetKind());
        if (Mine->GetKind() == 1)
            ExpectVec(static_cast<const KaCGizmoBox *>(Mine)->GetSize(), KaCVec3D(10, 10, 10), "a 10-unit box");
        else
            EXPECT_EQ(static_cast<const KaCGizmoSphere *>(Mine)->GetRadius(), 10.0f);
        EXPECT_EQ(Mine->GetColor().y, 0.0f) << "the colour comes with the gizmo part";
        // The new gizmo is attached to the source's position vector, not the copy's, so it follows
        // the source.
        EXPECT_EQ(Mine->GetPosition(), Source->GetPosition()) << "attached to the source";
    }
}

TEST_F(KaCEntityTest, DrawTurnsOnceByTheRotationAnglesAndDrawsWithoutAMesh)
{
    // Draw needs a current OpenGL context; the test stops here without one.
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    KaCEntity Entity;
    Entity.SetPosition(KaCVec3D(1, 2, 3));
    // A 90-degree turn about y takes the x axis to -z.
    Entity.SetRotation(KaCVec3D(0, 90, 0));
    Entity.SetDrawAxis(false);
    GLint DepthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &DepthBefore);
    // Draw clears the angles after turning, so the second pass must give the same orientation;
    // turning again by 90 would move the target on to -x.
    for (int Pass = 0; Pass < 2; ++Pass)
    {
        // Draw leaves its transform on the modelview, so each pass starts from identity to read
        // the matrix of one Draw alone.
        glLoadIdentity();
        Entity.Draw();
        ExpectVec(Entity.GetRotation(), KaCVec3D(), "angles cleared");
        ExpectVec(Entity.Target, KaCVec3D(0, 0, -1), "x turned 90 degrees about y");
        ExpectVec(Entity.GetForward(), Entity.Target, "forward is the target");
        ExpectVec(Entity.GetUp(), KaCVec3D(0, 1, 0), "up");
        ExpectVec(Entity.GetStrafe(), KaCVec3D(1, 0, 0), "strafe");
        GLfloat M[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, M);
        // In OpenGL's column-major matrix, elements 12..14 hold the translation.
        ExpectVec(KaCVec3D(M[12], M[13], M[14]), KaCVec3D(1, 2, 3), "translated to the position");
        // Element 2 is the z part of the image of the x axis; -1 there is the 90-degree turn about
        // y.
        EXPECT_NEAR(M[2], -1.0f, 1e-4f) << "the x axis turned to -z";
    }
    GLint Depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &Depth);
    // Draw neither pushes nor pops, which is why the matrix read above still holds its transform.
    EXPECT_EQ(Depth, DepthBefore) << "the caller pushes and pops";
    // Draw leaves lighting off.
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(KaCEntityTest, DrawClearsShowGizmoSoACopyMadeAfterHasItOff)
{
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    EntFile f;
    f.ShowGizmo = "1";
    std::unique_ptr<KaCEntity> Entity = Loaded(f);
    EXPECT_TRUE(Entity->GetShowGizmo());
    // A copy made before any Draw carries Show Gizmo on.
    EXPECT_TRUE(KaCEntity(*Entity).GetShowGizmo());
    glLoadIdentity();
    Entity->Draw();
    EXPECT_FALSE(Entity->GetShowGizmo());
    // After one Draw the flag is off, and a copy taken then has it off too.
    EXPECT_FALSE(KaCEntity(*Entity).GetShowGizmo());
}

TEST_F(KaCEntityTest, TheVectorLinesAreWhiteToTheVelocityAndMagentaToTheTarget)
{
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    KaCEntity Entity;
    // Velocity points straight up with length 3; its line below ends AxisLength (10) away, not 3.
    Entity.SetVelocity(KaCVec3D(0, 3, 0));
    Entity.AxisLength = 10;
    // CaptureLines sets the -50..50 orthographic view, so window coordinates are world coordinates
    // plus 50.
    const std::vector<FeedbackLine> Lines = CaptureLines([&] { Entity.Draw(); });
    // Order: the three axis lines, then the velocity line, then the target line.
    ASSERT_EQ(Lines.size(), 5u) << "three axes, the velocity and the target";
    // 10 units up from the origin: 50 + 10 = 60 in window y.
    EXPECT_NEAR(Lines[3].To[1], 60.0f, 1e-3) << "white, 10 units up";
    // White: red, green and blue add up to 3.
    EXPECT_NEAR(Lines[3].Color[0] + Lines[3].Color[1] + Lines[3].Color[2], 3.0f, 1e-3);
    // The target lies along +x here, so its line ends at window x 60.
    EXPECT_NEAR(Lines[4].To[0], 60.0f, 1e-3) << "magenta along the target";
    // A green of zero marks the magenta line.
    EXPECT_NEAR(Lines[4].Color[1], 0.0f, 1e-3);
}

// The mesh manager finds an ASE group again by its name; 3DS and MD2 groups keep the
// default group name, so every read of their file, a reload included, builds a new one.
TEST_F(KaCEntityTest, AModelNameGivesTheMeshManagersIdAndACopySharesIt)
{
    EntFile f;
    f.Mesh = "crate.3ds";
    // Before StartMeshes there is no mesh manager: the id stays -1, yet the mesh line is still
    // logged.
    EXPECT_EQ(Loaded(f)->GetMeshId(), -1) << "no mesh manager, no mesh";
    EXPECT_TRUE(LogHas("Entity load mesh:crate.3ds"));

    StartMeshes();
    struct Case
    {
        const char *Name;
        bool Loads;
        bool FoundAgain;
    };
    // FoundAgain is set only for the ASE model; ghost.3ds names a missing file and crate.xyz an
    // unknown extension, both leaving -1.
    const Case Cases[] = {{"crate.3ds", true, false}, {"pyramid.md2", true, false}, {"prism.ase", true, true},
                          {"ghost.3ds", false, false}, {"crate.xyz", false, false}};
    for (const Case &c : Cases)
    {
        f.Mesh = c.Name;
        const std::unique_ptr<KaCEntity> Entity = Loaded(f);
        EXPECT_TRUE(LogHas(std::string("Entity load mesh:") + c.Name)) << c.Name;
        if (!c.Loads)
        {
            EXPECT_EQ(Entity->GetMeshId(), -1) << c.Name;
            continue;
        }
        const Kalvadan::KaId Mesh = Entity->GetMeshId();
        // Log() is appended so a failure prints the log.
        ASSERT_NE(Meshes->GetObject(Mesh), nullptr) << c.Name << Log();
        // The copy takes the same mesh id; no mesh is loaded for it.
        EXPECT_EQ(KaCEntity(*Entity).GetMeshId(), Mesh) << c.Name << ": the copy shares it";
        // Counted after the first load, before a second entity and a reload each read the model
        // again.
        const size_t Count = Meshes->GetNumberObject();
        const Kalvadan::KaId Other = Loaded(f, "other.ent")->GetMeshId();
        Entity->Reload();
        const Kalvadan::KaId Reloaded = Entity->GetMeshId();
        EXPECT_NE(Meshes->GetObject(Other), nullptr) << c.Name;
        EXPECT_NE(Meshes->GetObject(Reloaded), nullptr) << c.Name;
        // For ASE both the other entity and the reload get the first id back; for 3DS and MD2 each
        // read makes a new group, so neither matches.
        EXPECT_EQ(Other == Mesh && Reloaded == Mesh, c.FoundAgain) << c.Name;
        // 3DS and MD2 add one mesh for other.ent and one for the reload, Count + 2; ASE adds none.
        EXPECT_EQ(Meshes->GetNumberObject(), Count + (c.FoundAgain ? 0 : 2)) << c.Name;
    }
}

// The game's entity files, as scripts/make_shooter.py writes them.
TEST_F(KaCEntityTest, TheShippedEntitiesLoadWithTheirModelsAndGizmos)
{
    StartMeshes();
    // Points entity lookup at the source tree's data directory with the "ent" extension, so the
    // files below are found there.
    Paths->AddObjectPath(Kalvadan::KAOBJECT_3D_ENTITY, std::string(KALVADAN_SOURCE_DIR) + "/Data/Base/Entity/", "ent");
    // "EShip.Ent" has a dot, so its capitalised extension is used as given.
    for (const char *File : {"EExplosion.ent", "EMeteor.ent", "EShip.Ent", "ETORPILLE.ent", "Eearth.ent"})
    {
        KaCEntity *Entity = Entities->GetObject(Entities->Load(File));
        ASSERT_NE(Entity, nullptr) << File << Log();
        EXPECT_NE(Meshes->GetObject(Entity->GetMeshId()), nullptr) << File << Log();
        // Each of these files is expected to give exactly one gizmo.
        EXPECT_EQ(Entity->GetGizmoIds().size(), 1u) << File;
    }
}

TEST_F(KaCEntityTest, DrawDrawsTheMeshOnlyWhileTheDrawMeshFlagIsSet)
{
    StartMeshes();
    EntFile f;
    f.Mesh = "crate.3ds";
    const std::unique_ptr<KaCEntity> Entity = Loaded(f);
    // Without a mesh id there is nothing to draw, so the test stops here and prints the log.
    ASSERT_NE(Entity->GetMeshId(), -1) << Log();
    GreyFrame();
    // With the flag off, Draw still runs but the centre must stay grey.
    Entity->SetDrawMesh(false);
    Entity->Draw();
    EXPECT_TRUE(CentreIsGrey());
    Entity->SetDrawMesh(true);
    // The first Draw left its translation on the modelview; reloading identity keeps the crate
    // over the centre for the second.
    glLoadIdentity();
    Entity->Draw();
    EXPECT_FALSE(CentreIsGrey()) << "the crate covers the centre";
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
