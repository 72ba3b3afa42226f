// The mesh manager against Mesa under Xvfb: one table of loads (reuse by name, the tags
// and their log lines, letter case, unknown, missing and unreadable files), the model
// groups with their materials, the probed extensions and the meshes they go to, the
// tangent-space switch, the messages, and the meshes, model parts and arrays it frees when
// it is destroyed (the leak check of the sanitized build).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/managerobject/kacmanagermesh.h"
#include "object/object3d/mesh/kacmeshdata.h"
#include "object/object3d/mesh/kacmeshfixture.h"
#include "object/object3d/mesh/kacmeshgroup.h"
#include "object/object3d/mesh/kacmeshparticleengine.h"
#include "support/loglines.h"
#include "support/modelfile.h"

using namespace kafixture;

namespace
{
Mesh3DS Triangle(const std::string &Name, const std::string &Material, float Offset)
{
    Mesh3DS Mesh;
    Mesh.Name = Name;
    Mesh.Vertices = {{Offset, 0, 0}, {Offset + 1, 0, 0}, {Offset, 1, 0}};
    Mesh.TexCoords = {{0, 0}, {1, 0}, {0, 1}};
    Mesh.Faces = {{0, 1, 2}};
    Mesh.MaterialGroups = {Material};
    return Mesh;
}

ModelMD2 TriangleMD2()
{
    ModelMD2 Model;
    Model.TexCoords = {{0, 0}, {256, 0}, {0, 256}};
    Model.Triangles = {{0, 1, 2, 0, 1, 2}};
    for (int Frame = 0; Frame < 6; ++Frame)
    {
        FrameMD2 Record;
        Record.Vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
        Model.Frames.push_back(Record);
    }
    return Model;
}

std::string TriangleASE()
{
    ObjectASE Object;
    Object.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Object.TexVertices = {{0, 0}, {1, 0}, {0, 1}};
    Object.Faces = {{0, 1, 2}};
    Object.TexFaces = {{0, 1, 2}};
    return MakeASE({{"Mwall"}}, {Object});
}

std::vector<std::pair<std::string, std::string>> Billboard(const std::string &Name)
{
    return {{"Object name", Name}, {"Object type", "339"}, {"Material", "Mstone"}, {"Number Frame X", "4"},
            {"Number Frame Y", "2"}, {"Size", "3"}, {"Change time", "5"}};
}
}

class KaCManagerMeshTest : public MeshFixture
{
protected:
    void SetUp() override
    {
        MeshFixture::SetUp();
        Write("Data/Base/Mesh/3ds/ship.3ds", Make3DS({Triangle("Hull", "Mstone", 0), Triangle("Wing", "Mwall", 2)}));
        Write("Data/Base/Mesh/3ds/SHIP.3DS", Make3DS({Triangle("Hull", "Mwall", 0)}));
        Write("Data/Base/Mesh/3ds/3ds.3ds", Make3DS({Triangle("Hull", "Mstone", 0)}));
        Write("Data/Base/Mesh/md2/ship.md2", MakeMD2(TriangleMD2()));
        Write("Data/Base/Mesh/md2/rock.md2", MakeMD2(TriangleMD2()));
        Write("Data/Base/Mesh/ase/ship.ase", TriangleASE());
        WriteTagged("Effect/fire.bbf", Billboard("fire"));
        WriteTagged("Effect/smoke.bbf", Billboard("other"));
        WriteTagged("Effect/ring.sucy", {{"Object name", "ring"}, {"Object type", "336"}});
        WriteTagged("Effect/pool.wadi", {{"Object name", "pool"}, {"Object type", "337"}});
        WriteTagged("Effect/wide.sucy", {{"Object name", "wide"}, {"Object type", "336"}, {"NumberFace", "361"}});
        Write("Data/Base/Mesh/Effect/torn.bbf", "<Object name>torn\n");
        Meshes.reset(new KaCManagerMesh());
        ManagerTable[MANAGER_MESH] = Meshes.get();
        Meshes->Init();
        ConsoleLines();
    }

    void TearDown() override
    {
        ManagerTable[MANAGER_MESH] = nullptr;
        Meshes.reset();
        MeshFixture::TearDown();
    }

    void Send(int Id, const std::vector<std::string> &Parameters = {})
    {
        KaCMessage Message(Id);
        for (const std::string &Parameter : Parameters)
            Message.AddParameter(Parameter);
        Meshes->InputMessage(&Message);
    }

    std::unique_ptr<KaCManagerMesh> Meshes;
};

