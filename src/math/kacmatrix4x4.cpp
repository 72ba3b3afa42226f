/*
 * Sixteen floats with element-wise arithmetic, a column-order product, and setters that fill the
 * rotation block from shared Euler rows in either column order (element 4c + r) or row order
 * (element 4r + c). Invert runs Gauss-Jordan on a scratch copy and treats each four consecutive
 * elements as a row. Inverting the transpose and transposing back gives the same inverse, so the
 * storage order does not change the result. The row helpers and PivotRow serve only that
 * elimination.
 */
#include "math/kacmatrix4x4.h"

#include <cmath>
#include <utility>

#include "math/kacquaternion.h"

namespace
{
// Rows of four consecutive elements, as the elimination in Invert sees them.
void SwapRows(float *e, int a, int b)
{
    for (int i = 0; i < 4; ++i)
        std::swap(e[4 * a + i], e[4 * b + i]);
}

void ScaleRow(float *e, int Row, float f)
{
    for (int i = 0; i < 4; ++i)
        e[4 * Row + i] *= f;
}

void SubtractRow(float *e, int Row, int From, float f)
{
    for (int i = 0; i < 4; ++i)
        e[4 * Row + i] -= e[4 * From + i] * f;
}

// Among rows Column..3, the one with the largest |element Column|; the lowest row
// wins a tie.
int PivotRow(const float *e, int Column)
{
    int Best = Column;
    for (int r = Column + 1; r < 4; ++r)
        if (std::fabs(e[4 * r + Column]) > std::fabs(e[4 * Best + Column]))
            Best = r;
    return Best;
}

// The rotation part of Rz(c) Ry(b) Rx(a), row by row.
void RotationRows(float a, float b, float c, float Rows[3][3])
{
    const float ca = std::cos(a), sa = std::sin(a);
    const float cb = std::cos(b), sb = std::sin(b);
    const float cc = std::cos(c), sc = std::sin(c);
    const float Values[3][3] = {
        {cc * cb, cc * sb * sa - sc * ca, cc * sb * ca + sc * sa},
        {sc * cb, sc * sb * sa + cc * ca, sc * sb * ca - cc * sa},
        {-sb, cb * sa, cb * ca},
    };
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            Rows[r][k] = Values[r][k];
}
}

KaCMatrix4x4::KaCMatrix4x4() { Zero(); }

KaCMatrix4x4::KaCMatrix4x4(float e0, float e1, float e2, float e3, float e4, float e5, float e6,
                           float e7, float e8, float e9, float e10, float e11, float e12,
                           float e13, float e14, float e15)
{
    Set(e0, e1, e2, e3, e4, e5, e6, e7, e8, e9, e10, e11, e12, e13, e14, e15);
}

KaCMatrix4x4::KaCMatrix4x4(const float *a) { Set(a); }

KaCMatrix4x4::KaCMatrix4x4(const KaCMatrix4x4 &m) { Set(m.Data); }

// Returns void, so assignments cannot be chained.
void KaCMatrix4x4::operator=(const KaCMatrix4x4 &m) { Set(m.Data); }

void KaCMatrix4x4::Set(float e0, float e1, float e2, float e3, float e4, float e5, float e6,
                       float e7, float e8, float e9, float e10, float e11, float e12, float e13,
                       float e14, float e15)
{
    const float Values[16] = {e0, e1, e2, e3, e4, e5, e6, e7, e8, e9, e10, e11, e12, e13, e14, e15};
    Set(Values);
}

void KaCMatrix4x4::Set(const float *a)
{
    // a must hold at least sixteen floats; every constructor and copy passes through here.
    for (int i = 0; i < 16; ++i)
        Data[i] = a[i];
}

void KaCMatrix4x4::Zero()
{
    for (float &e : Data)
        e = 0.0f;
}

void KaCMatrix4x4::Identity()
{
    Zero();
    // The diagonal sits at elements 0, 5, 10 and 15 in either storage order.
    Data[0] = Data[5] = Data[10] = Data[15] = 1.0f;
}

void KaCMatrix4x4::SetRotation(float a, float b, float c)
{
    float Rows[3][3];
    RotationRows(a, b, c, Rows);
    // Rows[r][k] lands at element 4k + r. For example, SetRotation(0, 0, pi/2) has Rows[0] about
    // (0, -1, 0) and Rows[1] about (1, 0, 0), so element 4 becomes -1, element 1 becomes 1, and
    // the column (1,0,0) turns to (0,1,0).
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            Data[4 * k + r] = Rows[r][k];
    Data[15] = 1.0f;
}

