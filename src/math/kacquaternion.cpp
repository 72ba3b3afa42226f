/*
 * Holds a rotation as x, y, z, w and converts between it and axis-angle, Euler degrees, rotation
 * matrices and basis vectors. Both matrix readers pass an element accessor of stride 3 or 4 to one
 * FromRotation template, so the branch logic exists only once. The product is built from Dot and
 * CrossProduct in the geometry helpers, and Rotate combines it with Conjugate. The matrix
 * conversions and basis getters assume unit length.
 */
#include "math/kacquaternion.h"

#include <cmath>

#include "math/kacgeometry.h"

namespace
{
const float DegreesToRadians = 0.017453292f;
const float OneOver180 = 0.0055555557f;
const float Pi = 3.1415927f;

bool IsZeroOrOne(float v) { return v == 0.0f || v == 1.0f; }

// The quaternion of a rotation matrix whose diagonal is d0, d1, d2 and whose
// off-diagonal elements are read as e(row, column).
template <typename Element>
KaCQuaternion FromRotation(float d0, float d1, float d2, Element e)
{
    // T = trace + 1 = 4w^2 for a unit quaternion, so s = 1/(4w) and w = 0.25/s; the identity gives
    // T 4, s 0.25 and w 1.
    const float T = d0 + d1 + d2 + 1.0f;
    if (T > 0.0f)
    {
        const float s = 0.5f / std::sqrt(T);
        return KaCQuaternion((e(2, 1) - e(1, 2)) * s, (e(0, 2) - e(2, 0)) * s, (e(1, 0) - e(0, 1)) * s,
                             0.25f / s);
    }
    // Otherwise the largest diagonal element picks which component to solve first, keeping S away
    // from zero. Ties fall past the strict tests: 180 degrees about z has diagonal (-1, -1, 1) and
    // T 0, so it reaches the last branch with S 4, giving z 1.
    if (d0 > d1 && d0 > d2)
    {
        const float S = 2.0f * std::sqrt(1.0f + d0 - d1 - d2);
        return KaCQuaternion(0.25f * S, (e(0, 1) + e(1, 0)) / S, (e(0, 2) + e(2, 0)) / S,
                             (e(2, 1) - e(1, 2)) / S);
    }
    if (d1 > d2)
    {
        const float S = 2.0f * std::sqrt(1.0f + d1 - d0 - d2);
        return KaCQuaternion((e(0, 1) + e(1, 0)) / S, 0.25f * S, (e(1, 2) + e(2, 1)) / S,
                             (e(0, 2) - e(2, 0)) / S);
    }
    const float S = 2.0f * std::sqrt(1.0f + d2 - d0 - d1);
    return KaCQuaternion((e(0, 2) + e(2, 0)) / S, (e(1, 2) + e(2, 1)) / S, 0.25f * S,
                         (e(1, 0) - e(0, 1)) / S);
}
}

void KaCQuaternion::operator=(const KaCQuaternion &q) { Set(q.x, q.y, q.z, q.w); }

void KaCQuaternion::Set(float X, float Y, float Z, float W)
{
    x = X;
    y = Y;
    z = Z;
    w = W;
}

float KaCQuaternion::Length() const { return std::sqrt(x * x + y * y + z * z + w * w); }

void KaCQuaternion::Normalize()
{
    const float f = 1.0f / Length();
    if (f != 1.0f)
        *this *= f;
}

// Radians; expects w in -1..1.
float KaCQuaternion::GetAngle() const { return 2.0f * std::acos(w); }

KaCVec3D KaCQuaternion::GetAxis() const { return KaCVec3D(x, y, z) * (1.0f / std::sqrt(1.0f - w * w)); }

void KaCQuaternion::FromAxisAngle(KaCVec3D &Axis, float Angle)
{
    // Normalises the caller's vector in place rather than a copy; Angle is in radians.
    Axis.Normalize();
    const float s = std::sin(Angle / 2.0f);
    Set(s * Axis.x, s * Axis.y, s * Axis.z, std::cos(Angle / 2.0f));
}

