// Sixteen floats handed to OpenGL unchanged. The engine's transforms are column-major:
// element 4c + r is row r, column c, the translation sits in elements 12 to 14. Some
// rotation setters write row order instead; each says so.
#ifndef KACMATRIX4X4_H
#define KACMATRIX4X4_H

#include <ostream>

#include "math/kacvec3d.h"

class KaCQuaternion;

class KaCMatrix4x4
{
public:
    // All sixteen elements 0, not the identity.
    KaCMatrix4x4();
    KaCMatrix4x4(float e0, float e1, float e2, float e3, float e4, float e5, float e6, float e7,
                 float e8, float e9, float e10, float e11, float e12, float e13, float e14,
                 float e15);
    explicit KaCMatrix4x4(const float *a);
    KaCMatrix4x4(const KaCMatrix4x4 &m);
    void operator=(const KaCMatrix4x4 &m);

    void Set(float e0, float e1, float e2, float e3, float e4, float e5, float e6, float e7,
             float e8, float e9, float e10, float e11, float e12, float e13, float e14, float e15);
    void Set(const float *a);
    float *GetData() { return Data; }
    const float *GetData() const { return Data; }
    // i must lie in 0..15.
    float &operator[](int i) { return Data[i]; }
    float operator[](int i) const { return Data[i]; }

    void Zero();
    void Identity();

    // Rz(c) Ry(b) Rx(a), radians, column order; element 15 becomes 1, the translation
    // and elements 3, 7, 11 are kept.
    void SetRotation(float a, float b, float c);
    void SetRotation(const KaCVec3D &Angles);
    // The same rotation in row order; elements 3, 7 and 11 to 15 are kept.
    void SetRotationTransposed(float a, float b, float c);
    void SetRotationTransposed(const KaCVec3D &Angles);
    // Row order, about a unit axis, radians.
    void SetRotationAxis(const KaCVec3D &Axis, float Angle);
    // Row order: the transpose of KaCQuaternion::ToMatrix4x4's rotation.
    void SetRotation(const KaCQuaternion &q);
    void SetTranslation(float x, float y, float z);
    void SetTranslation(const KaCVec3D &v);
    void SetInverseTranslation(float x, float y, float z);
    void SetInverseTranslation(const KaCVec3D &v);

    // Row-order rotation of v in place, no translation.
    KaCVec3D &RotateVector(KaCVec3D &v) const;
    KaCVec3D &InverseTranslateVector(KaCVec3D &v) const;

    void Transpose();
    // Gauss-Jordan with partial pivoting; a singular matrix becomes the identity.
    void Invert();
    float DiagonalProductSum() const;

    KaCMatrix4x4 operator+(const KaCMatrix4x4 &m) const;
    KaCMatrix4x4 operator-(const KaCMatrix4x4 &m) const;
    KaCMatrix4x4 operator*(float s) const;
    // No zero test.
    KaCMatrix4x4 operator/(float s) const;
    // Column order: (M N) v applies N first.
    KaCMatrix4x4 operator*(const KaCMatrix4x4 &m) const;
    void operator+=(const KaCMatrix4x4 &m);
    void operator-=(const KaCMatrix4x4 &m);
    void operator*=(float s);
    void operator/=(float s);
    void operator*=(const KaCMatrix4x4 &m);

    bool operator==(const KaCMatrix4x4 &m) const;
    bool operator!=(const KaCMatrix4x4 &m) const;

private:
    float Data[16];
};

// A line end, then one row of the column-order matrix a line as |[a][b][c][d]|; the
// last row has no line end.
std::ostream &operator<<(std::ostream &Stream, const KaCMatrix4x4 &m);

#endif
