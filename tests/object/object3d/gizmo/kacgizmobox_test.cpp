// The box: half sizes, corners, faces and bounding radius from SetSize, and colour and
// polygon mode handed down to its parts.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "object/object3d/gizmo/kacgizmobox.h"

namespace
{
// The corner signs of the table, c0 to c7.
const float Signs[8][3] = {
    {1, 1, 1}, {-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1},
};
}

// The constructor alone must produce the 10-cube, so that case skips SetSize. For size (2, 4, 6)
// the half sizes are 1, 2, 3 and the radius is half the diagonal: sqrt(1 + 4 + 9) = sqrt(14).
TEST(KaCGizmoBoxTest, SizeGivesHalfSizesCornersAndHalfTheDiagonal)
{
    struct Case
    {
        KaCVec3D Size;
        float hx, hy, hz;
        float Radius;
    };
    const Case Cases[] = {
        {{10, 10, 10}, 5, 5, 5, std::sqrt(75.0f)},   // the new box
        {{2, 4, 6}, 1, 2, 3, std::sqrt(14.0f)},
        {{30, 2, 2}, 15, 1, 1, std::sqrt(227.0f)},
    };
    for (const Case &c : Cases)
    {
        KaCGizmoBox Box;
        // Leaving the default size unset checks that the constructor derives half sizes, corners
        // and radius itself, not only SetSize.
        if (c.Size != KaCVec3D(10, 10, 10))
            Box.SetSize(c.Size);
        EXPECT_EQ(Box.GetSize(), c.Size);
        EXPECT_EQ(Box.HalfX, c.hx);
        EXPECT_EQ(Box.HalfY, c.hy);
        EXPECT_EQ(Box.HalfZ, c.hz);
        EXPECT_FLOAT_EQ(Box.BoundingSphere.GetRadius(), c.Radius);
        // Corner i is the half sizes times row i of Signs. For size (2, 4, 6), corner 6 is (-1,
        // -2, -3).
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Box.Corner[i], KaCVec3D(Signs[i][0] * c.hx, Signs[i][1] * c.hy, Signs[i][2] * c.hz))
                << "corner " << i << " of " << c.Size;
    }
    // Literal numbers back up the table and std::sqrt: sqrt(14) ≈ 3.741657 and sqrt(75) ≈
    // 8.660254.
    KaCGizmoBox Box;
    Box.SetSize(KaCVec3D(2, 4, 6));
    EXPECT_EQ(Box.Corner[6], KaCVec3D(-1, -2, -3));
    EXPECT_NEAR(Box.BoundingSphere.GetRadius(), 3.741657f, 1e-6);
    EXPECT_NEAR(KaCGizmoBox().BoundingSphere.GetRadius(), 8.660254f, 1e-6);
}

TEST(KaCGizmoBoxTest, FacesTakeTheirCornersInTableOrder)
{
    struct Case
    {
        int Corners[4];
        int Axis;
        float Side;
    };
    // Face i: its corners and the axis (0 x, 1 y, 2 z) and side it lies on.
    const Case Faces[6] = {
        {{0, 1, 2, 3}, 1, 5},  {{4, 5, 6, 7}, 1, -5}, {{0, 3, 7, 4}, 0, 5},
        {{1, 2, 6, 5}, 0, -5}, {{0, 1, 5, 4}, 2, 5},  {{3, 2, 6, 7}, 2, -5},
    };
    const KaCGizmoBox Box;
    // Each face takes its corners from the box's corner table in the listed order. All four share
    // one coordinate. For example, face 2 uses corners 0, 3, 7, 4, all at x = +5 on the 10-cube.
    for (int f = 0; f < 6; ++f)
    {
        const KaCGizmoFace4 &Face = Box.Face[f];
        const int *c = Faces[f].Corners;
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(Face.Corner[k], Box.Corner[c[k]]) << "face " << f << " corner " << k;
            EXPECT_EQ(Face.Corner[k][Faces[f].Axis], Faces[f].Side) << "face " << f;
        }
        // The quad splits along its corner 0 to corner 2 diagonal: the first half is (c0, c1, c2)
        // and the second half is (c0, c2, c3).
        EXPECT_EQ(Face.FirstHalf.V0, Box.Corner[c[0]]);
        EXPECT_EQ(Face.FirstHalf.V1, Box.Corner[c[1]]);
        EXPECT_EQ(Face.FirstHalf.V2, Box.Corner[c[2]]);
        EXPECT_EQ(Face.SecondHalf.V0, Box.Corner[c[0]]);
        EXPECT_EQ(Face.SecondHalf.V1, Box.Corner[c[2]]);
        EXPECT_EQ(Face.SecondHalf.V2, Box.Corner[c[3]]);
    }
}

TEST(KaCGizmoBoxTest, ColourGoesToTheSphereFacesAndHalvesPolygonModeToFacesAndHalves)
{
    KaCGizmoBox Box;
    EXPECT_TRUE(Box.DrawSphere);
    // A new box has no position until SetPosition is called.
    EXPECT_EQ(Box.GetPosition(), nullptr);
    const KaCVec4D Red(1, 0, 0, 0.5f);
    Box.SetColor(Red);
    Box.SetPolygonMode(GL_FILL);
    EXPECT_EQ(Box.GetColor(), Red);
    EXPECT_EQ(Box.BoundingSphere.GetColor(), Red);
    // The polygon mode reaches only the faces and their halves. The sphere stays GL_LINE after
    // SetPolygonMode(GL_FILL), while the colour reaches every part.
    EXPECT_EQ(Box.BoundingSphere.GetPolygonMode(), GL_LINE);
    for (const KaCGizmoFace4 &Face : Box.Face)
    {
        EXPECT_EQ(Face.GetColor(), Red);
        EXPECT_EQ(Face.FirstHalf.GetColor(), Red);
        EXPECT_EQ(Face.SecondHalf.GetColor(), Red);
        EXPECT_EQ(Face.GetPolygonMode(), GL_FILL);
        EXPECT_EQ(Face.FirstHalf.GetPolygonMode(), GL_FILL);
        EXPECT_EQ(Face.SecondHalf.GetPolygonMode(), GL_FILL);
    }
}

TEST(KaCGizmoBoxTest, ACopyHasTheSameGeometryAndSharesThePosition)
{
    KaCGizmoBox Box;
    Box.SetSize(KaCVec3D(2, 4, 6));
    Box.SetPosition(KaCVec3D(1, 1, 1));
    const KaCGizmoBox Copy(Box);
    EXPECT_EQ(Copy.GetSize(), KaCVec3D(2, 4, 6));
    EXPECT_EQ(Copy.Corner[6], KaCVec3D(-1, -2, -3));
    EXPECT_EQ(Copy.Face[5].SecondHalf.V2, Box.Face[5].SecondHalf.V2);
    EXPECT_EQ(Copy.BoundingSphere.GetRadius(), Box.BoundingSphere.GetRadius());
    // The position pointers compare equal, so the copy refers to the same position object as the
    // box.
    EXPECT_EQ(Copy.GetPosition(), Box.GetPosition());
}