void KaCQuaternion::FromAxisAngleDegrees(float Angle, float X, float Y, float Z)
{
    // The unit coordinate axes (and their sums) are taken as they are.
    if (!(IsZeroOrOne(X) && IsZeroOrOne(Y) && IsZeroOrOne(Z)))
    {
        const float f = 1.0f / std::sqrt(X * X + Y * Y + Z * Z);
        X *= f;
        Y *= f;
        Z *= f;
    }
    // Degrees become a half angle in radians, so w = cos h and the axis is scaled by sin h.
    const float h = Angle * DegreesToRadians * 0.5f;
    const float s = std::sin(h);
    Set(s * X, s * Y, s * Z, std::cos(h));
}

void KaCQuaternion::FromEuler(float a, float b, float c)
{
    // Each angle, given in degrees, becomes its half angle in radians before the half-angle sines
    // and cosines are combined.
    const float ha = a * OneOver180 * Pi * 0.5f;
    const float hb = b * OneOver180 * Pi * 0.5f;
    const float hc = c * OneOver180 * Pi * 0.5f;
    const float sa = std::sin(ha), ca = std::cos(ha);
    const float sb = std::sin(hb), cb = std::cos(hb);
    const float sc = std::sin(hc), cc = std::cos(hc);
    Set(sa * cb * cc - ca * sb * sc, ca * sb * cc + sa * cb * sc, ca * cb * sc - sa * sb * cc,
        ca * cb * cc + sa * sb * sc);
}

void KaCQuaternion::FromEuler(const KaCVec3D &Angles) { FromEuler(Angles.x, Angles.y, Angles.z); }

KaCVec3D KaCQuaternion::ToEuler() const
{
    return KaCVec3D(std::atan2(2.0f * (y * z + w * x), w * w - x * x - y * y + z * z),
                    std::asin(2.0f * (w * y - x * z)),
                    std::atan2(2.0f * (w * z + x * y), w * w + x * x - y * y - z * z));
}

KaCMatrix3x3 &KaCQuaternion::ToMatrix3x3(KaCMatrix3x3 &m) const
{
    // Row order, element 3r + c. The diagonal uses the w^2 + x^2 - y^2 - z^2 form, which equals
    // the 1 - 2(...) form only at unit length.
    const float Values[9] = {
        x * x + w * w - y * y - z * z, 2.0f * (x * y - z * w),        2.0f * (x * z + w * y),
        2.0f * (x * y + z * w),        w * w - x * x + y * y - z * z, 2.0f * (y * z - x * w),
        2.0f * (x * z - w * y),        2.0f * (y * z + x * w),        w * w - x * x - y * y + z * z,
    };
    for (int i = 0; i < 9; ++i)
        m.Data[i] = Values[i];
    return m;
}

KaCMatrix4x4 KaCQuaternion::ToMatrix4x4() const
{
    // Column order: element 1, which is row 1, column 0, holds 2(xy + wz).
    return KaCMatrix4x4(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y), 0.0f,
                        2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x), 0.0f,
                        2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y), 0.0f,
                        0.0f, 0.0f, 0.0f, 1.0f);
}

void KaCQuaternion::FromMatrix3x3(const KaCMatrix3x3 &m)
{
    // The accessor reads element 3r + c as row r, column c, the same order ToMatrix3x3 writes.
    const float *d = m.Data;
    *this = FromRotation(d[0], d[4], d[8], [d](int r, int c) { return d[3 * r + c]; });
}

void KaCQuaternion::FromMatrix4x4(const KaCMatrix4x4 &m)
{
    // Reads element 4r + c as row r, column c, the row order that SetRotation(const KaCQuaternion
    // &) writes. A matrix from that setter gives back q, or -q when q.w is negative.
    const float *d = m.GetData();
    *this = FromRotation(d[0], d[5], d[10], [d](int r, int c) { return d[4 * r + c]; });
}

