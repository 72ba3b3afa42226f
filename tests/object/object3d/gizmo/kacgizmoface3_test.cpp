// Triangle and quad gizmos: the default plane, moving, and how a quad's corners are
// split into its two halves.
#include <gtest/gtest.h>

#include "object/object3d/gizmo/kacgizmoface3.h"
#include "object/object3d/gizmo/kacgizmoface4.h"

// The plane distance is the negated dot product of the normal with V0. Moved by (1,2,3) with
// normal (0,1,0), that is -(0*21 + 1*2 + 0*3) = -2; moved down by 4 it is 4.
TEST(KaCGizmoFace3Test, PlaneOfTheDefaultMovedAndDegenerateTriangles)
{
    struct Case
    {
        const char *Why;
        KaCVec3D Offset;
        KaCVec3D V0, V1, V2;
        KaCVec3D Normal;
        float d;
    };
    const Case Cases[] = {
        {"default", {0, 0, 0}, {20, 0, 0}, {0, 0, 30}, {20, 0, 30}, {0, 1, 0}, 0},
        {"moved by (1, 2, 3)", {1, 2, 3}, {21, 2, 3}, {1, 2, 33}, {21, 2, 33}, {0, 1, 0}, -2},
        {"moved down", {0, -4, 0}, {20, -4, 0}, {0, -4, 30}, {20, -4, 30}, {0, 1, 0}, 4},
    };
    for (const Case &c : Cases)
    {
        KaCGizmoFace3 t;
        // Move is called only for a real offset, so the default case checks an untouched triangle.
        if (c.Offset != KaCVec3D(0, 0, 0))
            t.Move(c.Offset);
        EXPECT_EQ(t.V0, c.V0) << c.Why;
        EXPECT_EQ(t.V1, c.V1) << c.Why;
        EXPECT_EQ(t.V2, c.V2) << c.Why;
        EXPECT_EQ(t.Normal, c.Normal) << c.Why;
        EXPECT_EQ(t.PlaneDistance, c.d) << c.Why;
    }

    KaCGizmoFace3 Flat;
    // With two equal vertices the triangle has no area; the normal comes out as the zero vector
    // and the distance as 0.
    Flat.V2 = Flat.V1;
    Flat.ComputePlane();
    EXPECT_EQ(Flat.Normal, KaCVec3D(0, 0, 0));
    EXPECT_EQ(Flat.PlaneDistance, 0.0f);
}

TEST(KaCGizmoFace4Test, CornersSplitIntoTwoHalvesAndMoveTogether)
{
    KaCGizmoFace4 q;
    // Before SetPoints the corners are zero while the halves are still the default triangles,
    // white, and the quad's own colour is all zero.
    EXPECT_EQ(q.Corner[2], KaCVec3D(0, 0, 0));
    EXPECT_EQ(q.FirstHalf.V0, KaCVec3D(20, 0, 0));
    EXPECT_EQ(q.FirstHalf.GetColor(), KaCVec4D(1, 1, 1, 1));
    EXPECT_EQ(q.GetColor(), KaCVec4D(0, 0, 0, 0));

    // Corners a, b, c, d become halves a-b-c and a-c-d, split along the a-c diagonal; the Move
    // that follows shifts the corners and both halves together.
    q.SetPoints(KaCVec3D(0, 0, 0), KaCVec3D(1, 0, 0), KaCVec3D(1, 1, 0), KaCVec3D(0, 1, 0));
    q.Move(KaCVec3D(0, 0, 2));
    struct Case
    {
        const KaCGizmoFace3 &Half;
        KaCVec3D V0, V1, V2;
    };
    const Case Halves[] = {
        {q.FirstHalf, {0, 0, 2}, {1, 0, 2}, {1, 1, 2}},
        {q.SecondHalf, {0, 0, 2}, {1, 1, 2}, {0, 1, 2}},
    };
    for (const Case &c : Halves)
    {
        EXPECT_EQ(c.Half.V0, c.V0);
        EXPECT_EQ(c.Half.V1, c.V1);
        EXPECT_EQ(c.Half.V2, c.V2);
    }
    EXPECT_EQ(q.Corner[3], KaCVec3D(0, 1, 2));

    const KaCVec4D Blue(0, 0, 1, 1);
    // Setting the quad's colour also sets both halves' colours.
    q.SetColor(Blue);
    EXPECT_EQ(q.GetColor(), Blue);
    EXPECT_EQ(q.FirstHalf.GetColor(), Blue);
    EXPECT_EQ(q.SecondHalf.GetColor(), Blue);
}
