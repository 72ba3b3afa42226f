// Rotation quaternion (x, y, z vector part, then w), the orientation of entities and
// cameras, with axis-angle, Euler-angle and matrix conversions. Angles are radians
// except the Euler and degree axis-angle forms.
#ifndef KACQUATERNION_H
#define KACQUATERNION_H

#include <ostream>

#include "math/kacmatrix3x3.h"
#include "math/kacmatrix4x4.h"
#include "math/kacvec3d.h"

class KaCQuaternion
{
public:
    float x;
    float y;
    float z;
    float w;

    KaCQuaternion() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    KaCQuaternion(float X, float Y, float Z, float W) : x(X), y(Y), z(Z), w(W) {}
    KaCQuaternion(const KaCQuaternion &q) = default;
    void operator=(const KaCQuaternion &q);

    void Set(float X, float Y, float Z, float W);
    KaCVec3D GetVector() const { return KaCVec3D(x, y, z); }
    float GetW() const { return w; }

    float Length() const;
    // No guard for the zero quaternion.
    void Normalize();
    float GetAngle() const;
    // No guard for w = 1 or -1.
    KaCVec3D GetAxis() const;

    // Normalises the caller's axis in place (KaCVec3D::Normalize); radians.
    void FromAxisAngle(KaCVec3D &Axis, float Angle);
    // Degrees. An axis whose components are each exactly 0 or 1 is used as it is.
    void FromAxisAngleDegrees(float Angle, float X, float Y, float Z);
    // Degrees about x, y and z; the x rotation acts first.
    void FromEuler(float a, float b, float c);
    void FromEuler(const KaCVec3D &Angles);
    // Radians, inverse of FromEuler within its principal ranges.
    KaCVec3D ToEuler() const;

    // Row order; returns m.
    KaCMatrix3x3 &ToMatrix3x3(KaCMatrix3x3 &m) const;
    // Column order, no translation.
    KaCMatrix4x4 ToMatrix4x4() const;
    // Read the rotation in row order, as ToMatrix3x3 and SetRotation(q) write it.
    void FromMatrix3x3(const KaCMatrix3x3 &m);
    void FromMatrix4x4(const KaCMatrix4x4 &m);

    // The columns of the rotation matrix (the third negated).
    KaCVec3D GetRight() const;
    KaCVec3D GetUp() const;
    KaCVec3D GetForward() const;

    // i must lie in 0..3.
    float &operator[](int i);
    float operator[](int i) const;

    KaCQuaternion operator+(const KaCQuaternion &q) const;
    KaCQuaternion operator-(const KaCQuaternion &q) const;
    KaCQuaternion operator*(float s) const;
    // No zero test.
    KaCQuaternion operator/(float s) const;
    void operator+=(const KaCQuaternion &q);
    void operator-=(const KaCQuaternion &q);
    void operator*=(float s);
    void operator/=(float s);
    // Hamilton product, this on the left.
    KaCQuaternion operator*(const KaCQuaternion &q) const;
    void operator*=(const KaCQuaternion &q);
    // Product with the pure quaternion (v, 0).
    KaCQuaternion operator*(const KaCVec3D &v) const;
    void operator*=(const KaCVec3D &v);
    KaCQuaternion operator-() const;
    KaCQuaternion Conjugate() const;
    // In place: this becomes p this conj(p).
    void Rotate(const KaCQuaternion &p);

    bool operator==(const KaCQuaternion &q) const;
    bool operator!=(const KaCQuaternion &q) const;
};

// "W:" w "X:" x "Y:" y "Z:" z, a line end and a flush.
std::ostream &operator<<(std::ostream &Stream, const KaCQuaternion &q);

#endif
