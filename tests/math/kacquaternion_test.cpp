/*
 * Exercises KaCQuaternion under Google Test. It covers the default identity, axis-angle and Euler
 * conversions, conversion to matrices and back, rotation helpers, arithmetic, normalisation and
 * stream text. ExpectQuat and ExpectVec compare one component at a time within a tolerance and
 * print the actual value on failure. Unit supplies normalised inputs for the matrix cases. Most
 * tests walk a table of cases, and SCOPED_TRACE names the case that failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "math/kacmatrix3x3.h"
#include "math/kacmatrix4x4.h"
#include "math/kacquaternion.h"

namespace
{
// sin 45° = cos 45° in float, so a 90-degree turn about a unit axis has that axis component and w
// both equal to Half.
const float Half = 0.70710677f;
const float Pi = 3.14159265f;

// Compares signed components, so -q fails against q even though both give the same rotation;
// callers negate the expectation where a conversion flips the sign.
void ExpectQuat(const KaCQuaternion &Actual, const KaCQuaternion &Expected, float Tolerance = 1e-6f)
{
    EXPECT_NEAR(Actual.x, Expected.x, Tolerance) << Actual;
    EXPECT_NEAR(Actual.y, Expected.y, Tolerance) << Actual;
    EXPECT_NEAR(Actual.z, Expected.z, Tolerance) << Actual;
    EXPECT_NEAR(Actual.w, Expected.w, Tolerance) << Actual;
}

void ExpectVec(const KaCVec3D &Actual, const KaCVec3D &Expected, float Tolerance = 1e-6f)
{
    EXPECT_NEAR(Actual.x, Expected.x, Tolerance) << Actual;
    EXPECT_NEAR(Actual.y, Expected.y, Tolerance) << Actual;
    EXPECT_NEAR(Actual.z, Expected.z, Tolerance) << Actual;
}

// Normalises an arbitrary 4-tuple so it is a valid rotation; for example (1, 2, 3, 4) is divided
// by sqrt(30).
KaCQuaternion Unit(float x, float y, float z, float w)
{
    KaCQuaternion q(x, y, z, w);
    q.Normalize();
    return q;
}
}

TEST(KaCQuaternion, DefaultIsTheIdentity)
{
    const KaCQuaternion q;
    EXPECT_EQ(q, KaCQuaternion(0, 0, 0, 1));
    // A default-built KaCMatrix4x4 is all zeros, as the last check shows, so Identity() must be
    // called before comparing.
    KaCMatrix4x4 Identity;
    Identity.Identity();
    EXPECT_EQ(q.ToMatrix4x4(), Identity);
    EXPECT_EQ(KaCMatrix4x4(), KaCMatrix4x4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST(KaCQuaternion, AxisAngleConversions)
{
    KaCVec3D Axis(0, 0, 2);
    KaCQuaternion q;
    // The later check on Axis shows FromAxisAngle normalises the passed vector in place; (0, 0, 2)
    // becomes (0, 0, 1).
    q.FromAxisAngle(Axis, Pi / 2);
    EXPECT_EQ(Axis, KaCVec3D(0, 0, 1));
    ExpectQuat(q, KaCQuaternion(0, 0, Half, Half));

    struct Case
    {
        float Angle, x, y, z;
        KaCQuaternion Expected;
    };
    // Angles are in degrees. For -90 about (3, 0, 4), the axis becomes (0.6, 0, 0.8), sin(-45°) =
    // -Half gives x and z, and cos(-45°) = Half gives w; a zero angle gives the identity whatever
    // the axis.
    const Case cases[] = {
        {90, 1, 0, 0, {Half, 0, 0, Half}},
        {90, 0, 2, 0, {0, Half, 0, Half}},
        // Each component 0 or 1: used unnormalised.
        {90, 1, 1, 0, {Half, Half, 0, Half}},
        {180, 0, 0, 1, {0, 0, 1, 0}},
        {90, 0, 0, -1, {0, 0, -Half, Half}},
        {0, 0, 3, 4, {0, 0, 0, 1}},
        {-90, 3, 0, 4, {-0.6f * Half, 0, -0.8f * Half, Half}},
    };
    for (const Case &c : cases)
    {
        KaCQuaternion r;
        r.FromAxisAngleDegrees(c.Angle, c.x, c.y, c.z);
        SCOPED_TRACE(testing::Message() << c.Angle << " about " << c.x << "," << c.y << "," << c.z);
        ExpectQuat(r, c.Expected);
    }

    const KaCQuaternion z90(0, 0, Half, Half);
    // GetAngle answers in radians although FromAxisAngleDegrees takes degrees.
    EXPECT_NEAR(z90.GetAngle(), Pi / 2, 1e-6f);
    ExpectVec(z90.GetAxis(), KaCVec3D(0, 0, 1));
}

TEST(KaCQuaternion, EulerConversions)
{
    KaCQuaternion q;
    // FromEuler takes degrees in x, y, z order; ToEuler returns radians in the same order.
    q.FromEuler(0, 0, 90);
    ExpectQuat(q, KaCQuaternion(0, 0, Half, Half));
    ExpectVec(q.ToEuler(), KaCVec3D(0, 0, Pi / 2));

    // Round trips inside the principal ranges, and agreement with qz qy qx.
    struct Case
    {
        float a, b, c;
    };
    const Case cases[] = {
        {0, 0, 0}, {90, 0, 0}, {0, 45, 0}, {30, -60, 120}, {-170, 80, 180}, {180, -89, -179}, {10, 20, 30},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b << "," << c.c);
        KaCQuaternion e;
        e.FromEuler(KaCVec3D(c.a, c.b, c.c));
        const KaCVec3D Back = e.ToEuler();
        const float ToRadians = Pi / 180.0f;
        // Every case keeps y within [-90, 90] degrees, where it has a single value, so it is
        // compared directly; x and z may wrap.
        EXPECT_NEAR(Back.y, c.b * ToRadians, 2e-3f);
        // +pi and -pi name the same angle.
        EXPECT_NEAR(std::remainder(Back.x - c.a * ToRadians, 2 * Pi), 0.0f, 1e-4f);
        EXPECT_NEAR(std::remainder(Back.z - c.c * ToRadians, 2 * Pi), 0.0f, 1e-4f);

        KaCQuaternion qx, qy, qz;
        qx.FromAxisAngleDegrees(c.a, 1, 0, 0);
        qy.FromAxisAngleDegrees(c.b, 0, 1, 0);
        qz.FromAxisAngleDegrees(c.c, 0, 0, 1);
        // The x rotation is rightmost, so it is applied first, then y, then z.
        ExpectQuat(e, qz * qy * qx, 2e-6f);
    }
}

TEST(KaCQuaternion, MatrixConversionsRoundTrip)
{
    struct Case
    {
        KaCQuaternion q;
        bool Negated; // w < 0 comes back as -q
    };
    const Case cases[] = {
        {{0, 0, 0, 1}, false},
        {{0, 0, Half, Half}, false},
        {Unit(1, 2, 3, 4), false},
        {Unit(-0.3f, 0.5f, 0.1f, 0.2f), false},
        {Unit(1, 2, 3, -4), true},
        {Unit(0.9f, -0.1f, 0.2f, -0.3f), true},
        // 180-degree rotations: the trace test fails and the largest diagonal picks the step.
        {{1, 0, 0, 0}, false},
        {{0, 1, 0, 0}, false},
        {{0, 0, 1, 0}, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.q);
        // q and -q build the same matrix, so the sign cannot survive the round trip.
        const KaCQuaternion Expected = c.Negated ? -c.q : c.q;
        KaCMatrix3x3 m3;
        // ToMatrix3x3 fills the matrix it is given and returns a reference to that same object.
        EXPECT_EQ(&c.q.ToMatrix3x3(m3), &m3);
        KaCQuaternion From3;
        From3.FromMatrix3x3(m3);
        ExpectQuat(From3, Expected, 1e-5f);

        KaCMatrix4x4 m4;
        m4.SetRotation(c.q);
        KaCQuaternion From4;
        From4.FromMatrix4x4(m4);
        ExpectQuat(From4, Expected, 1e-5f);

        // SetRotation(q) is ToMatrix4x4 transposed; the 3x3 form matches it element for element.
        const KaCMatrix4x4 Columns = c.q.ToMatrix4x4();
        // Only the upper-left 3x3 block is checked; the 4x4's fourth row and column are not.
        for (int r = 0; r < 3; ++r)
        {
            for (int k = 0; k < 3; ++k)
            {
                EXPECT_NEAR(m4[4 * r + k], Columns[4 * k + r], 1e-6f);
                EXPECT_NEAR(m3.Data[3 * r + k], m4[4 * r + k], 1e-6f);
            }
        }
    }
}

TEST(KaCQuaternion, MatrixWithoutPositiveTraceTakesTheLargestDiagonal)
{
    // Row-order 3x3 elements. The off-diagonal pairs are made unequal on purpose so
    // that each step gives a different answer; a tie goes to the later step.
    const float q = 0.53033009f; // 1.5 / (2 sqrt 2)
    struct Case
    {
        float m[9];
        KaCQuaternion Expected;
    };
    // Trace for the fourth case: the trace is -1, and m0 and m4 tie at 0, so the y step runs. y =
    // Half, and the expected x = (m1 + m3) / (4 Half) = 1.5 / (2 sqrt 2) = q.
    const Case cases[] = {
        {{1, 0, 0, 0, -1, 0, 0, 0, -1}, {1, 0, 0, 0}},
        {{-1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 1, 0, 0}},
        {{-1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 1, 0}},
        // m0 = m4 > m8: the y step.
        {{0, 1, 0, 0.5f, 0, 0, 0, 0, -1}, {q, Half, 0, 0}},
        // m4 = m8 > m0: the z step.
        {{-1, 0, 0, 0, 0, 1, 0, 0.5f, 0}, {0, q, Half, 0}},
        // m0 = m8 > m4: the z step.
        {{0, 0, 1, 0, -1, 0, 0.5f, 0, 0}, {q, 0, Half, 0}},
    };
    for (const Case &c : cases)
    {
        KaCMatrix3x3 m3;
        KaCMatrix4x4 m4;
        // The 4x4's fourth row and column keep the zeros of its default constructor.
        for (int r = 0; r < 3; ++r)
        {
            for (int k = 0; k < 3; ++k)
            {
                m3.Data[3 * r + k] = c.m[3 * r + k];
                m4[4 * r + k] = c.m[3 * r + k];
            }
        }
        KaCQuaternion From3, From4;
        From3.FromMatrix3x3(m3);
        From4.FromMatrix4x4(m4);
        SCOPED_TRACE(testing::Message() << c.Expected);
        ExpectQuat(From3, c.Expected);
        ExpectQuat(From4, c.Expected);
    }
}

TEST(KaCQuaternion, RotationAxesAndVectors)
{
    const KaCQuaternion z90(0, 0, Half, Half);
    // Right, up and forward are the x, y and -z axes rotated by 90° about z; forward lies on the
    // axis, so it stays (0, 0, -1).
    ExpectVec(z90.GetRight(), KaCVec3D(0, 1, 0));
    ExpectVec(z90.GetUp(), KaCVec3D(-1, 0, 0));
    ExpectVec(z90.GetForward(), KaCVec3D(0, 0, -1));
    // The column matrix turns x into y, applied as a point transform.
    ExpectVec(KaCVec3D(1, 0, 0) * z90.ToMatrix4x4(), KaCVec3D(0, 1, 0));

    KaCQuaternion v(1, 0, 0, 0);
    // Gives (0, 1, 0, 0), a +90° turn of x. That matches q v q*; the reverse order q* v q would
    // give -y.
    v.Rotate(z90);
    ExpectQuat(v, KaCQuaternion(0, 1, 0, 0));
    // A vector operand acts as the pure quaternion (x, y, z, 0).
    ExpectQuat(z90 * KaCVec3D(1, 0, 0), z90 * KaCQuaternion(1, 0, 0, 0));
}

TEST(KaCQuaternion, ProductsAndArithmetic)
{
    const KaCQuaternion z90(0, 0, Half, Half);
    ExpectQuat(z90 * z90, KaCQuaternion(0, 0, 1, 0));
    // i j = k, j i = -k.
    EXPECT_EQ(KaCQuaternion(1, 0, 0, 0) * KaCQuaternion(0, 1, 0, 0), KaCQuaternion(0, 0, 1, 0));
    EXPECT_EQ(KaCQuaternion(0, 1, 0, 0) * KaCQuaternion(1, 0, 0, 0), KaCQuaternion(0, 0, -1, 0));
    const KaCQuaternion a(1, 2, 3, 4), b(-2, 0.5f, 1, 3);
    // Hamilton product with w as the scalar part: w = 4·3 − (1·−2 + 2·0.5 + 3·1) = 10 and x = 4·−2
    // + 1·3 + 2·1 − 3·0.5 = −4.5.
    EXPECT_EQ(a * b, KaCQuaternion(-4.5f, 1, 17.5f, 10));

    KaCQuaternion c = a;
    c *= b;
    EXPECT_EQ(c, a * b);
    c = a;
    // *= with a vector multiplies on the right by the pure quaternion.
    c *= KaCVec3D(1, 0, 0);
    EXPECT_EQ(c, a * KaCQuaternion(1, 0, 0, 0));

    EXPECT_EQ(a + b, KaCQuaternion(-1, 2.5f, 4, 7));
    EXPECT_EQ(a - b, KaCQuaternion(3, 1.5f, 2, 1));
    EXPECT_EQ(a * 2.0f, KaCQuaternion(2, 4, 6, 8));
    EXPECT_EQ(a / 2.0f, KaCQuaternion(0.5f, 1, 1.5f, 2));
    EXPECT_EQ(-a, KaCQuaternion(-1, -2, -3, -4));
    EXPECT_EQ(a.Conjugate(), KaCQuaternion(-1, -2, -3, 4));
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a != KaCQuaternion(1, 2, 3, 4));

    KaCQuaternion d = a;
    d += b;
    d -= b;
    d *= 4.0f;
    d /= 2.0f;
    EXPECT_EQ(d, KaCQuaternion(2, 4, 6, 8));
    // Index 3 is w and 0 is x; GetVector returns x, y, z without w.
    d[3] = 9;
    EXPECT_EQ(d[0], 2.0f);
    EXPECT_EQ(d.GetW(), 9.0f);
    EXPECT_EQ(d.GetVector(), KaCVec3D(2, 4, 6));
}

TEST(KaCQuaternion, NormalizeAndText)
{
    KaCQuaternion q(0, 0, 0, 2);
    q.Normalize();
    EXPECT_EQ(q, KaCQuaternion(0, 0, 0, 1));
    KaCQuaternion Unit(0, 0, 0, 1);
    // An already unit quaternion comes back exactly unchanged, since EXPECT_EQ allows no
    // tolerance.
    Unit.Normalize();
    EXPECT_EQ(Unit, KaCQuaternion(0, 0, 0, 1));
    KaCQuaternion r(1, 2, 2, 4);
    // 1 + 4 + 4 + 16 = 25, so the length is 5 and normalising divides each component by 5.
    EXPECT_FLOAT_EQ(r.Length(), 5.0f);
    r.Normalize();
    ExpectQuat(r, KaCQuaternion(0.2f, 0.4f, 0.4f, 0.8f));

    std::ostringstream Stream;
    Stream << KaCQuaternion();
    // Stream text puts W first, then X, Y, Z, with no separators and a trailing newline.
    EXPECT_EQ(Stream.str(), "W:1X:0Y:0Z:0\n");
}
