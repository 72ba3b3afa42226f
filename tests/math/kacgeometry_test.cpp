/*
 * These tests check the free geometry helpers: whole-degree sine and cosine tables that accept any
 * int index and wrap it into 0..359, the degree truncation feeding EulerToMatrix, and basic vector
 * operations. They also cover random draws with a known draw order, angles and closest points, and
 * plane and polygon tests. The plane and polygon cases share the unit Square and the right
 * Triangle in z = 0, so one normal (0, 0, 1) and offset 0 serve every crossing case. Several
 * outputs are written through reference parameters seeded with sentinel values, so a call that
 * leaves them unwritten fails.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "math/kacgeometry.h"

namespace
{
// Kept in double so the reference sine and cosine are accurate enough for the 5e-7 table check.
const double Pi = 3.14159265358979323846;

// Compares each component within Tolerance and streams the whole vector into the failure message.
void ExpectVec(const KaCVec3D &Actual, const KaCVec3D &Expected, float Tolerance = 1e-6f)
{
    EXPECT_NEAR(Actual.x, Expected.x, Tolerance) << Actual;
    EXPECT_NEAR(Actual.y, Expected.y, Tolerance) << Actual;
    EXPECT_NEAR(Actual.z, Expected.z, Tolerance) << Actual;
}

// The unit square in the plane z = 0, counter-clockwise seen from +z.
const KaCVec3D Square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
// A right triangle with legs of length 2 along x and y; its hypotenuse is the line x + y = 2.
const KaCVec3D Triangle[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
}

TEST(KaCGeometry, TrigTables)
{
    struct Case
    {
        int Degree;
        double Sin, Cos;
    };
    // The INT_MAX and INT_MIN rows compute their expectations from the wrapped index: INT_MAX %
    // 360 is 127, and INT_MIN % 360 is -128, which becomes 232 after adding 360.
    const Case cases[] = {
        {0, 0, 1},           {1, 0.017452, 0.999848}, {30, 0.5, 0.866025},  {60, 0.866025, 0.5},
        {90, 1, 0},          {180, 0, -1},            {270, -1, 0},         {359, -0.017452, 0.999848},
        // Any degree is wrapped into 0..359.
        {360, 0, 1},         {390, 0.5, 0.866025},    {-30, -0.5, 0.866025}, {-90, -1, 0},
        {-360, 0, 1},        {720 + 60, 0.866025, 0.5}, {INT_MAX, SinTable[INT_MAX % 360], CosTable[INT_MAX % 360]},
        {INT_MIN, SinTable[360 + INT_MIN % 360], CosTable[360 + INT_MIN % 360]},
    };
    for (const Case &c : cases)
    {
        // Exact equality: the stored values are six-decimal constants, so each expected literal
        // must match to the digit, e.g. 0.017452 for 1 degree.
        EXPECT_EQ(SinTable[c.Degree], c.Sin) << c.Degree;
        EXPECT_EQ(CosTable[c.Degree], c.Cos) << c.Degree;
    }
    // Every entry is the function rounded to six decimals.
    for (int i = 0; i < 360; ++i)
    {
        EXPECT_NEAR(SinTable[i], std::sin(i * Pi / 180), 5e-7) << i;
        EXPECT_NEAR(CosTable[i], std::cos(i * Pi / 180), 5e-7) << i;
        // Multiplying by 1e6, rounding and dividing back leaves the entry unchanged only if it
        // carries no digits past six decimals.
        EXPECT_EQ(SinTable[i], std::round(SinTable[i] * 1e6) / 1e6) << i;
    }
    // EXPECT_EQ cannot tell -0 from +0, so signbit checks that the 270-degree cosine is a positive
    // zero.
    EXPECT_FALSE(std::signbit(CosTable[270]));
}

TEST(KaCGeometry, WholeDegreesCutTowardZeroAndWrap)
{
    const float Inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float Angle;
        int Degree;
    };
    // The fraction is cut first, then the result is wrapped: -30.9 becomes -30, then 330; -0.5
    // cuts to 0 rather than 359; -725 gives -5, then 355. NaN and both infinities give 0, and 1e30
    // uses the double remainder to avoid depending on its exact value.
    const Case cases[] = {
        {0, 0},          {30.9f, 30},    {-30.9f, 330},   {359.99f, 359}, {360, 0},
        {-0.5f, 0},      {725, 5},       {-725, 355},     {1e30f, static_cast<int>(std::fmod(static_cast<double>(1e30f), 360.0))},
        {std::numeric_limits<float>::quiet_NaN(), 0},     {Inf, 0},       {-Inf, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KaCTrigTable::WholeDegree(c.Angle), c.Degree) << c.Angle;
}

TEST(KaCGeometry, EulerToMatrixUsesWholeDegrees)
{
    KaCMatrix4x4 Identity;
    Identity.Identity();
    EXPECT_EQ(EulerToMatrix(0, 0, 0), Identity);
    // 0.9 and -0.5 both cut to 0, and 359.99 + 1 - 360 is about 0.99, also cut to 0, so all three
    // angles give the identity.
    EXPECT_EQ(EulerToMatrix(0.9f, -0.5f, 359.99f + 1.0f - 360.0f), Identity);

    const KaCMatrix4x4 z = EulerToMatrix(0, 0, 90);
    EXPECT_EQ(z, KaCMatrix4x4(0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    const KaCMatrix4x4 y = EulerToMatrix(0, 90, 0);
    EXPECT_EQ(y, KaCMatrix4x4(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1));
    const KaCMatrix4x4 x = EulerToMatrix(90, 0, 0);
    EXPECT_EQ(x, KaCMatrix4x4(1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1));

    // Fractions are cut, angles outside 0..359 wrap.
    EXPECT_EQ(EulerToMatrix(30.7f, 45.2f, 10.9f), EulerToMatrix(30, 45, 10));
    // Wrapping gives -90 as 270, 400 as 40 and -1 as 359.
    EXPECT_EQ(EulerToMatrix(-90, 400, -1), EulerToMatrix(270, 40, 359));
}

TEST(KaCGeometry, VectorHelpers)
{
    // 1*4 + 2*(-5) + 3*6 = 4 - 10 + 18 = 12.
    EXPECT_EQ(Dot(KaCVec3D(1, 2, 3), KaCVec3D(4, -5, 6)), 12.0f);
    EXPECT_EQ(CrossProduct(KaCVec3D(1, 0, 0), KaCVec3D(0, 1, 0)), KaCVec3D(0, 0, 1));
    EXPECT_EQ(CrossProduct(KaCVec3D(1, 2, 3), KaCVec3D(4, 5, 6)), KaCVec3D(-3, 6, -3));
    // A zero vector comes back as zero instead of being divided by its zero length.
    EXPECT_EQ(NormalizeVector(KaCVec3D(0, 0, 0)), KaCVec3D(0, 0, 0));
    ExpectVec(NormalizeVector(KaCVec3D(0, 3, 4)), KaCVec3D(0, 0.6f, 0.8f));
    EXPECT_EQ(Distance(KaCVec3D(1, 1, 1), KaCVec3D(4, 5, 1)), 5.0f);
    // VectorBetween(a, b) is a - b: (5, 5, 5) - (1, 2, 3) = (4, 3, 2).
    EXPECT_EQ(VectorBetween(KaCVec3D(5, 5, 5), KaCVec3D(1, 2, 3)), KaCVec3D(4, 3, 2));
    // The offset is minus the dot product of normal and point: -(0*7 + 0*8 + 1*9) = -9.
    EXPECT_EQ(PlaneOffset(KaCVec3D(0, 0, 1), KaCVec3D(7, 8, 9)), -9.0f);

    KaCMatrix4x4 m;
    m.SetRotation(0, 0, 0);
    m.SetTranslation(10, 20, 30);
    // With no rotation, the translation (10, 20, 30) must not affect a direction.
    EXPECT_EQ(TransformDirection(m, KaCVec3D(1, 2, 3)), KaCVec3D(1, 2, 3));

    struct NormalCase
    {
        KaCVec3D p0, p1, p2, Expected;
    };
    // The normal follows the vertex order: swapping p1 and p2 reverses it. Collinear or coincident
    // corners give the zero vector, not NaN.
    const NormalCase normals[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 5}, {0, 5, 0}, {-1, 0, 0}},
        // Degenerate triangles.
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}},
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},
        // Tiny but regular: still a unit normal.
        {{0, 0, 0}, {0.001f, 0, 0}, {0, 0.001f, 0}, {0, 0, 1}},
    };
    for (const NormalCase &c : normals)
    {
        // The pointer overload and the reference overload are held to the same expectations.
        ExpectVec(TriangleNormal(&c.p0, &c.p1, &c.p2), c.Expected);
        ExpectVec(TriangleNormal(c.p0, c.p1, c.p2), c.Expected);
    }
}

TEST(KaCGeometry, RandomHelpers)
{
    // A draw of 0 maps to the first bound and RAND_MAX to the second, even when the first bound is
    // the larger one.
    EXPECT_EQ(RandomFloatFromDraw(0, 2, 5), 2.0f);
    EXPECT_EQ(RandomFloatFromDraw(RAND_MAX, 2, 5), 5.0f);
    EXPECT_EQ(RandomFloatFromDraw(0, 5, 2), 5.0f);
    for (int i = 0; i < 200; ++i)
    {
        // Equal bounds must give exactly that value, with no rounding drift.
        EXPECT_EQ(RandomFloat(3.5f, 3.5f), 3.5f);
        const float r = RandomFloat(-2, 7);
        EXPECT_GE(r, -2.0f);
        EXPECT_LE(r, 7.0f);
        const KaCVec3D u = RandomUnitVector();
        EXPECT_NEAR(u.Length(), 1.0f, 1e-5f);
    }

    // Draws go to z first, then y, then x.
    const KaCVec3D Low(0, 10, 100), High(1, 20, 200);
    // Reseeding with the same value replays the same three rand results, so the vector's
    // components can be matched to individual draws.
    std::srand(12345);
    const int Draws[3] = {std::rand(), std::rand(), std::rand()};
    std::srand(12345);
    const KaCVec3D v = RandomVectorBetween(Low, High);
    EXPECT_EQ(v.z, RandomFloatFromDraw(Draws[0], 100, 200));
    EXPECT_EQ(v.y, RandomFloatFromDraw(Draws[1], 10, 20));
    EXPECT_EQ(v.x, RandomFloatFromDraw(Draws[2], 0, 1));
}

TEST(KaCGeometry, AnglesAndClosestPoints)
{
    struct AngleCase
    {
        KaCVec3D a, b;
        double Expected;
    };
    // A zero vector on either side gives 0, and lengths do not matter: (1, 0, 0) and (3, 0, 0)
    // give 0.
    const AngleCase angles[] = {
        {{1, 0, 0}, {0, 0, 0}, 0},     {{0, 0, 0}, {0, 0, 0}, 0},          {{1, 0, 0}, {0, 2, 0}, Pi / 2},
        {{1, 0, 0}, {3, 0, 0}, 0},     {{1, 0, 0}, {-1, 0, 0}, Pi},        {{1, 1, 0}, {1, 0, 0}, Pi / 4},
    };
    for (const AngleCase &c : angles)
        EXPECT_NEAR(AngleBetween(c.a, c.b), c.Expected, 1e-6) << c.a << " / " << c.b;

    struct ClosestCase
    {
        KaCVec3D A, B, P, Expected;
    };
    // P is projected onto AB and clamped to the segment: (-3, 2, 0) falls before A and gives A,
    // (9, 2, 0) falls past B and gives B, and (1.5, 2, 7) projects to (1.5, 0, 0). When A equals
    // B, the result is A.
    const ClosestCase closest[] = {
        {{1, 1, 1}, {1, 1, 1}, {5, 5, 5}, {1, 1, 1}}, // A = B
        {{0, 0, 0}, {4, 0, 0}, {-3, 2, 0}, {0, 0, 0}},
        {{0, 0, 0}, {4, 0, 0}, {9, 2, 0}, {4, 0, 0}},
        {{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {4, 0, 0}}, // t = length gives B
        {{0, 0, 0}, {4, 0, 0}, {1.5f, 2, 7}, {1.5f, 0, 0}},
    };
    for (const ClosestCase &c : closest)
        ExpectVec(ClosestPointOnSegment(c.A, c.B, c.P), c.Expected);
}

TEST(KaCGeometry, PlaneTests)
{
    struct SideCase
    {
        KaCVec3D Centre;
        float Radius;
        int Side;
        float Distance;
    };
    const KaCVec3D Up(0, 0, 1), OnPlane(5, 5, 2);
    // The plane is z = 2. The result is 2 when the distance is at least the radius, 0 when it is
    // at most minus the radius, and 1 otherwise. The radius 0 row shows the 2 case wins a tie at
    // distance 0.
    const SideCase sides[] = {
        {{0, 0, 3}, 1, 2, 1}, // distance equal to the radius
        {{0, 0, 1}, 1, 0, -1}, // distance equal to minus the radius
        {{0, 0, 2.5f}, 1, 1, 0.5f},
        {{0, 0, 1.5f}, 1, 1, -0.5f},
        {{0, 0, 10}, 1, 2, 8},
        {{0, 0, -10}, 1, 0, -12},
        {{0, 0, 2}, 0, 2, 0}, // radius 0 on the plane: not below it
    };
    for (const SideCase &c : sides)
    {
        // The -99 sentinel makes the check fail if the call does not write Distance.
        float Distance = -99;
        EXPECT_EQ(SpherePlaneSide(&c.Centre, &Up, &OnPlane, c.Radius, Distance), c.Side) << c.Centre;
        EXPECT_EQ(Distance, c.Distance) << c.Centre;
    }

    struct LineCase
    {
        KaCVec3D Line[2];
        KaCVec3D Expected;
    };
    // The plane z = 2: n (0, 0, 1), d = -2.
    const LineCase lines[] = {
        {{{0, 0, 0}, {0, 0, 10}}, {0, 0, 2}},
        {{{1, 1, 5}, {3, 3, 3}}, {4, 4, 2}},
        {{{7, 8, 9}, {9, 8, 9}}, {7, 8, 9}}, // parallel: the first point
        {{{1, 1, 1}, {1, 1, 1}}, {1, 1, 1}}, // no direction at all
    };
    // The line is not limited to its two points: from (1, 1, 5) towards (3, 3, 3), z reaches 2 at
    // one and a half times the direction (2, 2, -2), giving (4, 4, 2).
    for (const LineCase &c : lines)
        ExpectVec(LinePlaneIntersection(Up, c.Line, -2.0), c.Expected, 1e-5f);

    struct CrossCase
    {
        KaCVec3D Segment[2];
        bool Crosses;
    };
    // Only the plane matters here, not the triangle's area. A segment with one end exactly on the
    // plane does not count as crossing.
    const CrossCase crossings[] = {
        {{{0.2f, 0.2f, -1}, {0.2f, 0.2f, 1}}, true},
        {{{9, 9, -1}, {9, 9, 1}}, true}, // the plane, not the triangle
        {{{0, 0, 0}, {0, 0, 1}}, false}, // an end on the plane
        {{{0, 0, 1}, {0, 0, 2}}, false},
    };
    for (const CrossCase &c : crossings)
    {
        KaCVec3D Normal;
        float Offset = -99;
        EXPECT_EQ(SegmentCrossesPlane(Triangle, c.Segment, Normal, Offset), c.Crosses) << c.Segment[0];
        // Normal and Offset are written in every case, including those that return false.
        EXPECT_EQ(Normal, KaCVec3D(0, 0, 1));
        EXPECT_EQ(Offset, 0.0f);
    }
}

TEST(KaCGeometry, PolygonTests)
{
    struct PointCase
    {
        KaCVec3D Point;
        int Count;
        bool Inside;
    };
    // A count of 0 or below gives false.
    const PointCase points[] = {
        {{0.5f, 0.5f, 0}, 4, true}, {{0.9f, 0.1f, 0}, 4, true}, {{1.5f, 0.5f, 0}, 4, false},
        {{-0.1f, -0.1f, 0}, 4, false}, {{0.5f, 0.5f, 0}, 0, false}, {{0.5f, 0.5f, 0}, -1, false},
    };
    for (const PointCase &c : points)
        EXPECT_EQ(PointInPolygon(c.Point, Square, c.Count), c.Inside) << c.Point << " count " << c.Count;

    struct SegmentCase
    {
        KaCVec3D Segment[2];
        int Count;
        bool Hits;
    };
    // A hit needs both a strict plane crossing and the crossing point inside the polygon; fewer
    // than three vertices give no plane to cross.
    const SegmentCase segments[] = {
        {{{0.5f, 0.5f, -1}, {0.5f, 0.5f, 1}}, 4, true},
        {{{0.5f, 0.5f, 3}, {0.5f, 0.5f, 1}}, 4, false}, // does not reach the plane
        {{{1.5f, 0.5f, -1}, {1.5f, 0.5f, 1}}, 4, false}, // crosses the plane beside the square
        {{{0, -1, -1}, {1, 2, 1}}, 4, true},             // slanted, meets it at (0.5, 0.5)
        {{{0.5f, 0.5f, 0}, {0.5f, 0.5f, 1}}, 4, false},  // an end on the plane
        {{{0.5f, 0.5f, -1}, {0.5f, 0.5f, 1}}, 2, false}, // no plane from fewer than three vertices
        {{{0.5f, 0.5f, -1}, {0.5f, 0.5f, 1}}, 0, false},
    };
    for (const SegmentCase &c : segments)
        EXPECT_EQ(LineHitsPolygon(Square, c.Segment, c.Count), c.Hits) << c.Segment[0] << " count " << c.Count;

    struct SphereCase
    {
        KaCVec3D Centre;
        float Radius;
        int Count;
        bool Hits;
    };
    // Only the first three Square-shaped corners matter here, because Triangle is passed. Beside
    // the hypotenuse, (2.5, 0.5) lies (3 - 2) / sqrt 2, about 0.707, from it, inside radius 1.
    // (-0.5, 1, 0.5) is also about 0.707 from (0, 1, 0) on the left edge, while (3, 3, 0) is about
    // 2.83 from the hypotenuse.
    const SphereCase spheres[] = {
        {{0.5f, 0.5f, 0.5f}, 1, 3, true},      // above the interior
        {{0.5f, 0.5f, -0.5f}, 1, 3, true},     // below it
        {{0.5f, 0.5f, 1}, 1, 3, false},        // touching the plane: not a hit
        {{2.5f, 0.5f, 0}, 1, 3, true},         // beside the hypotenuse, reaching it
        {{-0.5f, 1, 0.5f}, 1, 3, true},        // beside the left edge, reaching it
        {{3, 3, 0}, 1, 3, false},              // in the plane, far from every edge
        {{0.5f, 0.5f, 0.5f}, 1, 2, false},
    };
    for (const SphereCase &c : spheres)
        EXPECT_EQ(SphereHitsPolygon(Triangle, c.Centre, c.Count, c.Radius), c.Hits) << c.Centre;

    // The centre lies 0.5 below the bottom edge: radius 0.6 reaches it, radius 0.5 only touches
    // and is rejected, and a count of 0 gives no edges at all.
    EXPECT_TRUE(SphereTouchesEdge(KaCVec3D(0.5f, -0.5f, 0), Square, 4, 0.6f));
    EXPECT_FALSE(SphereTouchesEdge(KaCVec3D(0.5f, -0.5f, 0), Square, 4, 0.5f));
    EXPECT_FALSE(SphereTouchesEdge(KaCVec3D(0.5f, -0.5f, 0), Square, 0, 10));
}

TEST(KaCGeometry, TangentBasis)
{
    struct Case
    {
        const char *Name;
        KaCVec2D t1, t2;
        KaCVec3D Reference, TangentIn, BinormalIn;
        KaCVec3D Tangent, Binormal, Normal;
    };
    // Corners (0, 0, 0), (1, 0, 0), (0, 1, 0); t0 is (0, 0).
    const Case cases[] = {
        {"regular", {1, 0}, {0, 1}, {0, 0, 1}, {}, {}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        // The normal turns to face the reference; the binormal is not recomputed.
        {"flipped", {1, 0}, {0, 1}, {0, 0, -1}, {}, {}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
        // Equal texture coordinates: the entry values are kept, then normalised.
        {"flat uv", {0, 0}, {0, 0}, {0, 0, 1}, {0, 5, 0}, {0, 0, 2}, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}},
    };
    const KaCVec3D p0(0, 0, 0), p1(1, 0, 0), p2(0, 1, 0);
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Tangent and Binormal are read on entry as well as written, which the flat uv case relies
        // on; Normal starts at (9, 9, 9) so an unwritten output fails.
        KaCVec3D Tangent = c.TangentIn, Binormal = c.BinormalIn, Normal(9, 9, 9);
        ComputeTangentBasis(p0, p1, p2, KaCVec2D(0, 0), c.t1, c.t2, c.Reference, Tangent, Binormal, Normal);
        ExpectVec(Tangent, c.Tangent);
        ExpectVec(Binormal, c.Binormal);
        ExpectVec(Normal, c.Normal);
    }
}
