/*
 * Implements the out-of-line members of KaCVec2D: conversions that keep x and y of wider vectors,
 * componentwise arithmetic, the guarded divisions and text output. Each operator works on a copy
 * or on the two fields directly, with no shared state.
 */
#include "math/kacvec2d.h"

#include "math/kacmathformat.h"
#include "math/kacvec3d.h"
#include "math/kacvec4d.h"

// Takes only x and y; z, and w in the next constructor, are dropped.
KaCVec2D::KaCVec2D(const KaCVec3D &v) : x(v.x), y(v.y) {}

KaCVec2D::KaCVec2D(const KaCVec4D &v) : x(v.x), y(v.y) {}

float KaCVec2D::operator[](int i) const
{
    switch (i)
    {
    case 0: return x;
    case 1: return y;
    default: return 0.0f;
    }
}

KaCVec2D KaCVec2D::operator+(const KaCVec2D &v) const { return KaCVec2D(x + v.x, y + v.y); }
KaCVec2D KaCVec2D::operator-(const KaCVec2D &v) const { return KaCVec2D(x - v.x, y - v.y); }
KaCVec2D KaCVec2D::operator*(const KaCVec2D &v) const { return KaCVec2D(x * v.x, y * v.y); }

KaCVec2D KaCVec2D::operator/(const KaCVec2D &v) const
{
    return KaCVec2D(v.x == 0.0f ? 0.0f : x / v.x, v.y == 0.0f ? 0.0f : y / v.y);
}

KaCVec2D KaCVec2D::operator+(float s) const { return KaCVec2D(x + s, y + s); }
KaCVec2D KaCVec2D::operator-(float s) const { return KaCVec2D(x - s, y - s); }
KaCVec2D KaCVec2D::operator*(float s) const { return KaCVec2D(x * s, y * s); }

KaCVec2D KaCVec2D::operator/(float s) const
{
    if (s == 0.0f)
        return KaCVec2D();
    // One reciprocal and two multiplies, so a result can differ in the last bit from dividing each
    // component by s.
    const float f = 1.0f / s;
    return KaCVec2D(x * f, y * f);
}

KaCVec2D KaCVec2D::operator+=(const KaCVec2D &v) { x += v.x; y += v.y; return *this; }
KaCVec2D KaCVec2D::operator-=(const KaCVec2D &v) { x -= v.x; y -= v.y; return *this; }
KaCVec2D KaCVec2D::operator*=(const KaCVec2D &v) { x *= v.x; y *= v.y; return *this; }

KaCVec2D KaCVec2D::operator/=(const KaCVec2D &v)
{
    *this = *this / v;
    return *this;
}

KaCVec2D KaCVec2D::operator+=(float s) { x += s; y += s; return *this; }
KaCVec2D KaCVec2D::operator-=(float s) { x -= s; y -= s; return *this; }
KaCVec2D KaCVec2D::operator*=(float s) { x *= s; y *= s; return *this; }

KaCVec2D KaCVec2D::operator/=(float s)
{
    // The guard is needed because operator/ alone would turn the vector into zero rather than
    // leave it as it was.
    if (s != 0.0f)
        *this = *this / s;
    return *this;
}

// Prefix form only: (2, -1) becomes (3, 0), and a copy is returned, not a reference.
KaCVec2D KaCVec2D::operator++() { x += 1.0f; y += 1.0f; return *this; }
KaCVec2D KaCVec2D::operator--() { x -= 1.0f; y -= 1.0f; return *this; }

void KaCVec2D::Negate()
{
    x = -x;
    y = -y;
}

bool KaCVec2D::operator==(const KaCVec2D &v) const { return x == v.x && y == v.y; }
bool KaCVec2D::operator!=(const KaCVec2D &v) const { return !(*this == v); }

std::string KaCVec2D::ToString() const
{
    // Fixed six-decimal formatting, unlike operator<< below, which follows the stream's current
    // float settings.
    return KaFormatComponents("X:%f Y:%f", x, y);
}

std::ostream &operator<<(std::ostream &Stream, const KaCVec2D &v)
{
    return Stream << "X:" << v.x << " Y:" << v.y;
}
