// Three-component float vector: positions, directions, normals, Euler angles and
// text colours, with the products by the two matrix types. A plain value type holding
// exactly three floats; nothing here throws, logs or allocates (ToString excepted).
#ifndef KACVEC3D_H
#define KACVEC3D_H

#include <ostream>
#include <string>

class KaCVec2D;
class KaCVec4D;
class KaCMatrix3x3;
class KaCMatrix4x4;

class KaCVec3D
{
public:
    float x;
    float y;
    float z;

    KaCVec3D() : x(0.0f), y(0.0f), z(0.0f) {}
    KaCVec3D(float X, float Y, float Z) : x(X), y(Y), z(Z) {}
    KaCVec3D(float X, float Y) : x(X), y(Y), z(0.0f) {}
    explicit KaCVec3D(float X) : x(X), y(0.0f), z(0.0f) {}
    KaCVec3D(const KaCVec2D &v);
    // w is dropped, so an RGBA colour serves where an RGB one is taken.
    KaCVec3D(const KaCVec4D &v);
    KaCVec3D(const KaCVec3D &v) = default;
    KaCVec3D &operator=(const KaCVec3D &v) = default;

    KaCVec3D &SetValue(float X, float Y, float Z) { x = X; y = Y; z = Z; return *this; }
    KaCVec3D &SetX(float X) { x = X; return *this; }
    KaCVec3D &SetY(float Y) { y = Y; return *this; }
    KaCVec3D &SetZ(float Z) { z = Z; return *this; }
    float GetX() const { return x; }
    float GetY() const { return y; }
    float GetZ() const { return z; }
    KaCVec3D &IncX(float v) { x += v; return *this; }
    KaCVec3D &IncY(float v) { y += v; return *this; }
    KaCVec3D &IncZ(float v) { z += v; return *this; }
    KaCVec3D &DecX(float v) { x -= v; return *this; }
    KaCVec3D &DecY(float v) { y -= v; return *this; }
    KaCVec3D &SetZero() { z = 0.0f; y = 0.0f; x = 0.0f; return *this; }

    // Any index other than 0, 1 and 2 answers 0.
    float operator[](int i) const;

    KaCVec3D operator+(const KaCVec3D &v) const;
    KaCVec3D operator-(const KaCVec3D &v) const;
    KaCVec3D operator*(const KaCVec3D &v) const;
    // A component whose divisor is exactly 0 gives 0.
    KaCVec3D operator/(const KaCVec3D &v) const;
    KaCVec3D operator+(float s) const;
    KaCVec3D operator-(float s) const;
    KaCVec3D operator*(float s) const;
    // Dividing by exactly 0 gives the zero vector.
    KaCVec3D operator/(float s) const;

    // The in-place forms return a copy of the new value.
    KaCVec3D operator+=(const KaCVec3D &v);
    KaCVec3D operator-=(const KaCVec3D &v);
    KaCVec3D operator*=(const KaCVec3D &v);
    KaCVec3D operator/=(const KaCVec3D &v);
    KaCVec3D operator+=(float s);
    KaCVec3D operator-=(float s);
    KaCVec3D operator*=(float s);
    // Dividing by exactly 0 leaves the vector unchanged.
    KaCVec3D operator/=(float s);
    KaCVec3D operator++();
    KaCVec3D operator--();
    void Negate();

    bool operator==(const KaCVec3D &v) const;
    bool operator!=(const KaCVec3D &v) const;

    // Point transform by a column-major matrix: translation added, no w division.
    KaCVec3D operator*(KaCMatrix4x4 m) const;
    KaCVec3D operator*=(KaCMatrix4x4 m);
    // Column order: (t0 x + t3 y + t6 z, t1 x + t4 y + t7 z, t2 x + t5 y + t8 z).
    KaCVec3D operator*(KaCMatrix3x3 t) const;
    KaCVec3D operator*=(KaCMatrix3x3 t);

    float Length() const;
    // 0 for the zero vector.
    float InverseLength() const;
    // In place. A length of 0.0001 or less is kept, and afterwards every component
    // below 0.0001 in magnitude snaps to 0 (no renormalising).
    void Normalize();
    // Divided by the length, no floor and no snapping; the zero vector stays zero.
    KaCVec3D Normalized() const;
    // Scales in place by 1/length and returns the length; not for the zero vector.
    float NormalizeGetLength();
    float Dot(const KaCVec3D &v) const;
    float Distance(const KaCVec3D &v) const;
    // In place: this becomes this x v.
    void Cross(const KaCVec3D &v);
    // The normalised vector mapped into the 0..1 range of a colour.
    KaCVec3D Packed() const;
    void PackToColor();
    // Adds the unit tangent direction of the triangle (p0, p1, p2) with normal n and
    // texture coordinates uv0..uv2.
    void AddTangent(KaCVec3D p0, KaCVec3D p1, KaCVec3D p2, KaCVec3D n, KaCVec2D uv0, KaCVec2D uv1,
                    KaCVec2D uv2);

    // "X:%0.3f Y:%0.3f Z:%0.3f"
    std::string ToString() const;
};

std::ostream &operator<<(std::ostream &Stream, const KaCVec3D &v);

#endif
