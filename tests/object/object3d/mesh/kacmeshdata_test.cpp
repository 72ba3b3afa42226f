// The mesh base and the mesh data against Mesa under Xvfb: the base's test geometry, the
// hand-over of the arrays to the material on every draw (the bump path reads no array
// of another mesh), the material held by id, the tangent-space view, the face gizmos,
// and the GL state every draw leaves behind, also when the material fails.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/kacshareddata.h"
#include "object/object3d/gizmo/kacgizmoface3.h"
#include "object/object3d/kacglcontext.h"
#include "object/object3d/mesh/kacmeshdata.h"
#include "object/object3d/mesh/kacmeshfixture.h"

namespace
{
// Arrays of a few triangles in the z = 0 plane, owned by the test.
struct TriangleArrays
{
    std::vector<float> Vertices, Normals, Tangents, Binormals, TexCoords;

    explicit TriangleArrays(int Faces)
    {
        for (int f = 0; f < Faces; ++f)
        {
            const float x = 3.0f * f;
            const float Corners[3][2] = {{x, 0.0f}, {x + 2.0f, 0.0f}, {x, 2.0f}};
            for (const auto &c : Corners)
            {
                Vertices.insert(Vertices.end(), {c[0], c[1], 0.0f});
                Normals.insert(Normals.end(), {0.0f, 0.0f, 1.0f});
                Tangents.insert(Tangents.end(), {0.0f, 1.0f, 0.0f});
                Binormals.insert(Binormals.end(), {1.0f, 0.0f, 0.0f});
                TexCoords.insert(TexCoords.end(), {c[0] / 2.0f, c[1] / 2.0f});
            }
        }
    }

    void Fill(KaCMeshData &Mesh, bool Full = true)
    {
        Mesh.Vertices = Vertices.data();
        Mesh.TexCoords = TexCoords.data();
        if (Full)
        {
            Mesh.Normals = Normals.data();
            Mesh.Tangents = Tangents.data();
            Mesh.Binormals = Binormals.data();
        }
        Mesh.FaceCount = static_cast<uint32_t>(Vertices.size() / 9);
    }
};

// A material whose apply fails, as one whose program or texture cannot be had.
class KaCFailingMaterial : public KaCMaterial
{
public:
    KaCFailingMaterial() { SetName("failing"); }
    void SetCurrent(void) override { throw std::runtime_error("apply failed"); }
};
}

class KaCMeshDataTest : public MeshFixture
{
protected:
    void SetUp() override
    {
        MeshFixture::SetUp();
        SharedData->FacesDrawn = 0;
        ResetGLState();
    }

    void Apply(KaCMeshData &Mesh, const std::string &Material)
    {
        Mesh.MaterialName = Material;
        Mesh.MaterialId = Materials->Load(Material);
    }
};

TEST_F(KaCMeshDataTest, TheBaseAndTheMeshDataStartEmpty)
{
    KaCMesh Base;
    EXPECT_EQ(Base.GetName(), "KaCMesh");
    EXPECT_EQ(Base.GetType(), Kalvadan::KAOBJECT_3D_MESH);
    EXPECT_EQ(Base.GetFaceGizmoList(), nullptr);
    EXPECT_FALSE(Base.GetCompiledVertexArray());
    EXPECT_FALSE(Base.GetVertexBufferObject());
    for (const char *File : {"", "missing.msh", "../Config/Render.cfg"})
        EXPECT_EQ(KaCMesh::GetMeshHeader(File).Value, 1) << File;
    KaCMeshData Named("x.mdat");
    EXPECT_EQ(Named.GetName(), "KaCMeshData");
    EXPECT_EQ(Named.GetType(), Kalvadan::KAOBJECT_3D_MESH_DATA);
    EXPECT_EQ(Named.Vertices, nullptr);
    EXPECT_EQ(Named.FaceCount, 0u);
    EXPECT_EQ(Named.MaterialName, "MATERIAL_DEFAULT");
    EXPECT_EQ(Named.MaterialId, -1);
}

// The cube and the wide quad at y = 10, with the material "MATERIAL_TEST"; lighting off.
TEST_F(KaCMeshDataTest, TheBaseDrawsItsTestGeometryWithTheTestMaterial)
{
    KaCMesh Base;
    glEnable(GL_LIGHTING);
    // Turned so that the plane y = 10 faces the view: its height becomes the depth.
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    const std::vector<SkyPolygon> Polygons = CaptureSkyPolygons(20.0f, [&]() { Base.Draw(); });
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(Materials->GetCurrentObject()->GetName(), "MATERIAL_TEST");
    float Top = -100.0f, Wide = 0.0f;
    size_t Corners = 0;
    for (const SkyPolygon &Polygon : Polygons)
        for (const SkyCorner &Corner : Polygon)
        {
            ++Corners;
            Top = std::max(Top, Corner.World.z);
            Wide = std::max(Wide, std::abs(Corner.World.x));
        }
    // The material culls back faces: only the faces turned to the view come back.
    EXPECT_GE(Corners, 4u);
    EXPECT_NEAR(Top, 10.0f, 0.05f);
    EXPECT_NEAR(Wide, 10.0f, 0.05f);
}

