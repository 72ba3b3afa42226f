#include "loader/kacmodelfacebuilder.h"

#include <gtest/gtest.h>

#include "loader/kacmodelexpect.h"
#include "math/kacgeometry.h"

using namespace kafixture;

namespace
{
// Three triangles in one plane, built in one load: the first has texture
// coordinates, the next two share one coordinate at every corner, so no axis has a
// solution and the bases carry over, the tangent turning over each time.
TEST(KaCModelFaceBuilder, DegenerateTrianglesCarryAndTurnTheTangent)
{
    struct Case
    {
        Vec3 File[3];
        Vec2 Tex[3];
        Vec3 Tangent;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0}, {1, 0}, {0, 1}}, {0, 0, 1}},
        {{{2, 0, 0}, {3, 0, 0}, {2, 1, 0}}, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}, {0, 0, -1}},
        {{{4, 0, 0}, {5, 0, 0}, {4, 1, 0}}, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}, {0, 0, 1}},
    };
    KaCModelMesh *mesh = KaCModelMesh::Create(3);
    KaCModelFaceBuilder builder;
    for (int face = 0; face < 3; ++face)
    {
        const Case &c = cases[face];
        KaCVec3D corners[3];
        for (int k = 0; k < 3; ++k)
            corners[k] = KaCModelFaceBuilder::ToEngineAxes(c.File[k].x, c.File[k].y, c.File[k].z);
        builder.SetTexCoords(KaCVec2D(c.Tex[0].u, c.Tex[0].v), KaCVec2D(c.Tex[1].u, c.Tex[1].v),
                             KaCVec2D(c.Tex[2].u, c.Tex[2].v));
        builder.AddFace(*mesh, face, corners, true);
        SCOPED_TRACE(face);
        ExpectFaceBasis(*mesh, face, {0, 1, 0}, {1, 0, 0}, c.Tangent);
    }
    ExpectCorner(mesh->Vertices, 0, {0, 0, 0}, "position");
    ExpectCorner(mesh->Vertices, 1, {1, 0, 0}, "position");
    ExpectCorner(mesh->Vertices, 2, {0, 0, -1}, "position");
    ExpectTexCoord(mesh->TexCoords, 4, {0.5f, 0.5f});
    KaCModelMesh::Discard(mesh);
}

// A triangle whose texture gives no basis (no coordinates, or coordinates spanning no
// area) takes its own normal, turned to the reference; tangent and binormal still carry
// over from the triangle before.
TEST(KaCModelFaceBuilder, ATriangleWithoutATextureBasisTakesItsOwnNormal)
{
    struct Case
    {
        const char *Label;
        Vec3 File[3];
        bool Textured;
        Vec2 Tex[3];
        // The MD2 reader's reference is the triangle's normal turned over.
        bool TurnedReference;
        Vec3 Normal, Binormal, Tangent;
    };
    const Vec2 Same[3] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    const Case cases[] = {
        {"first of the load, no coordinates", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false, {}, false, {0, 1, 0},
         {0, 0, 0}, {0, 0, 0}},
        {"textured", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, true, {{0, 0}, {1, 0}, {0, 1}}, false, {0, 1, 0},
         {1, 0, 0}, {0, 0, 1}},
        {"upright, no texture area", {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, true, {Same[0], Same[1], Same[2]}, false,
         {1, 0, 0}, {1, 0, 0}, {0, 0, -1}},
        {"upright, no coordinates, turned reference", {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, false, {}, true,
         {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    KaCModelMesh *mesh = KaCModelMesh::Create(4);
    KaCModelFaceBuilder builder;
    for (int face = 0; face < 4; ++face)
    {
        const Case &c = cases[face];
        KaCVec3D corners[3];
        for (int k = 0; k < 3; ++k)
            corners[k] = KaCModelFaceBuilder::ToEngineAxes(c.File[k].x, c.File[k].y, c.File[k].z);
        if (c.Textured)
            builder.SetTexCoords(KaCVec2D(c.Tex[0].u, c.Tex[0].v), KaCVec2D(c.Tex[1].u, c.Tex[1].v),
                                 KaCVec2D(c.Tex[2].u, c.Tex[2].v));
        const KaCVec3D Own = TriangleNormal(corners[0], corners[1], corners[2]);
        builder.AddFace(*mesh, face, corners, c.Textured, c.TurnedReference ? Own * -1.0f : Own);
        SCOPED_TRACE(c.Label);
        ExpectFaceBasis(*mesh, face, c.Normal, c.Binormal, c.Tangent);
    }
    KaCModelMesh::Discard(mesh);
}

TEST(KaCModelFaceBuilder, TexCoordsAreWrittenOnlyWhenAsked)
{
    KaCModelMesh *mesh = KaCModelMesh::Create(1);
    KaCModelFaceBuilder builder;
    const KaCVec3D corners[3] = {KaCVec3D(0, 0, 0), KaCVec3D(1, 0, 0), KaCVec3D(0, 0, -1)};
    builder.SetTexCoords(KaCVec2D(0, 0), KaCVec2D(1, 0), KaCVec2D(0, 1));
    builder.AddFace(*mesh, 0, corners, false);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(mesh->TexCoords[i], 0.0f);
    // The coordinates still shape the basis.
    ExpectFaceBasis(*mesh, 0, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    KaCModelMesh::Discard(mesh);
}

TEST(KaCModelFaceBuilder, ReferenceNormalTurnsTheNormal)
{
    KaCModelMesh *mesh = KaCModelMesh::Create(1);
    KaCModelFaceBuilder builder;
    const KaCVec3D corners[3] = {KaCVec3D(0, 0, 0), KaCVec3D(1, 0, 0), KaCVec3D(0, 0, -1)};
    builder.SetTexCoords(KaCVec2D(0, 0), KaCVec2D(1, 0), KaCVec2D(0, 1));
    builder.AddFace(*mesh, 0, corners, true, KaCVec3D(0, -1, 0));
    // Only the normal turns: the tangent was computed before.
    ExpectFaceBasis(*mesh, 0, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    KaCModelMesh::Discard(mesh);
}

TEST(KaCModelFaceBuilder, FilePositionsTurnZUpIntoYUp)
{
    const KaCVec3D p = KaCModelFaceBuilder::ToEngineAxes(1, 2, 3);
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.y, 3.0f);
    EXPECT_EQ(p.z, -2.0f);
}
} // namespace
