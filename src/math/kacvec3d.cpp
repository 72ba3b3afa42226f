/*
 * Implements KaCVec3D: componentwise arithmetic with zero-guarded division, products with the 3x3
 * and column-major 4x4 matrices, length and normalisation helpers, and per-triangle tangent
 * accumulation. Normalize and Packed share the NormalizeFloor threshold, and AddTangent builds on
 * Dot and Normalized.
 */
#include "math/kacvec3d.h"

#include <cmath>

#include "math/kacmathformat.h"
#include "math/kacmatrix3x3.h"
#include "math/kacmatrix4x4.h"
#include "math/kacvec2d.h"
#include "math/kacvec4d.h"

namespace
{
// Lengths up to this are not divided by, and smaller components snap to 0.
const float NormalizeFloor = 0.0001f;

// Applied after dividing, so it tests the scaled components: 0.00005 becomes 0 while 0.0001 stays.
float SnapTiny(float c) { return std::fabs(c) < NormalizeFloor ? 0.0f : c; }
}

KaCVec3D::KaCVec3D(const KaCVec2D &v) : x(v.x), y(v.y), z(0.0f) {}

KaCVec3D::KaCVec3D(const KaCVec4D &v) : x(v.x), y(v.y), z(v.z) {}

float KaCVec3D::operator[](int i) const
{
    switch (i)
    {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: return 0.0f;
    }
}

KaCVec3D KaCVec3D::operator+(const KaCVec3D &v) const { return KaCVec3D(x + v.x, y + v.y, z + v.z); }
KaCVec3D KaCVec3D::operator-(const KaCVec3D &v) const { return KaCVec3D(x - v.x, y - v.y, z - v.z); }
KaCVec3D KaCVec3D::operator*(const KaCVec3D &v) const { return KaCVec3D(x * v.x, y * v.y, z * v.z); }

KaCVec3D KaCVec3D::operator/(const KaCVec3D &v) const
{
    return KaCVec3D(v.x == 0.0f ? 0.0f : x / v.x, v.y == 0.0f ? 0.0f : y / v.y,
                    v.z == 0.0f ? 0.0f : z / v.z);
}

KaCVec3D KaCVec3D::operator+(float s) const { return KaCVec3D(x + s, y + s, z + s); }
KaCVec3D KaCVec3D::operator-(float s) const { return KaCVec3D(x - s, y - s, z - s); }
KaCVec3D KaCVec3D::operator*(float s) const { return KaCVec3D(x * s, y * s, z * s); }

KaCVec3D KaCVec3D::operator/(float s) const
{
    if (s == 0.0f)
        return KaCVec3D();
    const float f = 1.0f / s;
    return KaCVec3D(x * f, y * f, z * f);
}