void KaCMatrix4x4::SetRotation(const KaCVec3D &Angles) { SetRotation(Angles.x, Angles.y, Angles.z); }

void KaCMatrix4x4::SetRotationTransposed(float a, float b, float c)
{
    float Rows[3][3];
    RotationRows(a, b, c, Rows);
    // Unlike SetRotation, this never writes element 15.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            Data[4 * r + k] = Rows[r][k];
}

void KaCMatrix4x4::SetRotationTransposed(const KaCVec3D &Angles)
{
    SetRotationTransposed(Angles.x, Angles.y, Angles.z);
}

void KaCMatrix4x4::SetRotationAxis(const KaCVec3D &Axis, float Angle)
{
    // The axis is taken to have unit length; elements 3, 7 and 11 to 14 keep their old values.
    const float c = std::cos(Angle), s = std::sin(Angle), t = 1.0f - c;
    const float x = Axis.x, y = Axis.y, z = Axis.z;
    Data[0] = c + t * x * x;
    Data[1] = t * x * y - s * z;
    Data[2] = t * x * z + s * y;
    Data[4] = t * x * y + s * z;
    Data[5] = c + t * y * y;
    Data[6] = t * y * z - s * x;
    Data[8] = t * x * z - s * y;
    Data[9] = t * y * z + s * x;
    Data[10] = c + t * z * z;
    Data[15] = 1.0f;
}

void KaCMatrix4x4::SetRotation(const KaCQuaternion &q)
{
    // The quaternion is taken to have unit length, which the 1 - 2(...) diagonal terms assume.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Data[0] = 1.0f - 2.0f * (y * y + z * z);
    Data[1] = 2.0f * (x * y - z * w);
    Data[2] = 2.0f * (x * z + y * w);
    Data[4] = 2.0f * (x * y + z * w);
    Data[5] = 1.0f - 2.0f * (x * x + z * z);
    Data[6] = 2.0f * (y * z - x * w);
    Data[8] = 2.0f * (x * z - y * w);
    Data[9] = 2.0f * (y * z + x * w);
    Data[10] = 1.0f - 2.0f * (x * x + y * y);
    Data[15] = 1.0f;
}

void KaCMatrix4x4::SetTranslation(float x, float y, float z)
{
    Data[12] = x;
    Data[13] = y;
    Data[14] = z;
}

void KaCMatrix4x4::SetTranslation(const KaCVec3D &v) { SetTranslation(v.x, v.y, v.z); }

void KaCMatrix4x4::SetInverseTranslation(float x, float y, float z) { SetTranslation(-x, -y, -z); }

void KaCMatrix4x4::SetInverseTranslation(const KaCVec3D &v) { SetTranslation(-v.x, -v.y, -v.z); }

KaCVec3D &KaCMatrix4x4::RotateVector(KaCVec3D &v) const
{
    // v is both input and output, so its old components are copied before the first one is
    // overwritten.
    const KaCVec3D a = v;
    v.x = Data[0] * a.x + Data[1] * a.y + Data[2] * a.z;
    v.y = Data[4] * a.x + Data[5] * a.y + Data[6] * a.z;
    v.z = Data[8] * a.x + Data[9] * a.y + Data[10] * a.z;
    return v;
}

KaCVec3D &KaCMatrix4x4::InverseTranslateVector(KaCVec3D &v) const
{
    v.x -= Data[12];
    v.y -= Data[13];
    v.z -= Data[14];
    return v;
}

void KaCMatrix4x4::Transpose()
{
    // c starts past r so each off-diagonal pair swaps once; visiting both halves would swap every
    // pair back.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(Data[4 * r + c], Data[4 * c + r]);
}