TEST_F(KaCMeshDataTest, AMeshWithoutArraysDrawsNothingWithItsMaterial)
{
    for (uint32_t Faces : {0u, 3u})
    {
        KaCMeshData Empty("x.mdat");
        // A face count without positions is no geometry either.
        Empty.FaceCount = Faces;
        const std::vector<SkyPolygon> Polygons = CaptureSkyPolygons(10.0f, [&]() { Empty.Draw(); });
        EXPECT_TRUE(Polygons.empty()) << Faces;
        EXPECT_EQ(Materials->GetCurrentObject()->GetName(), "MATERIAL_DEFAULT") << Faces;
        EXPECT_EQ(SharedData->FacesDrawn, 0) << Faces;
    }
}

TEST_F(KaCMeshDataTest, DrawsItsTrianglesOnceADrawAndCountsThem)
{
    TriangleArrays Arrays(2);
    KaCMeshData Mesh;
    Arrays.Fill(Mesh);
    Apply(Mesh, "Mstone");
    glEnable(GL_LIGHTING);
    const std::vector<SkyPolygon> First = CaptureSkyPolygons(10.0f, [&]() { Mesh.Draw(); });
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    const std::vector<SkyPolygon> KeyFrame = CaptureSkyPolygons(10.0f, [&]() { Mesh.Draw(5); });
    ASSERT_EQ(First.size(), 2u);
    ASSERT_EQ(KeyFrame.size(), 2u);
    for (size_t p = 0; p < First.size(); ++p)
        for (size_t c = 0; c < 3; ++c)
        {
            EXPECT_NEAR(First[p][c].World.x, KeyFrame[p][c].World.x, 1e-3f);
            EXPECT_NEAR(First[p][c].World.y, KeyFrame[p][c].World.y, 1e-3f);
        }
    EXPECT_NEAR(First[1][1].World.x, 5.0f, 0.02f);
    EXPECT_NEAR(First[1][1].S, 2.5f, 1e-3f);
    EXPECT_EQ(SharedData->FacesDrawn, 4);
}

// Units 1 and 2 of the material both get the coordinates of unit 0, and the mesh keeps
// them for unit 1 from then on.
TEST_F(KaCMeshDataTest, AnEmptyUnitArrayTakesTheFirstUnitsCoordinates)
{
    TriangleArrays Arrays(1);
    KaCMeshData Mesh;
    Arrays.Fill(Mesh);
    WriteMaterial("two.KaMa", "two", {{"Texture Unit1", "stone"}, {"Texture Unit2", "wall"}});
    Apply(Mesh, "two");
    Mesh.Draw();
    EXPECT_EQ(Mesh.TexCoords1, Mesh.TexCoords);
    EXPECT_EQ(Mesh.TexCoords2, nullptr);
    EXPECT_EQ(ReadUnit(0).CoordPointer, static_cast<void *>(Arrays.TexCoords.data()));
    EXPECT_EQ(ReadUnit(1).CoordPointer, static_cast<void *>(Arrays.TexCoords.data()));
}

// The bump path of a material reads the normals, tangents and binormals handed over with
// the count handed over: a mesh without them must not leave the previous mesh's there.
TEST_F(KaCMeshDataTest, AMeshWithoutTangentSpaceLeavesNoneOfAnotherMeshInTheMaterial)
{
    WriteMaterial("bump.KaMa", "bump", {{"Texture Unit1", "NORMALIZECUBEMAP"}, {"Texture Unit2", "normal"}});
    TriangleArrays Small(1), Large(4);
    KaCMeshData WithBasis, WithoutBasis;
    Small.Fill(WithBasis);
    Large.Fill(WithoutBasis, false);
    Apply(WithBasis, "bump");
    Apply(WithoutBasis, "bump");
    WithBasis.Draw();
    const KaCMaterial *const Bump = Materials->GetObject(WithBasis.MaterialId);
    ASSERT_NE(Bump, nullptr);
    EXPECT_EQ(Bump->GetCubeCoord().size(), 9u);
    WithoutBasis.Draw();
    EXPECT_EQ(Bump->GetCubeCoord().size(), 9u);
    WithBasis.Draw();
    EXPECT_EQ(Bump->GetCubeCoord().size(), 9u);
}