KaCVec3D KaCVec3D::operator+=(const KaCVec3D &v) { x += v.x; y += v.y; z += v.z; return *this; }
KaCVec3D KaCVec3D::operator-=(const KaCVec3D &v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
KaCVec3D KaCVec3D::operator*=(const KaCVec3D &v) { x *= v.x; y *= v.y; z *= v.z; return *this; }

KaCVec3D KaCVec3D::operator/=(const KaCVec3D &v)
{
    *this = *this / v;
    return *this;
}

KaCVec3D KaCVec3D::operator+=(float s) { x += s; y += s; z += s; return *this; }
KaCVec3D KaCVec3D::operator-=(float s) { x -= s; y -= s; z -= s; return *this; }
KaCVec3D KaCVec3D::operator*=(float s) { x *= s; y *= s; z *= s; return *this; }

KaCVec3D KaCVec3D::operator/=(float s)
{
    if (s != 0.0f)
        *this = *this / s;
    return *this;
}

KaCVec3D KaCVec3D::operator++() { x += 1.0f; y += 1.0f; z += 1.0f; return *this; }
KaCVec3D KaCVec3D::operator--() { x -= 1.0f; y -= 1.0f; z -= 1.0f; return *this; }

void KaCVec3D::Negate()
{
    x = -x;
    y = -y;
    z = -z;
}

bool KaCVec3D::operator==(const KaCVec3D &v) const { return x == v.x && y == v.y && z == v.z; }
bool KaCVec3D::operator!=(const KaCVec3D &v) const { return !(*this == v); }

KaCVec3D KaCVec3D::operator*(KaCMatrix4x4 m) const
{
    // Elements 12, 13 and 14 are the translation, added with an implied w of 1: the identity with
    // m[12] = 5 takes (1, 2, 3) to (6, 2, 3). The fourth row is never read.
    return KaCVec3D(m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                    m[2] * x + m[6] * y + m[10] * z + m[14]);
}

KaCVec3D KaCVec3D::operator*=(KaCMatrix4x4 m)
{
    *this = *this * m;
    return *this;
}

KaCVec3D KaCVec3D::operator*(KaCMatrix3x3 t) const
{
    const float *e = t.Data;
    return KaCVec3D(e[0] * x + e[3] * y + e[6] * z, e[1] * x + e[4] * y + e[7] * z,
                    e[2] * x + e[5] * y + e[8] * z);
}

KaCVec3D KaCVec3D::operator*=(KaCMatrix3x3 t)
{
    *this = *this * t;
    return *this;
}

float KaCVec3D::Length() const { return std::sqrt(x * x + y * y + z * z); }

float KaCVec3D::InverseLength() const
{
    const float Squared = x * x + y * y + z * z;
    // Testing the squared sum avoids 1/sqrt(0); any nonzero sum, however small, is still divided.
    return Squared == 0.0f ? 0.0f : 1.0f / std::sqrt(Squared);
}

void KaCVec3D::Normalize()
{
    float L = Length();
    // Worked: (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0); (0, 0, 0.00005) keeps L = 1, so z
    // stays 0.00005 and then snaps to 0, leaving the zero vector.
    if (L <= NormalizeFloor)
        L = 1.0f;
    const float f = 1.0f / L;
    x *= f;
    y *= f;
    z *= f;
    x = SnapTiny(x);
    y = SnapTiny(y);
    z = SnapTiny(z);
}

KaCVec3D KaCVec3D::Normalized() const { return *this / Length(); }

float KaCVec3D::NormalizeGetLength()
{
    const float L = Length();
    *this *= 1.0f / L;
    return L;
}

float KaCVec3D::Dot(const KaCVec3D &v) const { return x * v.x + y * v.y + z * v.z; }

float KaCVec3D::Distance(const KaCVec3D &v) const { return (*this - v).Length(); }

void KaCVec3D::Cross(const KaCVec3D &v)
{
    // The copy is needed because x is overwritten before y and z use the old x.
    const KaCVec3D a = *this;
    x = a.y * v.z - a.z * v.y;
    y = a.z * v.x - a.x * v.z;
    z = a.x * v.y - a.y * v.x;
}

KaCVec3D KaCVec3D::Packed() const
{
    KaCVec3D n = *this;
    n.Normalize();
    // Maps each component from -1..1 to 0..1: (0, 0, -2) normalises to (0, 0, -1) and packs to
    // (0.5, 0.5, 0).
    return KaCVec3D(0.5f * n.x + 0.5f, 0.5f * n.y + 0.5f, 0.5f * n.z + 0.5f);
}

void KaCVec3D::PackToColor() { *this = Packed(); }

void KaCVec3D::AddTangent(KaCVec3D p0, KaCVec3D p1, KaCVec3D p2, KaCVec3D n, KaCVec2D uv0,
                          KaCVec2D uv1, KaCVec2D uv2)
{
    KaCVec3D e1 = p1 - p0;
    KaCVec3D e2 = p2 - p0;
    // Removes the part of each edge along n, leaving the edges perpendicular to n when n has unit
    // length.
    e1 = e1 - n * n.Dot(e1);
    e2 = e2 - n * n.Dot(e2);
    float s1 = uv1.x - uv0.x;
    float s2 = uv2.x - uv0.x;
    const float t1 = uv1.y - uv0.y;
    const float t2 = uv2.y - uv0.y;
    // The u deltas are negated when s1 t2 is less than s2 t1, that is when the texture triangle's
    // winding is reversed.
    if (s1 * t2 < s2 * t1)
    {
        s1 = -s1;
        s2 = -s2;
    }
    // Each edge is weighted by the other edge's u delta: with uv0 (0, 0), uv1 (1, 0), uv2 (0, 1)
    // there is no flip and r is e2. Normalized keeps a zero r at zero, so that case adds nothing.
    const KaCVec3D r = e1 * s2 + e2 * s1;
    *this += r.Normalized();
}

// Three decimals here, against six in the 2D and 4D forms.
std::string KaCVec3D::ToString() const { return KaFormatComponents("X:%0.3f Y:%0.3f Z:%0.3f", x, y, z); }

std::ostream &operator<<(std::ostream &Stream, const KaCVec3D &v)
{
    return Stream << "X:" << v.x << " Y:" << v.y << " Z:" << v.z;
}