void KaCMatrix4x4::Invert()
{
    // Elimination runs on the copy A while B, which starts as the identity, receives the same row
    // operations. When A reaches the identity, B holds the inverse, and Data stays untouched until
    // the final Set. For example, diag(2, 4, 1, 1) scales rows by 0.5 and 0.25, leaving B =
    // diag(0.5, 0.25, 1, 1).
    float A[16];
    KaCMatrix4x4 B;
    B.Identity();
    for (int i = 0; i < 16; ++i)
        A[i] = Data[i];
    for (int i = 0; i < 4; ++i)
    {
        const int Pivot = PivotRow(A, i);
        // Only an exactly zero pivot counts as singular: the largest remaining entry being 0 means
        // the whole rest of the column is 0.
        if (A[4 * Pivot + i] == 0.0f)
        {
            Identity();
            return;
        }
        SwapRows(A, i, Pivot);
        SwapRows(B.Data, i, Pivot);
        // Scaling the pivot row to 1 first makes each other row's Factor exactly the element to
        // clear.
        const float f = 1.0f / A[4 * i + i];
        ScaleRow(A, i, f);
        ScaleRow(B.Data, i, f);
        for (int r = 0; r < 4; ++r)
        {
            if (r == i)
                continue;
            // Read before SubtractRow changes row r.
            const float Factor = A[4 * r + i];
            SubtractRow(A, r, i, Factor);
            SubtractRow(B.Data, r, i, Factor);
        }
    }
    Set(B.Data);
}

float KaCMatrix4x4::DiagonalProductSum() const
{
    const float *m = Data;
    // Four wrapped diagonal products minus four wrapped anti-diagonal ones; the identity gives 1.
    return m[0] * m[5] * m[10] * m[15] + m[1] * m[6] * m[11] * m[12] + m[2] * m[7] * m[8] * m[13] +
           m[3] * m[4] * m[9] * m[14] - m[3] * m[6] * m[9] * m[12] - m[0] * m[7] * m[10] * m[13] -
           m[1] * m[4] * m[11] * m[14] - m[2] * m[5] * m[8] * m[15];
}

KaCMatrix4x4 KaCMatrix4x4::operator+(const KaCMatrix4x4 &m) const
{
    KaCMatrix4x4 Result(*this);
    Result += m;
    return Result;
}

KaCMatrix4x4 KaCMatrix4x4::operator-(const KaCMatrix4x4 &m) const
{
    KaCMatrix4x4 Result(*this);
    Result -= m;
    return Result;
}

KaCMatrix4x4 KaCMatrix4x4::operator*(float s) const
{
    KaCMatrix4x4 Result(*this);
    Result *= s;
    return Result;
}

KaCMatrix4x4 KaCMatrix4x4::operator/(float s) const
{
    KaCMatrix4x4 Result(*this);
    Result /= s;
    return Result;
}

KaCMatrix4x4 KaCMatrix4x4::operator*(const KaCMatrix4x4 &m) const
{
    KaCMatrix4x4 Result;
    // Element (r, c) sums this(r, k) times m(k, c), both read as 4 * column + row.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            float Sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                Sum += Data[4 * k + r] * m.Data[4 * c + k];
            Result.Data[4 * c + r] = Sum;
        }
    return Result;
}

void KaCMatrix4x4::operator+=(const KaCMatrix4x4 &m)
{
    for (int i = 0; i < 16; ++i)
        Data[i] += m.Data[i];
}

void KaCMatrix4x4::operator-=(const KaCMatrix4x4 &m)
{
    for (int i = 0; i < 16; ++i)
        Data[i] -= m.Data[i];
}

void KaCMatrix4x4::operator*=(float s)
{
    for (float &e : Data)
        e *= s;
}

void KaCMatrix4x4::operator/=(float s) { *this *= 1.0f / s; }

// operator* builds a temporary, so m may be *this itself, and m *= m squares correctly.
void KaCMatrix4x4::operator*=(const KaCMatrix4x4 &m) { *this = *this * m; }

bool KaCMatrix4x4::operator==(const KaCMatrix4x4 &m) const
{
    // The comparison is exact: 0 and -0 match, and a NaN element makes a matrix unequal to itself.
    for (int i = 0; i < 16; ++i)
        if (Data[i] != m.Data[i])
            return false;
    return true;
}

bool KaCMatrix4x4::operator!=(const KaCMatrix4x4 &m) const { return !(*this == m); }

std::ostream &operator<<(std::ostream &Stream, const KaCMatrix4x4 &m)
{
    Stream << std::endl;
    for (int r = 0; r < 4; ++r)
    {
        Stream << "|[" << m[r] << "][" << m[4 + r] << "][" << m[8 + r] << "][" << m[12 + r] << "]|";
        if (r < 3)
            Stream << std::endl;
    }
    return Stream;
}
