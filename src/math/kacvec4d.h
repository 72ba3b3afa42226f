// Four-component float vector: RGBA colours of materials, lights and skies, and
// homogeneous light positions. A plain value type holding exactly four floats; nothing
// here throws, logs or allocates (ToString excepted).
#ifndef KACVEC4D_H
#define KACVEC4D_H

#include <ostream>
#include <string>

class KaCVec2D;
class KaCVec3D;
class KaCMatrix3x3;
class KaCMatrix4x4;

class KaCVec4D
{
public:
    float x;
    float y;
    float z;
    float w;

    KaCVec4D() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    KaCVec4D(float X, float Y, float Z, float W) : x(X), y(Y), z(Z), w(W) {}
    KaCVec4D(float X, float Y, float Z) : x(X), y(Y), z(Z), w(0.0f) {}
    KaCVec4D(float X, float Y) : x(X), y(Y), z(0.0f), w(0.0f) {}
    explicit KaCVec4D(float X) : x(X), y(0.0f), z(0.0f), w(0.0f) {}
    KaCVec4D(const KaCVec3D &v);
    KaCVec4D(const KaCVec2D &v);
    KaCVec4D(const KaCVec3D &v, float W);
    KaCVec4D(const KaCVec2D &v, float Z, float W);
    KaCVec4D(const KaCVec2D &a, const KaCVec2D &b);
    KaCVec4D(const KaCVec4D &v) = default;
    KaCVec4D &operator=(const KaCVec4D &v) = default;

    KaCVec4D &SetValue(float X, float Y, float Z, float W) { x = X; y = Y; z = Z; w = W; return *this; }
    KaCVec4D &SetX(float X) { x = X; return *this; }
    KaCVec4D &SetY(float Y) { y = Y; return *this; }
    KaCVec4D &SetZ(float Z) { z = Z; return *this; }
    KaCVec4D &SetW(float W) { w = W; return *this; }
    float GetX() const { return x; }
    float GetY() const { return y; }
    float GetZ() const { return z; }
    float GetW() const { return w; }

    // Any index other than 0 to 3 answers 0.
    float operator[](int i) const;

    KaCVec4D operator+(const KaCVec4D &v) const;
    KaCVec4D operator-(const KaCVec4D &v) const;
    KaCVec4D operator*(const KaCVec4D &v) const;
    // No zero test: a zero divisor gives the IEEE infinity or NaN.
    KaCVec4D operator/(const KaCVec4D &v) const;
    KaCVec4D operator+(float s) const;
    KaCVec4D operator-(float s) const;
    KaCVec4D operator*(float s) const;
    // No zero test.
    KaCVec4D operator/(float s) const;

    // The in-place forms return a copy of the new value.
    KaCVec4D operator+=(const KaCVec4D &v);
    KaCVec4D operator-=(const KaCVec4D &v);
    KaCVec4D operator*=(const KaCVec4D &v);
    // Unlike the copy form, a component whose divisor is exactly 0 becomes 0.
    KaCVec4D operator/=(const KaCVec4D &v);
    KaCVec4D operator+=(float s);
    KaCVec4D operator-=(float s);
    KaCVec4D operator*=(float s);
    // Dividing by exactly 0 leaves the vector unchanged.
    KaCVec4D operator/=(float s);
    KaCVec4D operator++();
    KaCVec4D operator--();
    void Negate();

    bool operator==(const KaCVec4D &v) const;
    bool operator!=(const KaCVec4D &v) const;

    // Homogeneous transform by a column-major matrix: element 4c + r is row r, column c.
    KaCVec4D operator*(const KaCMatrix4x4 &m) const;
    KaCVec4D operator*=(const KaCMatrix4x4 &m);
    // x, y, z in the column order of KaCVec3D's product; w is kept.
    KaCVec4D operator*(const KaCMatrix3x3 &t) const;
    KaCVec4D operator*=(const KaCMatrix3x3 &t);

    // "X:%f Y:%f Z:%f W:%f"
    std::string ToString() const;
};

std::ostream &operator<<(std::ostream &Stream, const KaCVec4D &v);

#endif