// Each row loads a name after the rows before it, in one manager.
TEST_F(KaCManagerMeshTest, LoadsByTagAndReusesByName)
{
    enum Answer
    {
        NEW,        // a new id
        SAME,       // the id of the row named in Same
        NONE        // -1
    };
    struct Case
    {
        const char *Name;
        Answer Expected;
        int Same;
        Kalvadan::KaObject Kind;
        const char *Line;
    };
    const Kalvadan::KaObject Group = Kalvadan::KAOBJECT_3D_MESH_GROUP;
    const Case Cases[] = {
        /* 0 */ {"ship.3ds", NEW, 0, Group, nullptr},
        // A 3DS group keeps the default name: every load builds a new one.
        /* 1 */ {"ship.3ds", NEW, 0, Group, nullptr},
        /* 2 */ {"ship.ase", NEW, 0, Group, "ase FILE:ship.ase"},
        /* 3 */ {"ship.ase", SAME, 2, Group, nullptr},
        // The reuse test compares names without extensions before the tag is looked at.
        /* 4 */ {"ship.md2", SAME, 2, Group, nullptr},
        /* 5 */ {"rock.md2", NEW, 0, Group, "md2 FILE:rock.md2"},
        /* 6 */ {"SHIP.3DS", NEW, 0, Group, nullptr},
        /* 7 */ {"3ds", NEW, 0, Group, nullptr},
        // The bare name is found again before its tag is looked at.
        /* 8 */ {"ship", SAME, 2, Group, nullptr},
        /* 9 */ {".3ds", NONE, 0, Group, "KaCManagerMesh::UNKNOW FILE TYPE:->BADEXTENSION"},
        /* 10 */ {"x.mdat", NEW, 0, Kalvadan::KAOBJECT_3D_MESH_DATA, nullptr},
        /* 11 */ {"x.mgrp", NEW, 0, Group, nullptr},
        // The placeholder tags build the other placeholder, as the engine's files expect.
        /* 12 */ {"x.mlod", NEW, 0, Kalvadan::KAOBJECT_3D_MESH_ANIMATION, nullptr},
        /* 13 */ {"x.mani", NEW, 0, Kalvadan::KAOBJECT_3D_MESH_LOD, nullptr},
        /* 14 */ {"fire.bbf", NEW, 0, KaCMeshBillboardFace::BillboardKind, "BBF FILE:fire.bbf"},
        // A billboard named after its file is found again; another name never is.
        /* 15 */ {"fire", SAME, 14, KaCMeshBillboardFace::BillboardKind, nullptr},
        /* 16 */ {"smoke.bbf", NEW, 0, KaCMeshBillboardFace::BillboardKind, "BBF FILE:smoke.bbf"},
        /* 17 */ {"smoke.bbf", NEW, 0, KaCMeshBillboardFace::BillboardKind, "BBF FILE:smoke.bbf"},
        /* 18 */ {"ring.sucy", NEW, 0, Kalvadan::KAOBJECT_3D_MESH_SUMMON_CYLENDER_EFFECT, "SUCY FILE:ring.sucy"},
        /* 19 */ {"pool.wadi", NEW, 0, Kalvadan::KAOBJECT_3D_MESH_WATER_DISQUE_EFFECT, "WADI FILE:pool.wadi"},
        /* 20 */ {"lost.sucy", NONE, 0, Group,
                  "KaCManagerMesh::KaCExpFileNotFound->KaCManagerObjectPath::GetObjectFilePath:: File not found "
                  ":Effect/lost.sucy"},
        /* 21 */ {"boat", NONE, 0, Group, "KaCManagerMesh::UNKNOW FILE TYPE:->boat"},
        /* 22 */ {"wide.sucy", NONE, 0, Group, "KaCMeshSummonCylenderEffect::LoadFile more than 360 faces: ../Data/Base/Mesh/Effect/wide.sucy"},
        /* 23 */ {"x.mpre", NEW, 0, Kalvadan::KAOBJECT_3D_MESH_PARTICLE_ENGINE, nullptr},
        // Any other engine failure of the reader, here a line without its closing tag.
        /* 24 */ {"torn.bbf", NONE, 0, Group,
                  "KaCManagerMesh::KaCException->Unreadable line 1 of file :../Data/Base/Mesh/Effect/torn.bbf "
                  "Key:Object name"},
    };
    std::vector<Kalvadan::KaId> Ids;
    for (size_t Row = 0; Row < sizeof Cases / sizeof Cases[0]; ++Row)
    {
        const Case &c = Cases[Row];
        SCOPED_TRACE(std::string("row ") + std::to_string(Row) + " " + c.Name);
        const size_t Registered = Meshes->GetNumberObject();
        const Kalvadan::KaId Id = Meshes->Load(c.Name);
        Ids.push_back(Id);
        switch (c.Expected)
        {
        case NEW:
            ASSERT_NE(Id, -1);
            EXPECT_EQ(Meshes->GetNumberObject(), Registered + 1);
            for (size_t Before = 0; Before < Row; ++Before)
                EXPECT_NE(Ids[Before], Id);
            EXPECT_EQ(Meshes->GetObject(Id)->GetType(), c.Kind);
            break;
        case SAME:
            EXPECT_EQ(Id, Ids[c.Same]);
            EXPECT_EQ(Meshes->GetNumberObject(), Registered);
            break;
        case NONE:
            EXPECT_EQ(Id, -1);
            EXPECT_EQ(Meshes->GetNumberObject(), Registered);
            break;
        }
        if (c.Line != nullptr)
        {
            EXPECT_TRUE(LogHas(c.Line)) << c.Line;
        }
    }
    // The upper-case name read the upper-case file: one mesh with the other material.
    const KaCMeshGroup *const Upper = static_cast<KaCMeshGroup *>(Meshes->GetObject(Ids[6]));
    ASSERT_FALSE(Upper->GetChildren().empty());
    EXPECT_EQ(static_cast<KaCMeshData *>(Upper->GetChildren()[0])->MaterialName, "Mwall");
    // The ASE group takes the file's name; the others keep the default one.
    EXPECT_EQ(Meshes->GetObject(Ids[2])->GetName(), "ship");
    EXPECT_EQ(Meshes->GetObject(Ids[0])->GetName().substr(0, 12), "KaCMeshGroup");
    // The first model loaded carried the extension entry points the probe found.
    const std::string Extensions = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    EXPECT_EQ(Meshes->GetObject(Ids[0])->GetVertexBufferObject(),
              Extensions.find("GL_ARB_vertex_buffer_object") != std::string::npos);
}