KaCVec3D KaCQuaternion::GetRight() const
{
    // Elements 0, 1 and 2 of ToMatrix4x4, its first column.
    return KaCVec3D(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y));
}

KaCVec3D KaCQuaternion::GetUp() const
{
    // Elements 4, 5 and 6 of ToMatrix4x4.
    return KaCVec3D(2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x));
}

KaCVec3D KaCQuaternion::GetForward() const
{
    // Elements 8, 9 and 10 of ToMatrix4x4, negated.
    return KaCVec3D(-(2.0f * (x * z + w * y)), -(2.0f * (y * z - w * x)), -(1.0f - 2.0f * (x * x + y * y)));
}

float &KaCQuaternion::operator[](int i)
{
    // i must lie in 0..3, where 0 is x and 3 is w.
    float *const Components[4] = {&x, &y, &z, &w};
    return *Components[i];
}

float KaCQuaternion::operator[](int i) const
{
    const float Components[4] = {x, y, z, w};
    return Components[i];
}

KaCQuaternion KaCQuaternion::operator+(const KaCQuaternion &q) const
{
    return KaCQuaternion(x + q.x, y + q.y, z + q.z, w + q.w);
}

KaCQuaternion KaCQuaternion::operator-(const KaCQuaternion &q) const
{
    return KaCQuaternion(x - q.x, y - q.y, z - q.z, w - q.w);
}

KaCQuaternion KaCQuaternion::operator*(float s) const { return KaCQuaternion(x * s, y * s, z * s, w * s); }

KaCQuaternion KaCQuaternion::operator/(float s) const { return *this * (1.0f / s); }

void KaCQuaternion::operator+=(const KaCQuaternion &q) { *this = *this + q; }
void KaCQuaternion::operator-=(const KaCQuaternion &q) { *this = *this - q; }
void KaCQuaternion::operator*=(float s) { *this = *this * s; }
void KaCQuaternion::operator/=(float s) { *this = *this / s; }

KaCQuaternion KaCQuaternion::operator*(const KaCQuaternion &q) const
{
    const KaCVec3D P(x, y, z);
    const KaCVec3D Q(q.x, q.y, q.z);
    // Hamilton product: the vector part is P q.w + Q w + P x Q, and the scalar is w q.w - P . Q.
    // The cross product makes order matter: i times j gives k, while j times i gives -k.
    const KaCVec3D v = P * q.w + Q * w + CrossProduct(P, Q);
    return KaCQuaternion(v.x, v.y, v.z, w * q.w - Dot(P, Q));
}

void KaCQuaternion::operator*=(const KaCQuaternion &q) { *this = *this * q; }

// The vector becomes a pure quaternion with w = 0.
KaCQuaternion KaCQuaternion::operator*(const KaCVec3D &v) const { return *this * KaCQuaternion(v.x, v.y, v.z, 0.0f); }

void KaCQuaternion::operator*=(const KaCVec3D &v) { *this = *this * v; }

KaCQuaternion KaCQuaternion::operator-() const { return KaCQuaternion(-x, -y, -z, -w); }

// Equals the inverse only at unit length.
KaCQuaternion KaCQuaternion::Conjugate() const { return KaCQuaternion(-x, -y, -z, w); }

// Computes p this p*: *this is the value being rotated, and p is the rotation, taken to have unit
// length.
void KaCQuaternion::Rotate(const KaCQuaternion &p) { *this = (p * *this) * p.Conjugate(); }

bool KaCQuaternion::operator==(const KaCQuaternion &q) const
{
    // The comparison is exact, so q and -q compare unequal even though they are the same rotation.
    return x == q.x && y == q.y && z == q.z && w == q.w;
}

bool KaCQuaternion::operator!=(const KaCQuaternion &q) const { return !(*this == q); }

std::ostream &operator<<(std::ostream &Stream, const KaCQuaternion &q)
{
    // Prints w first, with labels and no spaces between them, then a line end.
    return Stream << "W:" << q.w << "X:" << q.x << "Y:" << q.y << "Z:" << q.z << std::endl;
}
