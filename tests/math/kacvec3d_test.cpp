/*
 * Tests KaCVec2D, KaCVec3D and KaCVec4D under Google Test. It checks normalisation and its
 * snapping of tiny parts, the length family, the division guards that differ between the types,
 * and IEEE equality. It also checks out-of-range indexing, the in-place cross product, colour
 * packing, text forms, constructors and memory layout, arithmetic, and AddTangent. Most tests walk
 * a table of cases, and ExpectVec compares within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <type_traits>

#include "math/kacvec2d.h"
#include "math/kacvec3d.h"
#include "math/kacvec4d.h"

namespace
{
void ExpectVec(const KaCVec3D &Actual, const KaCVec3D &Expected, float Tolerance = 1e-6f)
{
    EXPECT_NEAR(Actual.x, Expected.x, Tolerance) << Actual;
    EXPECT_NEAR(Actual.y, Expected.y, Tolerance) << Actual;
    EXPECT_NEAR(Actual.z, Expected.z, Tolerance) << Actual;
}
}

TEST(KaCVec3D, NormalizeKeepsTinyLengthsAndSnapsTinyComponents)
{
    struct Case
    {
        KaCVec3D In, Expected;
    };
    // Per the table, a length of at most 0.0001 is not scaled. Any component under a floor that
    // lies between 0.00005 (snapped) and 0.0001 (kept) becomes zero, so (0.00005, 0, 0) is left
    // unscaled and then snaps to zero.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{0.00005f, 0, 0}, {0, 0, 0}},
        {{1, 0.00002f, 0}, {1, 0, 0}},
        // A length of exactly 0.0001 is kept, and the component is not below the floor.
        {{0.0001f, 0, 0}, {0.0001f, 0, 0}},
        {{0, 0, -2}, {0, 0, -1}},
        // After scaling, y is 0.00005 and snaps; the result is not renormalised.
        {{10000, 0.5f, 0}, {1, 0, 0}},
    };
    for (const Case &c : cases)
    {
        KaCVec3D v = c.In;
        v.Normalize();
        SCOPED_TRACE(c.In.ToString());
        ExpectVec(v, c.Expected);
        // Snapped components are exactly zero, not merely small.
        for (int i = 0; i < 3; ++i)
        {
            // Checks exact zero; -0.0f also passes, since it compares equal to 0.0f.
            if (c.Expected[i] == 0.0f)
            {
                EXPECT_EQ(v[i], 0.0f);
            }
        }
    }
}

TEST(KaCVec3D, LengthFamilyOnZeroAndRegularVectors)
{
    const KaCVec3D Zero;
    // The zero vector yields zero from Normalized and from InverseLength, not a division by zero.
    EXPECT_EQ(Zero.Normalized(), KaCVec3D(0, 0, 0));
    EXPECT_EQ(Zero.InverseLength(), 0.0f);
    EXPECT_EQ(Zero.Length(), 0.0f);

    const KaCVec3D v(3, 4, 0);
    EXPECT_FLOAT_EQ(v.Length(), 5.0f);
    EXPECT_FLOAT_EQ(v.InverseLength(), 0.2f);
    ExpectVec(v.Normalized(), KaCVec3D(0.6f, 0.8f, 0));
    // Normalized has no snapping: a tiny vector still becomes unit length.
    ExpectVec(KaCVec3D(0.00005f, 0, 0).Normalized(), KaCVec3D(1, 0, 0));

    KaCVec3D g(3, 4, 0);
    // Returns the length from before normalising, 5, and normalises g in place.
    EXPECT_FLOAT_EQ(g.NormalizeGetLength(), 5.0f);
    ExpectVec(g, KaCVec3D(0.6f, 0.8f, 0));
    // 1·4 + 2·−5 + 3·6 = 4 − 10 + 18 = 12.
    EXPECT_FLOAT_EQ(KaCVec3D(1, 2, 3).Dot(KaCVec3D(4, -5, 6)), 12.0f);
    // The difference is (3, 4, 0), so the distance is 5.
    EXPECT_FLOAT_EQ(KaCVec3D(1, 1, 1).Distance(KaCVec3D(4, 5, 1)), 5.0f);
}

TEST(KaCVec3D, DivisionGuardsZeroDivisors)
{
    // Where a divisor component is zero, that quotient component is set to zero; -0.0f compares
    // equal to zero, so it is caught too.
    EXPECT_EQ(KaCVec3D(1, 2, 3) / KaCVec3D(0, 2, 0), KaCVec3D(0, 1, 0));
    EXPECT_EQ(KaCVec3D(1, 2, 3) / KaCVec3D(-0.0f, 2, 0), KaCVec3D(0, 1, 0));
    // Dividing by a zero scalar gives the zero vector, while the in-place form below leaves the
    // vector as it was.
    EXPECT_EQ(KaCVec3D(1, 2, 3) / 0.0f, KaCVec3D(0, 0, 0));
    EXPECT_EQ(KaCVec3D(2, 4, 6) / 2.0f, KaCVec3D(1, 2, 3));

    KaCVec3D a(1, 2, 3);
    // The in-place form returns the unchanged value.
    EXPECT_EQ(a /= 0.0f, KaCVec3D(1, 2, 3));
    EXPECT_EQ(a, KaCVec3D(1, 2, 3));
    a /= KaCVec3D(0, 2, 0);
    EXPECT_EQ(a, KaCVec3D(0, 1, 0));

    KaCVec2D b(1, 2);
    EXPECT_EQ(b / KaCVec2D(0, 2), KaCVec2D(0, 1));
    EXPECT_EQ(b / 0.0f, KaCVec2D(0, 0));
    b /= 0.0f;
    EXPECT_EQ(b, KaCVec2D(1, 2));
    b /= KaCVec2D(2, 0);
    EXPECT_EQ(b, KaCVec2D(0.5f, 0));
}

TEST(KaCVec4D, DivisionIsUnguardedExceptInPlace)
{
    const float Inf = std::numeric_limits<float>::infinity();
    // KaCVec4D's operator/ has no guard, so 1/0 and 3/0 give +infinity, unlike KaCVec3D and
    // KaCVec2D.
    const KaCVec4D q = KaCVec4D(1, 2, 3, 4) / KaCVec4D(0, 2, 0, 1);
    EXPECT_EQ(q, KaCVec4D(Inf, 1, Inf, 4));

    KaCVec4D a(1, 2, 3, 4);
    // The in-place component form is guarded like the 3D one and writes zeros where the divisor is
    // zero.
    a /= KaCVec4D(0, 2, 0, 1);
    EXPECT_EQ(a, KaCVec4D(0, 1, 0, 4));

    KaCVec4D b(1, 2, 3, 4);
    b /= 0.0f;
    EXPECT_EQ(b, KaCVec4D(1, 2, 3, 4));
    EXPECT_TRUE(std::isinf((KaCVec4D(1, 2, 3, 4) / 0.0f).x));
    EXPECT_EQ(KaCVec4D(2, 4, 6, 8) / 2.0f, KaCVec4D(1, 2, 3, 4));
    b *= 2.0f;
    EXPECT_EQ(b, KaCVec4D(2, 4, 6, 8));
}

TEST(KaCVec, EqualityFollowsIeee)
{
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        KaCVec3D a, b;
        bool Equal;
    };
    // Components are compared with float ==, so 0 equals -0 and NaN never equals itself; != is the
    // exact negation.
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, true},
        {{1, 2, 3}, {1, 5, 6}, false},
        {{1, 2, 3}, {1, 2, 4}, false},
        {{0.0f, 0, 0}, {-0.0f, 0, 0}, true},
        {{NaN, 0, 0}, {NaN, 0, 0}, false},
    };
    for (const Case &c : cases)
    {
        EXPECT_EQ(c.a == c.b, c.Equal) << c.a << " vs " << c.b;
        EXPECT_EQ(c.a != c.b, !c.Equal) << c.a << " vs " << c.b;
    }
    const KaCVec3D n(0, NaN, 0);
    EXPECT_FALSE(n == n);
    EXPECT_TRUE(n != n);
    EXPECT_FALSE(KaCVec2D(NaN, 0) == KaCVec2D(NaN, 0));
    EXPECT_TRUE(KaCVec4D(0, 0, 0, NaN) != KaCVec4D(0, 0, 0, NaN));
}

TEST(KaCVec, IndexOutsideTheComponentsGivesZero)
{
    const KaCVec2D a(1, 2);
    const KaCVec3D b(1, 2, 3);
    const KaCVec4D c(1, 2, 3, 4);
    struct Case
    {
        int Index;
        float Vec2, Vec3, Vec4;
    };
    // Any index outside the type's components reads 0, including negative ones and index 2 on a 2D
    // vector.
    const Case cases[] = {
        {-1, 0, 0, 0}, {0, 1, 1, 1}, {1, 2, 2, 2}, {2, 0, 3, 3}, {3, 0, 0, 4}, {4, 0, 0, 0}, {-100000, 0, 0, 0},
    };
    for (const Case &k : cases)
    {
        EXPECT_EQ(a[k.Index], k.Vec2) << k.Index;
        EXPECT_EQ(b[k.Index], k.Vec3) << k.Index;
        EXPECT_EQ(c[k.Index], k.Vec4) << k.Index;
    }
}

TEST(KaCVec3D, CrossUsesTheOldComponents)
{
    struct Case
    {
        KaCVec3D a, b, Expected;
    };
    // For (1,2,3) × (4,5,6): x = 2·6 − 3·5 = −3, y = 3·4 − 1·6 = 6, z = 1·5 − 2·4 = −3. If y used
    // the overwritten x it would give 3·4 − (−3)·6 = 30.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{1, 2, 3}, {1, 2, 3}, {0, 0, 0}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
    };
    for (const Case &c : cases)
    {
        KaCVec3D v = c.a;
        v.Cross(c.b);
        EXPECT_EQ(v, c.Expected) << c.a << " x " << c.b;
    }
}

TEST(KaCVec3D, PackedMapsUnitNormalsIntoColourRange)
{
    struct Case
    {
        KaCVec3D In, Expected;
    };
    // The vector is normalised, then mapped by v·0.5 + 0.5; (3,4,0) becomes (0.6,0.8,0) and then
    // (0.8,0.9,0.5). The zero vector stays zero, so it maps to 0.5 in each component.
    const Case cases[] = {
        {{0, 0, 5}, {0.5f, 0.5f, 1}},
        {{0, 0, 0}, {0.5f, 0.5f, 0.5f}},
        {{-3, 0, 0}, {0, 0.5f, 0.5f}},
        {{3, 4, 0}, {0.8f, 0.9f, 0.5f}},
    };
    for (const Case &c : cases)
    {
        ExpectVec(c.In.Packed(), c.Expected);
        KaCVec3D v = c.In;
        // PackToColor applies the same mapping in place.
        v.PackToColor();
        ExpectVec(v, c.Expected);
    }
}

TEST(KaCVec, TextForms)
{
    // ToString prints three decimals for 3D and six for 2D and 4D.
    EXPECT_EQ(KaCVec3D(1, 2, 3).ToString(), "X:1.000 Y:2.000 Z:3.000");
    EXPECT_EQ(KaCVec2D(0.5f, -1).ToString(), "X:0.500000 Y:-1.000000");
    EXPECT_EQ(KaCVec4D(1, 0, 0.25f, 1).ToString(), "X:1.000000 Y:0.000000 Z:0.250000 W:1.000000");
    // The whole text comes back whatever the magnitude.
    const std::string Big = KaCVec3D(1e30f, 0, 0).ToString();
    EXPECT_EQ(Big.size(), std::string("X:1000000015047466219876688855040.000 Y:0.000 Z:0.000").size());
    EXPECT_EQ(Big.substr(Big.size() - 16), " Y:0.000 Z:0.000");

    std::ostringstream s3, s2, s4;
    s3 << KaCVec3D(1, 2.5f, 0);
    EXPECT_EQ(s3.str(), "X:1 Y:2.5 Z:0");
    s2 << KaCVec2D(-1, 0.25f);
    EXPECT_EQ(s2.str(), "X:-1 Y:0.25");
    // Stream output follows the stream's own formatting, so a precision of 2 counts significant
    // digits: 1.125 prints as 1.1.
    s4.precision(2);
    s4 << KaCVec4D(1.125f, 2, 3, 4);
    EXPECT_EQ(s4.str(), "X:1.1 Y:2 Z:3 W:4");
}

TEST(KaCVec, ConstructorsAndConversions)
{
    struct Case
    {
        KaCVec4D Built, Expected;
    };
    // Missing components start at zero, so a 4D vector built from 3D gets w = 0; converting to a
    // smaller type drops the trailing components.
    const Case cases[] = {
        {KaCVec4D(), {0, 0, 0, 0}},
        {KaCVec4D(1), {1, 0, 0, 0}},
        {KaCVec4D(1, 2), {1, 2, 0, 0}},
        {KaCVec4D(1, 2, 3), {1, 2, 3, 0}},
        {KaCVec4D(KaCVec3D(1, 2, 3)), {1, 2, 3, 0}},
        {KaCVec4D(KaCVec2D(1, 2)), {1, 2, 0, 0}},
        {KaCVec4D(KaCVec3D(1, 2, 3), 4), {1, 2, 3, 4}},
        {KaCVec4D(KaCVec2D(1, 2), 3, 4), {1, 2, 3, 4}},
        {KaCVec4D(KaCVec2D(1, 2), KaCVec2D(3, 4)), {1, 2, 3, 4}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.Built, c.Expected) << c.Built;

    EXPECT_EQ(KaCVec3D(KaCVec4D(1, 0.5f, 0.25f, 0)), KaCVec3D(1, 0.5f, 0.25f));
    EXPECT_EQ(KaCVec3D(KaCVec2D(1, 2)), KaCVec3D(1, 2, 0));
    EXPECT_EQ(KaCVec3D(7), KaCVec3D(7, 0, 0));
    EXPECT_EQ(KaCVec3D(7, 8), KaCVec3D(7, 8, 0));
    EXPECT_EQ(KaCVec2D(KaCVec3D(1, 2, 3)), KaCVec2D(1, 2));
    EXPECT_EQ(KaCVec2D(KaCVec4D(1, 2, 3, 4)), KaCVec2D(1, 2));
    EXPECT_EQ(KaCVec2D(5), KaCVec2D(5, 0));
    // Each vector is its floats and nothing else, so it can go to OpenGL as an array.
    EXPECT_EQ(sizeof(KaCVec2D), 2 * sizeof(float));
    EXPECT_EQ(sizeof(KaCVec3D), 3 * sizeof(float));
    EXPECT_EQ(sizeof(KaCVec4D), 4 * sizeof(float));
}

TEST(KaCVec, ArithmeticAndInPlaceForms)
{
    KaCVec2D a(1, 2);
    // Prefix ++ adds 1 to every component and returns the new value.
    const KaCVec2D r = ++a;
    EXPECT_EQ(r, KaCVec2D(2, 3));
    EXPECT_EQ(a, KaCVec2D(2, 3));
    EXPECT_EQ(--a, KaCVec2D(1, 2));

    // In-place forms hand back a copy, not the vector itself.
    static_assert(std::is_same<decltype(std::declval<KaCVec3D &>() += KaCVec3D()), KaCVec3D>::value, "");
    static_assert(std::is_same<decltype(std::declval<KaCVec3D &>() = KaCVec3D()), KaCVec3D &>::value, "");
    KaCVec3D v(1, 2, 3);
    (v += KaCVec3D(1, 1, 1)).SetX(100);
    // SetX changed only the copy returned by +=, so v holds just the sum.
    EXPECT_EQ(v, KaCVec3D(2, 3, 4));

    struct Case
    {
        KaCVec3D Result, Expected;
    };
    const KaCVec3D p(1, 2, 3), q(4, 5, 6);
    const Case cases[] = {
        {p + q, {5, 7, 9}},   {p - q, {-3, -3, -3}}, {p * q, {4, 10, 18}},
        {p + 1.0f, {2, 3, 4}}, {p - 1.0f, {0, 1, 2}}, {p * 2.0f, {2, 4, 6}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.Result, c.Expected);

    KaCVec3D w(1, 2, 3);
    w.Negate();
    EXPECT_EQ(w, KaCVec3D(-1, -2, -3));
    // SetZero, IncZ, IncX and DecY change w itself, so the chain reaches it: (0,0,0), then z + 2,
    // x + 1, y − 3, giving (1, −3, 2).
    w.SetZero().IncZ(2).IncX(1).DecY(3);
    EXPECT_EQ(w, KaCVec3D(1, -3, 2));
    KaCVec4D c(1, 2, 3, 4);
    c += 1.0f;
    c -= KaCVec4D(1, 1, 1, 1);
    c *= KaCVec4D(2, 2, 2, 2);
    EXPECT_EQ(c, KaCVec4D(2, 4, 6, 8));
}

TEST(KaCVec3D, AddTangentAddsTheUnitTriangleDirection)
{
    struct Case
    {
        KaCVec3D Start, p1, p2;
        KaCVec2D uv1, uv2;
        KaCVec3D Expected;
    };
    // p0 is the origin, uv0 is (0, 0) and the normal is +z in every case.
    const Case cases[] = {
        // r = e1 s2 + e2 s1 = (0, 1, 0).
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0}, {0, 1}, {0, 1, 0}},
        // Swapped texture axes flip both s terms; e1's part along the normal is dropped.
        {{1, 1, 1}, {1, 0, 5}, {0, 1, 0}, {0, 1}, {1, 0}, {0, 1, 1}},
        // A zero r adds nothing.
        {{1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0}, {0, 0}, {1, 2, 3}},
        // Only the direction of r counts.
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {4, 0}, {0, 4}, {0, 1, 0}},
    };
    for (const Case &c : cases)
    {
        KaCVec3D v = c.Start;
        // Arguments are p0, p1, p2, the normal, then uv0, uv1, uv2; the direction is added to v,
        // so the third case keeps its start value.
        v.AddTangent(KaCVec3D(0, 0, 0), c.p1, c.p2, KaCVec3D(0, 0, 1), KaCVec2D(0, 0), c.uv1, c.uv2);
        ExpectVec(v, c.Expected);
    }
}