// One mesh data a model object, in the record's order, each with its own material (an
// MD2's is "M" + the name), loaded when the model is.
TEST_F(KaCManagerMeshTest, AModelBecomesAGroupOfMeshDataWithTheirMaterials)
{
    const KaCMeshGroup *const Ship = static_cast<KaCMeshGroup *>(Meshes->GetObject(Meshes->Load("ship.3ds")));
    ASSERT_NE(Ship, nullptr);
    std::vector<std::string> Names;
    for (const KaCMesh *Child : Ship->GetChildren())
    {
        const KaCMeshData *const Data = static_cast<const KaCMeshData *>(Child);
        if (Data->FaceCount == 0)
            continue;
        Names.push_back(Data->MaterialName);
        EXPECT_EQ(Data->MaterialId, Materials->GetObjectId(Data->MaterialName));
        EXPECT_NE(Data->MaterialId, -1);
    }
    EXPECT_EQ(Names, (std::vector<std::string>{"Mstone", "Mwall"}));

    const KaCMeshGroup *const Rock = static_cast<KaCMeshGroup *>(Meshes->GetObject(Meshes->Load("rock.md2")));
    ASSERT_EQ(Rock->GetChildren().size(), 1u);
    const KaCMeshData *const Part = static_cast<const KaCMeshData *>(Rock->GetChildren()[0]);
    EXPECT_EQ(Part->MaterialName, "Mrock");
    EXPECT_EQ(Part->FaceCount, 1u);
    // No such material file: the mesh keeps -1 and draws with the error material.
    EXPECT_EQ(Part->MaterialId, -1);
}

TEST_F(KaCManagerMeshTest, StartsAndShutsDownWithItsLines)
{
    KaCManagerMesh Fresh;
    Fresh.Init();
    EXPECT_EQ(Fresh.GetPriority(), 2);
    EXPECT_TRUE(Fresh.HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Fresh.HasGroup(GROUP_MANAGER_MESH));
    const std::vector<std::string> Console = ConsoleLines();
    EXPECT_EQ(Console.back(), "KaCManagerMesh::INIT SUCESS");
    const std::string Extensions = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    if (Extensions.find("GL_ARB_vertex_buffer_object") != std::string::npos)
    {
        EXPECT_TRUE(Contains(Console, "KaCManagerMesh::GL_ARB_vertex_buffer_object enable."));
        EXPECT_TRUE(LogHas("KaCManagerMesh::GL_ARB_vertex_buffer_object enable."));
    }
    KaCMessage Quit(KERNEL_QUIT);
    Fresh.InputMessage(&Quit);
    EXPECT_EQ(LogLines().back(), "KaCManagerMesh::ShutDown");
    EXPECT_THROW({
        KaCManagerMesh *First = KaCManagerMesh::CreateSingleton();
        std::unique_ptr<KaCManagerMesh> Owned(First);
        KaCManagerMesh::CreateSingleton();
    }, KaCExpSingletonCreation);
}

