/*
 * Implements KaCVec4D: widening constructors, componentwise arithmetic, products with both matrix
 * types and text output. The copy divisions have no zero test while the in-place ones do, and the
 * 3x3 product goes through KaCVec3D so both types share one column order.
 */
#include "math/kacvec4d.h"

#include "math/kacmathformat.h"
#include "math/kacmatrix3x3.h"
#include "math/kacmatrix4x4.h"
#include "math/kacvec2d.h"
#include "math/kacvec3d.h"

// Widening fills each missing component with 0, so a colour made from an RGB vector has alpha 0.
KaCVec4D::KaCVec4D(const KaCVec3D &v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}

KaCVec4D::KaCVec4D(const KaCVec2D &v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}

KaCVec4D::KaCVec4D(const KaCVec3D &v, float W) : x(v.x), y(v.y), z(v.z), w(W) {}

KaCVec4D::KaCVec4D(const KaCVec2D &v, float Z, float W) : x(v.x), y(v.y), z(Z), w(W) {}

// Packs the two vectors as (a.x, a.y, b.x, b.y).
KaCVec4D::KaCVec4D(const KaCVec2D &a, const KaCVec2D &b) : x(a.x), y(a.y), z(b.x), w(b.y) {}

float KaCVec4D::operator[](int i) const
{
    switch (i)
    {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: return 0.0f;
    }
}

KaCVec4D KaCVec4D::operator+(const KaCVec4D &v) const { return KaCVec4D(x + v.x, y + v.y, z + v.z, w + v.w); }
KaCVec4D KaCVec4D::operator-(const KaCVec4D &v) const { return KaCVec4D(x - v.x, y - v.y, z - v.z, w - v.w); }
KaCVec4D KaCVec4D::operator*(const KaCVec4D &v) const { return KaCVec4D(x * v.x, y * v.y, z * v.z, w * v.w); }
KaCVec4D KaCVec4D::operator/(const KaCVec4D &v) const { return KaCVec4D(x / v.x, y / v.y, z / v.z, w / v.w); }
KaCVec4D KaCVec4D::operator+(float s) const { return KaCVec4D(x + s, y + s, z + s, w + s); }
KaCVec4D KaCVec4D::operator-(float s) const { return KaCVec4D(x - s, y - s, z - s, w - s); }
KaCVec4D KaCVec4D::operator*(float s) const { return KaCVec4D(x * s, y * s, z * s, w * s); }

KaCVec4D KaCVec4D::operator/(float s) const
{
    // One reciprocal shared by the four multiplies.
    const float f = 1.0f / s;
    return KaCVec4D(x * f, y * f, z * f, w * f);
}

KaCVec4D KaCVec4D::operator+=(const KaCVec4D &v) { x += v.x; y += v.y; z += v.z; w += v.w; return *this; }
KaCVec4D KaCVec4D::operator-=(const KaCVec4D &v) { x -= v.x; y -= v.y; z -= v.z; w -= v.w; return *this; }
KaCVec4D KaCVec4D::operator*=(const KaCVec4D &v) { x *= v.x; y *= v.y; z *= v.z; w *= v.w; return *this; }

KaCVec4D KaCVec4D::operator/=(const KaCVec4D &v)
{
    // Written out per component rather than through the copy operator/, which has no zero test:
    // (6, 5, 4, 3) /= (2, 0, 4, 0) gives (3, 0, 1, 0).
    x = v.x == 0.0f ? 0.0f : x / v.x;
    y = v.y == 0.0f ? 0.0f : y / v.y;
    z = v.z == 0.0f ? 0.0f : z / v.z;
    w = v.w == 0.0f ? 0.0f : w / v.w;
    return *this;
}

KaCVec4D KaCVec4D::operator+=(float s) { x += s; y += s; z += s; w += s; return *this; }
KaCVec4D KaCVec4D::operator-=(float s) { x -= s; y -= s; z -= s; w -= s; return *this; }
KaCVec4D KaCVec4D::operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }

KaCVec4D KaCVec4D::operator/=(float s)
{
    // The guard is needed because operator/(float) has no zero test of its own.
    if (s != 0.0f)
        *this = *this / s;
    return *this;
}

KaCVec4D KaCVec4D::operator++() { x += 1.0f; y += 1.0f; z += 1.0f; w += 1.0f; return *this; }
KaCVec4D KaCVec4D::operator--() { x -= 1.0f; y -= 1.0f; z -= 1.0f; w -= 1.0f; return *this; }

void KaCVec4D::Negate()
{
    x = -x;
    y = -y;
    z = -z;
    w = -w;
}

bool KaCVec4D::operator==(const KaCVec4D &v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
bool KaCVec4D::operator!=(const KaCVec4D &v) const { return !(*this == v); }

KaCVec4D KaCVec4D::operator*(const KaCMatrix4x4 &m) const
{
    // With w = 0 the elements 12, 13 and 14 drop out, so directions are only rotated and scaled;
    // with w = 1, the identity with m[12] = 5 takes (1, 2, 3, 1) to (6, 2, 3, 1).
    return KaCVec4D(m[0] * x + m[4] * y + m[8] * z + m[12] * w, m[1] * x + m[5] * y + m[9] * z + m[13] * w,
                    m[2] * x + m[6] * y + m[10] * z + m[14] * w, m[3] * x + m[7] * y + m[11] * z + m[15] * w);
}

KaCVec4D KaCVec4D::operator*=(const KaCMatrix4x4 &m)
{
    *this = *this * m;
    return *this;
}

KaCVec4D KaCVec4D::operator*(const KaCMatrix3x3 &t) const
{
    return KaCVec4D(KaCVec3D(x, y, z) * t, w);
}

KaCVec4D KaCVec4D::operator*=(const KaCMatrix3x3 &t)
{
    *this = *this * t;
    return *this;
}

// Six decimals per component, as in KaCVec2D.
std::string KaCVec4D::ToString() const { return KaFormatComponents("X:%f Y:%f Z:%f W:%f", x, y, z, w); }

std::ostream &operator<<(std::ostream &Stream, const KaCVec4D &v)
{
    return Stream << "X:" << v.x << " Y:" << v.y << " Z:" << v.z << " W:" << v.w;
}
