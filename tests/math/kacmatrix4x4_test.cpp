/*
 * These tests check KaCMatrix4x4: inversion with row exchange, products in column order, element
 * access and arithmetic, the rotation setters and product with vectors. The rotation setters are
 * checked against KaCQuaternion's matrices. Elements are addressed 0..15 with the translation in
 * 12..14, yet the stream output prints rows, showing that translation in the last column. A
 * default matrix is all zeros, so the helpers start from Identity before setting the translation.
 * Invert leaves the identity when the matrix is singular.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "math/kacmatrix3x3.h"
#include "math/kacmatrix4x4.h"
#include "math/kacquaternion.h"
#include "math/kacvec4d.h"

namespace
{
// A float Pi makes the angles themselves slightly inexact, which is why the rotation comparisons
// allow 2e-6.
const float Pi = 3.14159265f;

KaCMatrix4x4 Identity()
{
    KaCMatrix4x4 m;
    m.Identity();
    return m;
}

KaCMatrix4x4 Translation(float x, float y, float z)
{
    // SetTranslation writes only elements 12..14, so starting from the all-zero default would give
    // no diagonal.
    KaCMatrix4x4 m = Identity();
    m.SetTranslation(x, y, z);
    return m;
}

KaCMatrix4x4 Diagonal(float a, float b, float c, float d)
{
    // The values go in storage order, so the diagonal sits at elements 0, 5, 10 and 15.
    return KaCMatrix4x4(a, 0, 0, 0, 0, b, 0, 0, 0, 0, c, 0, 0, 0, 0, d);
}

void ExpectMatrix(const KaCMatrix4x4 &Actual, const KaCMatrix4x4 &Expected, float Tolerance = 1e-6f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(Actual[i], Expected[i], Tolerance) << "element " << i << Actual;
}

void ExpectVec(const KaCVec3D &Actual, const KaCVec3D &Expected, float Tolerance = 1e-6f)
{
    EXPECT_NEAR(Actual.x, Expected.x, Tolerance) << Actual;
    EXPECT_NEAR(Actual.y, Expected.y, Tolerance) << Actual;
    EXPECT_NEAR(Actual.z, Expected.z, Tolerance) << Actual;
}
}

TEST(KaCMatrix4x4, Invert)
{
    KaCMatrix4x4 General(2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 1, 5, -2, 3, 1);
    // A zero in element 0 forces a row exchange; the last row ties with row 1 on pivot 0.
    KaCMatrix4x4 NeedsPivot(0, 1, 0, 0, 3, 0, 0, 0, 0, 0, 2, 0, -3, 0, 0, 1);
    struct Case
    {
        const char *Name;
        KaCMatrix4x4 In, Expected;
    };
    // Both the zero matrix and the one with two equal rows leave the identity after Invert.
    const Case cases[] = {
        {"identity", Identity(), Identity()},
        {"diagonal", Diagonal(2, 4, 8, 1), Diagonal(0.5f, 0.25f, 0.125f, 1)},
        {"translation", Translation(5, 0, 0), Translation(-5, 0, 0)},
        {"zero", KaCMatrix4x4(), Identity()},
        // Two equal rows: singular at a later step.
        {"singular", KaCMatrix4x4(1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 1, 0, 0, 0, 0, 1), Identity()},
        {"pivot", NeedsPivot, KaCMatrix4x4(0, 1.0f / 3, 0, 0, 1, 0, 0, 0, 0, 0, 0.5f, 0, 0, 1, 0, 1)},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        KaCMatrix4x4 m = c.In;
        m.Invert();
        ExpectMatrix(m, c.Expected);
    }

    KaCMatrix4x4 Inverse = General;
    Inverse.Invert();
    // The product is checked in both orders, with a looser tolerance for the rounding in a general
    // inverse.
    ExpectMatrix(General * Inverse, Identity(), 1e-5f);
    ExpectMatrix(Inverse * General, Identity(), 1e-5f);
}

TEST(KaCMatrix4x4, ProductIsColumnOrder)
{
    const KaCMatrix4x4 N(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(Identity() * N, N);
    EXPECT_EQ(N * Identity(), N);
    // (T S) applies the scale first, then the translation.
    const KaCMatrix4x4 TS = Translation(1, 2, 3) * Diagonal(2, 2, 2, 1);
    // Scaling first takes (1, 1, 1) to (2, 2, 2), then the move gives (3, 4, 5); translating first
    // would give (4, 6, 8).
    ExpectVec(KaCVec3D(1, 1, 1) * TS, KaCVec3D(3, 4, 5));
    EXPECT_EQ(KaCVec3D(0, 0, 0) * Translation(1, 2, 3), KaCVec3D(1, 2, 3));

    KaCMatrix4x4 m = Translation(1, 2, 3);
    m *= Diagonal(2, 2, 2, 1);
    EXPECT_EQ(m, TS);
    m = N;
    // Multiplying m by itself must match N * N, so *= has to read all of m before writing any
    // element.
    m *= m;
    EXPECT_EQ(m, N * N);
    // Element 0 takes elements 0, 4, 8 and 12 of the left operand against 0..3 of the right: 1 +
    // 10 + 27 + 52 = 90.
    EXPECT_EQ((N * N)[0], 1 * 1 + 5 * 2 + 9 * 3 + 13 * 4.0f);

    KaCVec3D v(1, 1, 1);
    // *= returns the updated vector, so the comparison sees (2, 3, 4).
    EXPECT_EQ(v *= Translation(1, 2, 3), KaCVec3D(2, 3, 4));
    EXPECT_EQ(v, KaCVec3D(2, 3, 4));
}

TEST(KaCMatrix4x4, ElementSettersAndArithmetic)
{
    KaCMatrix4x4 m;
    m.SetTranslation(1, 2, 3);
    for (int i = 0; i < 16; ++i)
    {
        const float Expected = i == 12 ? 1 : i == 13 ? 2 : i == 14 ? 3 : 0;
        EXPECT_EQ(m[i], Expected) << i;
    }
    // Only 12..14 are overwritten with the negated vector; element 15 stays 0 from the default.
    m.SetInverseTranslation(KaCVec3D(1, 2, 3));
    EXPECT_EQ(m, KaCMatrix4x4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -2, -3, 0));
    KaCVec3D v(5, 5, 5);
    // InverseTranslateVector returns the same vector it was given and subtracts (-1, -2, -3), so
    // (5, 5, 5) becomes (6, 7, 8).
    EXPECT_EQ(&m.InverseTranslateVector(v), &v);
    EXPECT_EQ(v, KaCVec3D(6, 7, 8));

    const float Values[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    KaCMatrix4x4 a(Values);
    KaCMatrix4x4 t = a;
    t.Transpose();
    EXPECT_EQ(t, KaCMatrix4x4(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16));
    t.Transpose();
    EXPECT_EQ(t, a);
    EXPECT_EQ(a.GetData()[7], 8.0f);

    EXPECT_EQ(a + a, a * 2.0f);
    EXPECT_EQ(a - a, KaCMatrix4x4());
    EXPECT_EQ((a * 4.0f) / 2.0f, a * 2.0f);
    KaCMatrix4x4 b = a;
    b += a;
    b -= a;
    b *= 3.0f;
    b /= 3.0f;
    EXPECT_EQ(b, a);
    b[0] = 0;
    EXPECT_TRUE(b != a);
    b.Set(Values);
    EXPECT_FALSE(b != a);
    b.Zero();
    EXPECT_EQ(b, KaCMatrix4x4());
}

TEST(KaCMatrix4x4, DiagonalProductSum)
{
    struct Case
    {
        KaCMatrix4x4 m;
        float Expected;
    };
    // The sum multiplies the elements on each wrapped diagonal: Diagonal(2, 3, 4, 5) gives 2*3*4*5
    // = 120, and the identity gives 1.
    const Case cases[] = {
        {Identity(), 1},
        {Diagonal(2, 3, 4, 5), 120},
        {KaCMatrix4x4(), 0},
        // Elements 1, 6, 11, 12: the second wrapped diagonal.
        {KaCMatrix4x4(0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 5, 0, 0, 0), 120},
        // Elements 3, 6, 9, 12: the first anti-diagonal, subtracted.
        {KaCMatrix4x4(0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0), -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.m.DiagonalProductSum(), c.Expected) << c.m;
}

TEST(KaCMatrix4x4, RotationSetters)
{
    // Rz(c) Ry(b) Rx(a) in column order turns x into y for c = 90 degrees.
    KaCMatrix4x4 m = Translation(7, 8, 9);
    // SetRotation keeps element 3 and the translation but resets element 15 to 1, which the next
    // checks confirm.
    m[3] = 4;
    m[15] = 6;
    m.SetRotation(0, 0, Pi / 2);
    // x turns into (0, 1, 0), then the kept translation (7, 8, 9) is added.
    ExpectVec(KaCVec3D(1, 0, 0) * m, KaCVec3D(7, 9, 9));
    EXPECT_EQ(m[3], 4.0f);
    EXPECT_EQ(m[15], 1.0f);

    // Every angle triple: SetRotation matches the Euler quaternion, the transposed form is its transpose.
    const KaCVec3D Angles[] = {{0.3f, -0.7f, 1.1f}, {Pi, 0, 0}, {0, Pi / 2, 0}, {-2.0f, 0.5f, -0.25f}};
    for (const KaCVec3D &a : Angles)
    {
        SCOPED_TRACE(a.ToString());
        KaCMatrix4x4 r;
        r.SetRotation(a);
        KaCQuaternion q;
        // FromEuler takes degrees, so the radian angles are scaled by 180 / Pi.
        q.FromEuler(a * (180.0f / Pi));
        ExpectMatrix(r, q.ToMatrix4x4(), 2e-6f);

        KaCMatrix4x4 t;
        // SetRotationTransposed leaves element 15 alone, so it is reset to 1 before comparing with
        // the transposed r.
        t[15] = 9;
        t.SetRotationTransposed(a);
        EXPECT_EQ(t[15], 9.0f);
        t[15] = 1;
        r.Transpose();
        ExpectMatrix(t, r);
    }

    // Row order about z: RotateVector turns x into y.
    KaCMatrix4x4 z;
    z.SetRotationAxis(KaCVec3D(0, 0, 1), Pi / 2);
    EXPECT_NEAR(z[1], -1.0f, 1e-6f);
    EXPECT_NEAR(z[4], 1.0f, 1e-6f);
    EXPECT_EQ(z[15], 1.0f);
    KaCVec3D v(1, 0, 0);
    EXPECT_EQ(&z.RotateVector(v), &v);
    ExpectVec(v, KaCVec3D(0, 1, 0));

    // The axis form agrees with the quaternion's row-order form.
    KaCVec3D Axis(1, 2, 2);
    KaCQuaternion q;
    q.FromAxisAngle(Axis, 0.8f);
    KaCMatrix4x4 FromAxis, FromQuat;
    FromAxis.SetRotationAxis(Axis, 0.8f);
    FromQuat.SetRotation(q);
    ExpectMatrix(FromAxis, FromQuat, 2e-6f);
}

TEST(KaCMatrix4x4, ProductsWithVectors)
{
    KaCMatrix3x3 t;
    for (int i = 0; i < 9; ++i)
        t.Data[i] = float(i + 1);
    // Column order: (t0 x + t3 y + t6 z, t1 x + t4 y + t7 z, t2 x + t5 y + t8 z).
    EXPECT_EQ(KaCVec3D(1, 10, 100) * t, KaCVec3D(741, 852, 963));
    KaCVec3D v(1, 10, 100);
    v *= t;
    EXPECT_EQ(v, KaCVec3D(741, 852, 963));

    // The 3x3 product leaves w unchanged at 5.
    EXPECT_EQ(KaCVec4D(1, 10, 100, 5) * t, KaCVec4D(741, 852, 963, 5));
    const KaCVec4D h = KaCVec4D(1, 1, 1, 1) * Translation(1, 2, 3);
    EXPECT_EQ(h, KaCVec4D(2, 3, 4, 1));
    // With w = 0 the translation drops out, so (1, 1, 1, 0) comes back unchanged.
    EXPECT_EQ(KaCVec4D(1, 1, 1, 0) * Translation(1, 2, 3), KaCVec4D(1, 1, 1, 0));
}

TEST(KaCMatrix4x4, StreamShowsRows)
{
    std::ostringstream Stream;
    Stream << Identity();
    // Each row is preceded by a newline and written as bracketed elements between bars; there is
    // no trailing newline.
    EXPECT_EQ(Stream.str(), "\n|[1][0][0][0]|\n|[0][1][0][0]|\n|[0][0][1][0]|\n|[0][0][0][1]|");

    std::ostringstream Moved;
    Moved << Translation(5, 6, 7);
    EXPECT_EQ(Moved.str(), "\n|[1][0][0][5]|\n|[0][1][0][6]|\n|[0][0][1][7]|\n|[0][0][0][1]|");
}
