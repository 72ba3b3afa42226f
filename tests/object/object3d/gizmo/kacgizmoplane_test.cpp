// The plane gizmo's side tests: exact on-plane, strictly in front, and a plane of zero
// area.
#include <gtest/gtest.h>

#include "object/object3d/gizmo/kacgizmoplane.h"

TEST(KaCGizmoPlaneTest, PointsOnAndInFrontOfTheDefaultPlane)
{
    struct Case
    {
        KaCVec3D Point;
        bool On, InFront;
    };
    const Case Cases[] = {
        {{5, 0, 7}, true, false},        // on the plane: s = 0 is not in front
        {{5, 0.001f, 7}, false, true},   // no tolerance
        {{0, 1, 0}, false, true},
        {{0, 0, 0}, true, false},
        {{0, -1, 0}, false, false},
    };
    KaCGizmoPlane Plane;
    EXPECT_EQ(Plane.Normal, KaCVec3D(0, 1, 0));
    EXPECT_EQ(Plane.PlaneDistance, 0.0f);
    for (const Case &c : Cases)
    {
        EXPECT_EQ(Plane.PointOnPlane(c.Point), c.On) << c.Point;
        EXPECT_EQ(Plane.PointFaceOnPlane(c.Point), c.InFront) << c.Point;
    }
}

TEST(KaCGizmoPlaneTest, SideTestsMeasureFromTheirOwnPointNotTheStoredDistance)
{
    // P2 lies above P0, so the two tests measure from different heights.
    KaCGizmoPlane Plane;
    Plane.P0 = KaCVec3D(0, 0, 0);
    Plane.P1 = KaCVec3D(0, 0, 10);
    Plane.P2 = KaCVec3D(10, 0, 0);
    Plane.ComputePlane();
    Plane.PlaneDistance = 123.0f;
    EXPECT_EQ(Plane.Normal, KaCVec3D(0, 1, 0));
    EXPECT_TRUE(Plane.PointOnPlane(KaCVec3D(3, 0, 3)));
    EXPECT_TRUE(Plane.PointFaceOnPlane(KaCVec3D(3, 0.5f, 3)));

    Plane.P2 = KaCVec3D(10, 1, 0);
    EXPECT_FALSE(Plane.PointFaceOnPlane(KaCVec3D(3, 0.5f, 3)));
    EXPECT_TRUE(Plane.PointOnPlane(KaCVec3D(3, 0, 3)));
}

TEST(KaCGizmoPlaneTest, APlaneOfZeroAreaHoldsEveryPointAndFacesNone)
{
    KaCGizmoPlane Plane;
    Plane.P1 = Plane.P0;
    Plane.ComputePlane();
    EXPECT_EQ(Plane.Normal, KaCVec3D(0, 0, 0));
    EXPECT_EQ(Plane.PlaneDistance, 0.0f);
    for (const KaCVec3D &p : {KaCVec3D(1, 2, 3), KaCVec3D(-50, 0, 9)})
    {
        EXPECT_TRUE(Plane.PointOnPlane(p));
        EXPECT_FALSE(Plane.PointFaceOnPlane(p));
    }
}
