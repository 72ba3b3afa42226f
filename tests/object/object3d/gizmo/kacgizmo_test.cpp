// The gizmo base and the kinds of every shape: names, object and gizmo kinds, default
// colours and flags, which shapes move, and what assignment copies.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <memory>
#include <string>

#include "object/object3d/gizmo/kacgizmo.h"
#include "object/object3d/gizmo/kacgizmobox.h"
#include "object/object3d/gizmo/kacgizmocylender.h"
#include "object/object3d/gizmo/kacgizmoelipsoide.h"
#include "object/object3d/gizmo/kacgizmoface3.h"
#include "object/object3d/gizmo/kacgizmoface4.h"
#include "object/object3d/gizmo/kacgizmoline.h"
#include "object/object3d/gizmo/kacgizmolinebezier.h"
#include "object/object3d/gizmo/kacgizmopatchbezier.h"
#include "object/object3d/gizmo/kacgizmoplane.h"
#include "object/object3d/gizmo/kacgizmopoint.h"
#include "object/object3d/gizmo/kacgizmosphere.h"

namespace
{
// Returns each shape through a base pointer, so one table can hold every kind.
template <class Shape>
std::unique_ptr<KaCGizmo> Make()
{
    return std::unique_ptr<KaCGizmo>(new Shape());
}

// Default colours expected by the table below.
const KaCVec4D White(1, 1, 1, 1);
const KaCVec4D None(0, 0, 0, 0);
}

TEST(KaCGizmoTest, EachShapeHasItsNameKindsAndDefaults)
{
    struct Case
    {
        std::function<std::unique_ptr<KaCGizmo>()> New;
        int Kind;
        int Type;
        const char *Name;
        KaCVec4D Color;
        bool Show;
    };
    // Kinds run from 0 to 11 in table order. The cylinder has kind 11 but type 321, which falls
    // between the box and the ellipsoid. Only the line Bezier starts shown, with its own colour.
    const Case Cases[] = {
        {Make<KaCGizmo>, 0, 319, "KaCGizmo", None, false},
        {Make<KaCGizmoBox>, 1, 320, "KaCGizmoBox", White, false},
        {Make<KaCGizmoElipsoide>, 2, 322, "KaCGizmoElipsoide", None, false},
        {Make<KaCGizmoFace3>, 3, 323, "KaCGizmoFace3", White, false},
        {Make<KaCGizmoFace4>, 4, 324, "KaCGizmoFace4", None, false},
        {Make<KaCGizmoLine>, 5, 325, "KaCGizmoLine", None, false},
        {Make<KaCGizmoLineBezier>, 6, 326, "KaCGizmoLineBezier",
         KaCVec4D(0.5f, 1, 0.5f, 1), true},
        {Make<KaCGizmoPatchBezier>, 7, 327, "KaCGizmoPatchBezier", None, false},
        {Make<KaCGizmoPlane>, 8, 328, "KaCGizmoPlane", White, false},
        {Make<KaCGizmoPoint>, 9, 329, "KaCGizmoPoint", None, false},
        {Make<KaCGizmoSphere>, 10, 330, "KaCGizmoSphere", White, false},
        {Make<KaCGizmoCylender>, 11, 321, "KaCGizmoCylender", None, false},
    };
    for (const Case &c : Cases)
    {
        const std::unique_ptr<KaCGizmo> g = c.New();
        EXPECT_EQ(g->GetKind(), c.Kind) << c.Name;
        EXPECT_EQ(static_cast<int>(g->GetType()), c.Type) << c.Name;
        EXPECT_EQ(g->GetName(), c.Name);
        EXPECT_EQ(g->GetId(), -1) << c.Name;
        EXPECT_EQ(g->GetColor(), c.Color) << c.Name;
        EXPECT_EQ(g->GetShow(), c.Show) << c.Name;
        // Every shape starts with zero line width, line polygon mode and no position.
        EXPECT_EQ(g->GetLineWidth(), 0.0f) << c.Name;
        EXPECT_EQ(g->GetPolygonMode(), GL_LINE) << c.Name;
        EXPECT_EQ(g->GetPosition(), nullptr) << c.Name;
        // On every shape the file calls return true for any name.
        EXPECT_TRUE(g->LoadFile("anything")) << c.Name;
        EXPECT_TRUE(g->SaveFile("anything")) << c.Name;
        EXPECT_TRUE(g->Reload()) << c.Name;
    }
}