// The id got when the mesh was filled is applied whatever the name says; without one the
// name is looked up, and a name that names nothing applies the error material without
// a file read at every frame.
TEST_F(KaCMeshDataTest, TheMaterialIsAppliedByItsIdAndByNameOnlyWithoutOne)
{
    TriangleArrays Arrays(1);
    KaCMeshData Mesh;
    Arrays.Fill(Mesh);
    Materials->Load("Mwall");
    Mesh.MaterialName = "Mwall";
    Mesh.MaterialId = Materials->Load("Mstone");
    Mesh.Draw();
    EXPECT_EQ(Materials->GetCurrentObject()->GetName(), "Mstone");
    Mesh.MaterialId = -1;
    Mesh.Draw();
    EXPECT_EQ(Materials->GetCurrentObject()->GetName(), "Mwall");
    Mesh.MaterialName = "nosuchmaterial";
    const size_t Before = LogLines().size();
    for (int Frame = 0; Frame < 5; ++Frame)
    {
        Mesh.Draw();
        EXPECT_EQ(Materials->GetCurrentObject()->GetName(), "MATERIAL_ERROR");
    }
    EXPECT_EQ(LogLines().size(), Before);
}

// Two triangles: two white outlines of three segments and, from every corner, its
// normal in blue, binormal in green and tangent in red, each as long as the vector.
TEST_F(KaCMeshDataTest, TheTangentSpaceViewDrawsOutlinesAndOneLineAVectorACorner)
{
    TriangleArrays Arrays(2);
    KaCMeshData Mesh;
    Arrays.Fill(Mesh);
    Apply(Mesh, "Mstone");
    Mesh.SetShowTBN(true);
    const std::vector<FeedbackLine> Lines = CaptureLines([&]() { Mesh.Draw(); });
    struct Colour
    {
        float R, G, B;
        int Count;
        float Dx, Dy, Dz;
    };
    const Colour Expected[] = {{1, 1, 1, 6, 0, 0, 0}, {0, 0, 1, 6, 0, 0, 1}, {0, 1, 0, 6, 1, 0, 0}, {1, 0, 0, 6, 0, 1, 0}};
    for (const Colour &c : Expected)
    {
        int Count = 0;
        for (const FeedbackLine &Line : Lines)
        {
            if (Line.Color[0] != c.R || Line.Color[1] != c.G || Line.Color[2] != c.B)
                continue;
            ++Count;
            if (c.Count == 6 && (c.Dx + c.Dy) > 0)
            {
                EXPECT_NEAR(Line.To[0] - Line.From[0], c.Dx, 1e-3f);
                EXPECT_NEAR(Line.To[1] - Line.From[1], c.Dy, 1e-3f);
            }
        }
        EXPECT_EQ(Count, c.Count) << c.R << c.G << c.B;
    }
    EXPECT_EQ(Lines.size(), 24u);
    EXPECT_EQ(SharedData->FacesDrawn, 2);
}

TEST_F(KaCMeshDataTest, FaceGizmosAreBuiltOnlyWhenAsked)
{
    TriangleArrays Arrays(3);
    KaCMeshData Mesh;
    Arrays.Fill(Mesh);
    EXPECT_EQ(Mesh.GetFaceGizmoList(), nullptr);
    Mesh.BuildFaceGizmoList();
    const std::vector<KaCGizmo *> *const List = Mesh.GetFaceGizmoList();
    ASSERT_NE(List, nullptr);
    ASSERT_EQ(List->size(), 3u);
    const KaCGizmoFace3 *const Last = static_cast<const KaCGizmoFace3 *>((*List)[2]);
    EXPECT_EQ(Last->V0, KaCVec3D(6.0f, 0.0f, 0.0f));
    EXPECT_EQ(Last->V2, KaCVec3D(6.0f, 2.0f, 0.0f));
    EXPECT_NEAR(Last->Normal.z, 1.0f, 1e-5f);
    // A second build replaces the first list's gizmos.
    Mesh.BuildFaceGizmoList();
    EXPECT_EQ(Mesh.GetFaceGizmoList()->size(), 3u);
}

// Client arrays on every unit, stack depths and the matrix mode come back as they were,
// after a draw, a tangent-space draw and a draw whose material fails.
TEST_F(KaCMeshDataTest, NoDrawLeavesClientArraysOrStacksBehind)
{
    TriangleArrays Arrays(2);
    std::vector<float> Colours(18, 0.5f);
    KaCMeshData Mesh;
    Arrays.Fill(Mesh);
    Mesh.Colors = Colours.data();
    WriteMaterial("four.KaMa", "four",
                  {{"Texture Unit1", "stone"}, {"Texture Unit2", "wall"}, {"Texture Unit3", "stone"},
                   {"Texture Unit4", "wall"}});
    Apply(Mesh, "four");
    const MeshGLState Before = ReadMeshGLState();
    Mesh.Draw();
    EXPECT_EQ(ReadMeshGLState(), Before);
    Mesh.SetShowTBN(true);
    Mesh.Draw();
    EXPECT_EQ(ReadMeshGLState(), Before);
    Mesh.SetShowTBN(false);

    KaCFailingMaterial *const Failing = new KaCFailingMaterial();
    Materials->Add(Failing);
    Mesh.MaterialId = Failing->GetId();
    EXPECT_THROW(Mesh.Draw(), std::runtime_error);
    EXPECT_EQ(ReadMeshGLState(), Before);
    Materials->Remove(Failing->GetId());
    delete Failing;
}