// What the start-up probe finds goes, with its line on the console and in the log, to
// every mesh the manager builds; a mesh added from outside (a particle renderer) gets none.
TEST_F(KaCManagerMeshTest, TheProbedExtensionsGoToEveryMeshItBuilds)
{
    const std::string Extensions = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(Extensions.find("GL_EXT_compiled_vertex_array"), std::string::npos) << "Mesa offers it";
    KaCManagerMesh Fresh;
    Fresh.Init();
    const std::vector<std::string> Console = ConsoleLines();
    const std::vector<KaCMesh *> Built = {Fresh.GetObject(Fresh.Load("x.mdat")),
                                          Fresh.GetObject(Fresh.Load("ship.3ds")),
                                          Fresh.GetObject(Fresh.Load("fire.bbf"))};
    KaCMeshParticleEngine Renderer;
    const Kalvadan::KaId Added = Fresh.Add(&Renderer);
    ASSERT_NE(Added, -1);
    const struct Case
    {
        const char *Extension;
        const char *Line;
        bool (KaCMesh::*Handed)() const;
    } Cases[] = {
        {"GL_EXT_compiled_vertex_array", "KaCManagerMesh::GL_EXT_compiled_vertex_array enable.",
         &KaCMesh::GetCompiledVertexArray},
        {"GL_ARB_vertex_buffer_object", "KaCManagerMesh::GL_ARB_vertex_buffer_object enable.",
         &KaCMesh::GetVertexBufferObject},
    };
    for (const Case &c : Cases)
    {
        SCOPED_TRACE(c.Extension);
        const bool Offered = Extensions.find(c.Extension) != std::string::npos;
        EXPECT_EQ(Contains(Console, c.Line), Offered);
        EXPECT_EQ(LogHas(c.Line), Offered);
        for (const KaCMesh *Mesh : Built)
        {
            ASSERT_NE(Mesh, nullptr);
            EXPECT_EQ((Mesh->*c.Handed)(), Offered) << Mesh->GetName();
        }
        EXPECT_FALSE((Renderer.*c.Handed)());
    }
    Fresh.Remove(Added);
}

TEST_F(KaCManagerMeshTest, ListsResetsNothingAndLoadsByMessage)
{
    Send(MANAGER_MESH_LIST);
    EXPECT_TRUE(ConsoleLines().empty());
    Send(MANAGER_MESH_LOAD, {"ship.ase"});
    const Kalvadan::KaId Ship = Meshes->GetObjectId("ship");
    ASSERT_NE(Ship, -1);
    Send(KERNEL_RESET);
    Send(MANAGER_MESH_RESET);
    EXPECT_EQ(Meshes->GetNumberObject(), 1u);
    Send(MANAGER_MESH_LIST);
    EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"Mesh name:ship Object ID:" + std::to_string(Ship)}));
}

// F4 is bound to the switch: the first turns the view on, the second off again, one log
// line a child of every group; a mesh registered later starts with its own flag off.
TEST_F(KaCManagerMeshTest, TheTangentSpaceSwitchReachesEveryMesh)
{
    const Kalvadan::KaId Ship = Meshes->Load("ship.3ds");
    const size_t Children = static_cast<KaCMeshGroup *>(Meshes->GetObject(Ship))->GetChildren().size();
    const size_t Before = LogLines().size();
    Send(MANAGER_MESH_SWITCH_TBN_FACE_VIEW);
    EXPECT_TRUE(Meshes->GetShowTBN());
    EXPECT_TRUE(Meshes->GetObject(Ship)->GetShowTBN());
    std::vector<std::string> Lines = LogLines();
    EXPECT_EQ(Lines.size(), Before + Children);
    EXPECT_EQ(Lines.back(), "tbnnnnnnnnnnnnnnn     KaCMeshGroup  Enable");
    const Kalvadan::KaId Later = Meshes->Load("rock.md2");
    EXPECT_FALSE(Meshes->GetObject(Later)->GetShowTBN());
    Send(MANAGER_MESH_SWITCH_TBN_FACE_VIEW);
    EXPECT_FALSE(Meshes->GetShowTBN());
    EXPECT_FALSE(Meshes->GetObject(Ship)->GetShowTBN());
    EXPECT_EQ(LogLines().back(), "tbnnnnnnnnnnnnnnn     KaCMeshGroup  Disable");
}

// Billboards and effects read their files again; an id without a mesh draws nothing.
TEST_F(KaCManagerMeshTest, ReloadRereadsEffectFilesAndDrawObjectSkipsUnknownIds)
{
    const Kalvadan::KaId Fire = Meshes->Load("fire.bbf");
    std::vector<std::pair<std::string, std::string>> Changed = Billboard("fire");
    Changed[5].second = "9";
    WriteTagged("Effect/fire.bbf", Changed);
    Send(KERNEL_RELOAD);
    EXPECT_EQ(static_cast<KaCMeshBillboardFace *>(Meshes->GetObject(Fire))->GetSize(), 9.0f);
    Meshes->DrawObject(Fire + 1000);
    Meshes->DrawObject(std::string());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