TEST(KaCGizmoTest, OnlyTrianglesQuadsAndPointsMove)
{
    const KaCVec3D Offset(1, 2, 3);

    KaCGizmoBox Box;
    // The box, line, plane and sphere keep their values after Move: the box's position stays at
    // (7, 8, 9) and its first corner at (5, 5, 5).
    Box.SetPosition(KaCVec3D(7, 8, 9));
    Box.Move(Offset);
    EXPECT_EQ(Box.GetPositionValue(), KaCVec3D(7, 8, 9));
    EXPECT_EQ(Box.Corner[0], KaCVec3D(5, 5, 5));

    KaCGizmoLine Line;
    Line.End[1] = KaCVec3D(4, 4, 4);
    Line.Move(Offset);
    EXPECT_EQ(Line.End[0], KaCVec3D(0, 0, 0));
    EXPECT_EQ(Line.End[1], KaCVec3D(4, 4, 4));

    KaCGizmoPlane Plane;
    Plane.Move(Offset);
    // The plane's P0 stays at (20, 0, 0).
    EXPECT_EQ(Plane.P0, KaCVec3D(20, 0, 0));

    KaCGizmoSphere Sphere;
    Sphere.SetPosition(KaCVec3D(1, 1, 1));
    Sphere.Move(Offset);
    EXPECT_EQ(Sphere.GetPositionValue(), KaCVec3D(1, 1, 1));

    KaCGizmoPoint Point;
    // A point moves by the offset to (10 + 1, 20 + 2, 30 + 3) = (11, 22, 33). It keeps (10, 20,
    // 30) as its previous position and reports itself moved.
    Point.SetPosition(KaCVec3D(10, 20, 30));
    Point.Move(Offset);
    EXPECT_EQ(Point.GetPositionValue(), KaCVec3D(11, 22, 33));
    EXPECT_EQ(Point.GetPreviousPosition(), KaCVec3D(10, 20, 30));
    EXPECT_TRUE(Point.IsMoved());

    KaCGizmoPoint Unplaced;
    // A point with no position gets one on Move, placed at the offset as if it had started at the
    // origin.
    Unplaced.Move(Offset);
    ASSERT_NE(Unplaced.GetPosition(), nullptr);
    EXPECT_EQ(Unplaced.GetPositionValue(), Offset);
}

TEST(KaCGizmoTest, AttachedGizmoFollowsItsOwnerWithoutACall)
{
    KaCVec3D Owner(1, 2, 3);
    KaCGizmoSphere Sphere;
    // The sphere keeps a pointer to Owner rather than a copy, so a later change to Owner shows
    // through without any call on the sphere.
    Sphere.AttachPosition(&Owner);
    Owner.SetValue(4, 5, 6);
    EXPECT_EQ(Sphere.GetPosition(), &Owner);
    EXPECT_EQ(Sphere.GetPositionValue(), KaCVec3D(4, 5, 6));
}

TEST(KaCGizmoTest, AssignmentCopiesTheGizmoFieldsAndSharesThePosition)
{
    KaCGizmoFace3 Source;
    Source.SetPosition(KaCVec3D(1, 2, 3));
    Source.SetColor(KaCVec4D(0.1f, 0.2f, 0.3f, 0.4f));
    Source.SetLineWidth(2.5f);
    Source.SetShow(true);
    Source.SetPolygonMode(GL_FILL);
    // Moving a triangle shifts V0 by (0, 1, 0), which the copy reads as (20, 1, 0).
    Source.Move(KaCVec3D(0, 1, 0));

    KaCGizmoFace3 Copy;
    // Assignment copies the colour, width, show flag, polygon mode, kind, vertices and plane
    // distance.
    Copy = Source;
    // The copy points at the same position object as the source rather than holding its own.
    EXPECT_EQ(Copy.GetPosition(), Source.GetPosition());
    EXPECT_EQ(Copy.GetColor(), KaCVec4D(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(Copy.GetLineWidth(), 2.5f);
    EXPECT_TRUE(Copy.GetShow());
    EXPECT_EQ(Copy.GetPolygonMode(), GL_FILL);
    EXPECT_EQ(Copy.GetKind(), 3);
    EXPECT_EQ(Copy.V0, KaCVec3D(20, 1, 0));
    EXPECT_EQ(Copy.PlaneDistance, -1.0f);
}
