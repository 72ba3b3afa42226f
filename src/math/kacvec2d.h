// Two-component float vector: screen positions and sizes, texture coordinates.
// A plain value type holding exactly two floats, so its address can go to OpenGL as
// a float array. Nothing here throws, logs or allocates (ToString excepted).
#ifndef KACVEC2D_H
#define KACVEC2D_H

#include <ostream>
#include <string>

class KaCVec3D;
class KaCVec4D;

class KaCVec2D
{
public:
    float x;
    float y;

    KaCVec2D() : x(0.0f), y(0.0f) {}
    KaCVec2D(float X, float Y) : x(X), y(Y) {}
    explicit KaCVec2D(float X) : x(X), y(0.0f) {}
    KaCVec2D(const KaCVec3D &v);
    KaCVec2D(const KaCVec4D &v);
    KaCVec2D(const KaCVec2D &v) = default;
    KaCVec2D &operator=(const KaCVec2D &v) = default;

    KaCVec2D &SetValue(float X, float Y) { x = X; y = Y; return *this; }
    KaCVec2D &SetX(float X) { x = X; return *this; }
    KaCVec2D &SetY(float Y) { y = Y; return *this; }
    float GetX() const { return x; }
    float GetY() const { return y; }

    // Any index other than 0 and 1 answers 0.
    float operator[](int i) const;

    KaCVec2D operator+(const KaCVec2D &v) const;
    KaCVec2D operator-(const KaCVec2D &v) const;
    KaCVec2D operator*(const KaCVec2D &v) const;
    // A component whose divisor is exactly 0 gives 0.
    KaCVec2D operator/(const KaCVec2D &v) const;
    KaCVec2D operator+(float s) const;
    KaCVec2D operator-(float s) const;
    KaCVec2D operator*(float s) const;
    // Dividing by exactly 0 gives the zero vector.
    KaCVec2D operator/(float s) const;

    // The in-place forms return a copy of the new value.
    KaCVec2D operator+=(const KaCVec2D &v);
    KaCVec2D operator-=(const KaCVec2D &v);
    KaCVec2D operator*=(const KaCVec2D &v);
    KaCVec2D operator/=(const KaCVec2D &v);
    KaCVec2D operator+=(float s);
    KaCVec2D operator-=(float s);
    KaCVec2D operator*=(float s);
    // Dividing by exactly 0 leaves the vector unchanged.
    KaCVec2D operator/=(float s);
    KaCVec2D operator++();
    KaCVec2D operator--();
    void Negate();

    bool operator==(const KaCVec2D &v) const;
    bool operator!=(const KaCVec2D &v) const;

    // "X:%f Y:%f"
    std::string ToString() const;
};

std::ostream &operator<<(std::ostream &Stream, const KaCVec2D &v);

#endif
