#include <gtest/gtest.h>

#include <cmath>

#include "math/kacfrustum.h"

namespace
{
const float IdentityArray[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The box [-1, 1] on every axis.
KaCFrustum IdentityFrustum()
{
    KaCFrustum f;
    f.Update(IdentityArray, IdentityArray);
    return f;
}

// A 90-degree field of view, aspect 1, near 1, far 100, looking down -z: the planes
// are x = +-z, y = +-z, z = -1 and z = -100.
KaCFrustum PerspectiveFrustum()
{
    const float n = 1, f = 100;
    const float Projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
    KaCFrustum Frustum;
    Frustum.Update(Projection, IdentityArray);
    return Frustum;
}

// The identity box turned 45 degrees about z by the modelview: a diamond in x, y with
// its corners at (+-sqrt 2, 0) and (0, +-sqrt 2).
KaCFrustum DiamondFrustum()
{
    const float c = std::sqrt(0.5f);
    const float Modelview[16] = {c, c, 0, 0, -c, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    KaCFrustum f;
    f.Update(IdentityArray, Modelview);
    return f;
}

struct KaBox
{
    KaCVec3D Points[8];
};

KaBox Box(const KaCVec3D &Low, const KaCVec3D &High)
{
    KaBox b;
    for (int i = 0; i < 8; ++i)
        b.Points[i] = KaCVec3D(i & 1 ? High.x : Low.x, i & 2 ? High.y : Low.y, i & 4 ? High.z : Low.z);
    return b;
}
}

TEST(KaCFrustum, IdentityMatricesGiveTheUnitBox)
{
    const KaCFrustum f = IdentityFrustum();
    const float Expected[6][4] = {
        {-1, 0, 0, 1}, // right
        {1, 0, 0, 1},  // left
        {0, 1, 0, 1},  // bottom
        {0, -1, 0, 1}, // top
        {0, 0, -1, 1}, // far
        {0, 0, 1, 1},  // near
    };
    for (int i = 0; i < 6; ++i)
    {
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(f.GetPlane(i)[k], Expected[i][k]) << "plane " << i << " value " << k;
    }
}

TEST(KaCFrustum, PlanesAreNormalised)
{
    const KaCFrustum f = PerspectiveFrustum();
    const float h = std::sqrt(0.5f);
    const float Expected[6][4] = {
        {-h, 0, -h, 0}, {h, 0, -h, 0}, {0, h, -h, 0}, {0, -h, -h, 0}, {0, 0, 1, 100}, {0, 0, -1, -1},
    };
    for (int i = 0; i < 6; ++i)
    {
        for (int k = 0; k < 4; ++k)
        {
            // The far plane's offset comes through a cancellation (-1 + 101/99).
            const float Tolerance = i == KaCFrustum::FRUSTUM_FAR && k == 3 ? 1e-3f : 2e-5f;
            EXPECT_NEAR(f.GetPlane(i)[k], Expected[i][k], Tolerance) << "plane " << i << " value " << k;
        }
    }

    KaCFrustum Scaled;
    const float Twice[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2};
    Scaled.Update(Twice, IdentityArray);
    EXPECT_EQ(Scaled.GetPlane(KaCFrustum::FRUSTUM_RIGHT)[0], -1.0f);
    EXPECT_EQ(Scaled.GetPlane(KaCFrustum::FRUSTUM_RIGHT)[3], 1.0f);
    // An index outside the six planes is ignored.
    Scaled.NormalizePlane(6);
    Scaled.NormalizePlane(-1);
}

TEST(KaCFrustum, PointAndSphereTests)
{
    const KaCFrustum Unit = IdentityFrustum();
    const KaCFrustum View = PerspectiveFrustum();
    struct Case
    {
        const KaCFrustum *Frustum;
        float x, y, z, Radius;
        bool Point, Sphere;
    };
    const Case cases[] = {
        {&Unit, 0, 0, 0, 0, true, true},
        // A point on a plane is outside.
        {&Unit, 1, 0, 0, 0, false, false},
        {&Unit, 0, 0, -1, 0.1f, false, true},
        {&Unit, 0.999f, 0, 0, 0, true, true},
        {&Unit, 1.5f, 0, 0, 0.5f, false, false}, // touching from outside
        {&Unit, 1.5f, 0, 0, 0.6f, false, true},
        {&Unit, 0, 3, 0, 1, false, false},
        {&View, 0, 0, -5, 0, true, true},
        {&View, 4, 0, -5, 0, true, true},
        // 1/sqrt(2) = 0.707 outside the right plane.
        {&View, 6, 0, -5, 0.8f, false, true},
        {&View, 6, 0, -5, 0.7f, false, false},
        {&View, 0, 0, -0.5f, 0.6f, false, true},
        {&View, 0, 0, -150, 10, false, false},
        {&View, 0, 0, 5, 1, false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.Frustum == &Unit ? "unit " : "view ") << c.x << "," << c.y << ","
                                        << c.z << " r " << c.Radius);
        EXPECT_EQ(c.Frustum->PointInFrustum(c.x, c.y, c.z), c.Point);
        EXPECT_EQ(c.Frustum->SphereInFrustum(c.x, c.y, c.z, c.Radius), c.Sphere);
    }
}

TEST(KaCFrustum, CubeAndBoxTests)
{
    const KaCFrustum Unit = IdentityFrustum();
    const KaCFrustum Diamond = DiamondFrustum();
    struct Case
    {
        const char *Name;
        const KaCFrustum *Frustum;
        KaCVec3D Centre;
        float Half;
        bool Cube, Box;
    };
    const Case cases[] = {
        {"inside", &Unit, {0, 0, 0}, 0.5f, true, true},
        {"one corner in", &Unit, {1.2f, 1.2f, 0}, 0.5f, true, true},
        {"beside", &Unit, {3, 0, 0}, 0.5f, false, false},
        // Every corner on the plane: none strictly inside.
        {"touching", &Unit, {1.5f, 0, 0}, 0.5f, false, false},
        // Holds the whole frustum: the cube test keeps it, the box test has no corner inside.
        {"around", &Unit, {0, 0, 0}, 5, true, false},
        // Outside beyond the diamond's corner at (sqrt 2, 0), yet each plane sees a corner in.
        {"near a corner", &Diamond, {1.7f, 0, 0}, 0.25f, true, false},
        {"past an edge", &Diamond, {1.2f, 1.2f, 0}, 0.3f, false, false},
        {"diamond centre", &Diamond, {0, 0, 0}, 0.25f, true, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        const KaCVec3D h(c.Half, c.Half, c.Half);
        EXPECT_EQ(c.Frustum->CubeInFrustum(c.Centre.x, c.Centre.y, c.Centre.z, c.Half), c.Cube);
        EXPECT_EQ(c.Frustum->BoxInFrustum(Box(c.Centre - h, c.Centre + h).Points), c.Box);
    }

    // A long thin box crossing the frustum with no corner inside answers false.
    EXPECT_FALSE(Unit.BoxInFrustum(Box(KaCVec3D(-5, -0.1f, -0.1f), KaCVec3D(5, 0.1f, 0.1f)).Points));
    KaBox OneIn = Box(KaCVec3D(5, 5, 5), KaCVec3D(6, 6, 6));
    OneIn.Points[7] = KaCVec3D(0.5f, 0.5f, 0.5f);
    EXPECT_TRUE(Unit.BoxInFrustum(OneIn.Points));
}
