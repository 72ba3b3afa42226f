// The Bezier curve gizmo: its points, extrapolation past the ends, and copies.
#include <gtest/gtest.h>

#include "object/object3d/gizmo/kacgizmolinebezier.h"

TEST(KaCGizmoLineBezierTest, PointsOfTheDefaultCurve)
{
    struct Case
    {
        float t;
        KaCVec3D Point;
    };
    // A cubic Bezier with weights 1/8, 3/8, 3/8, 1/8 at t = 0.5. Parameters outside [0,1] are used
    // as given and extrapolate the curve.
    const Case Cases[] = {
        {0.0f, {0, 0, 0}},
        {1.0f, {200, 300, 500}},
        {0.5f, {25, 150, 287.5f}},
        // Not clamped: u = -1 gives P0 (-1) + P1 6 - P2 12 + P3 8.
        {2.0f, {1600, 600, -1400}},
        {-1.0f, {-200, -300, 1300}},
    };
    const KaCGizmoLineBezier Curve;
    for (const Case &c : Cases)
        EXPECT_EQ(Curve.GetPoint(c.t), c.Point) << c.t;
}

TEST(KaCGizmoLineBezierTest, TheFourPointConstructorAndCopiesKeepThePoints)
{
    const KaCGizmoLineBezier Curve(KaCVec3D(1, 0, 0), KaCVec3D(2, 0, 0), KaCVec3D(3, 0, 0), KaCVec3D(4, 0, 0));
    EXPECT_EQ(Curve.GetKind(), 6);
    EXPECT_TRUE(Curve.GetShow());
    EXPECT_EQ(Curve.GetColor(), KaCVec4D(0.5f, 1, 0.5f, 1));
    const KaCGizmoLineBezier Copy(Curve);
    EXPECT_EQ(Copy.P0, KaCVec3D(1, 0, 0));
    EXPECT_EQ(Copy.P3, KaCVec3D(4, 0, 0));
    // Evenly spaced collinear points give (1 + 3*2 + 3*3 + 4) / 8 = 2.5 at t = 0.5.
    EXPECT_EQ(Copy.GetPoint(0.5f), KaCVec3D(2.5f, 0, 0));
    KaCGizmoLineBezier Assigned;
    Assigned = Curve;
    EXPECT_EQ(Assigned.P1, KaCVec3D(2, 0, 0));
}
