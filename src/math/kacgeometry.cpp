/*
 * Whole-degree sine and cosine values are computed once into a shared table, which SinTable and
 * CosTable index after wrapping the degree. The remaining functions are vector helpers built on
 * Dot and CrossProduct. LineHitsPolygon and SphereHitsPolygon take the plane from the first three
 * vertices and find where the segment or sphere meets it. They then ask PointInPolygon's angle
 * sum, and the sphere test falls back to SphereTouchesEdge. The random helpers draw from
 * std::rand, so their results follow its seed, and TangentTerms forms one cross product per axis
 * for SolveTangentBasis to divide and orthogonalise.
 */
#include "math/kacgeometry.h"

#include <cmath>
#include <cstdlib>

namespace
{
// Entries per function: WrapDegree uses it as the modulus and operator[] as the cosine offset.
const int TableSize = 360;
const float Pi = 3.1415927f;
// A polygon's corners must subtend at least 0.9999 of a full turn (pi in single
// precision) for the point to count as inside.
const double FullTurnThreshold = 6.282557163476944;
// Shared by TexCoordsSpanArea and KaCTangentTerms::Solved, so both agree on which texture
// triangles count as degenerate.
const double TangentTermFloor = 0.0001;

// Sines at 0..359, then cosines at 0..359, each rounded to six decimals.
struct KaTrigValues
{
    double Values[2 * TableSize];

    KaTrigValues()
    {
        const double DegreeToRadian = 3.14159265358979323846 / 180.0;
        for (int i = 0; i < TableSize; ++i)
        {
            Values[i] = RoundToSixDecimals(std::sin(i * DegreeToRadian));
            Values[TableSize + i] = RoundToSixDecimals(std::cos(i * DegreeToRadian));
        }
    }

    // Adding +0 turns the -0 of tiny negative values into 0.
    static double RoundToSixDecimals(double v) { return std::round(v * 1e6) / 1e6 + 0.0; }
};

// A function-local static is built on the first call, which C++ makes thread-safe, so a static
// initialiser elsewhere that indexes a table still finds the values ready.
const KaTrigValues &TrigValues()
{
    static const KaTrigValues Values;
    return Values;
}

// Built while the engine starts rather than on the first lookup of a frame.
const KaTrigValues &TrigValuesAtStart = TrigValues();

// Maps a draw in 0..RAND_MAX to 0..1 with both ends included: a draw of RAND_MAX gives exactly 1.
float RandomFraction(int Draw) { return Draw / (float)RAND_MAX; }
}

// Each object stores only which half of the shared table it reads, and the constexpr constructor
// sets them before any dynamic initialiser runs.
const KaCTrigTable SinTable(KaCTrigTable::TRIG_SINE);
const KaCTrigTable CosTable(KaCTrigTable::TRIG_COSINE);

double KaCTrigTable::operator[](int Degree) const
{
    // Sine reads from offset 0 and cosine from offset 360. For example, CosTable[-90] wraps to 270
    // and reads element 630, which is cos 270 degrees rounded to 0.
    const int Offset = Function == TRIG_SINE ? 0 : TableSize;
    return TrigValues().Values[Offset + WrapDegree(Degree)];
}

int KaCTrigTable::WrapDegree(int Degree)
{
    // C++ % keeps the dividend's sign, so -450 % 360 is -90, and the fix-up adds 360 to give 270.
    const int Wrapped = Degree % TableSize;
    return Wrapped < 0 ? Wrapped + TableSize : Wrapped;
}

int KaCTrigTable::WholeDegree(float Angle)
{
    // Non-finite input would make fmod return NaN, and the int cast of that is undefined. For
    // example, -45.7 truncates to -45, fmod keeps -45, and WrapDegree gives 315.
    if (!std::isfinite(Angle))
        return 0;
    // Reduce in double first: a huge angle does not fit an int.
    return WrapDegree(static_cast<int>(std::fmod(std::trunc(static_cast<double>(Angle)), 360.0)));
}

float Dot(const KaCVec3D &a, const KaCVec3D &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

KaCVec3D CrossProduct(const KaCVec3D &a, const KaCVec3D &b)
{
    return KaCVec3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

KaCVec3D NormalizeVector(const KaCVec3D &v) { return v / v.Length(); }

float Distance(const KaCVec3D &p, const KaCVec3D &q) { return (q - p).Length(); }

KaCVec3D VectorBetween(const KaCVec3D &a, const KaCVec3D &b) { return a - b; }

// With d = -(n . p), every point x on the plane satisfies n . x + d = 0, the form that
// SegmentCrossesPlane and LinePlaneIntersection use.
float PlaneOffset(const KaCVec3D &n, const KaCVec3D &p) { return -Dot(n, p); }

// Row r of the result reads elements r, 4 + r and 8 + r, so elements 12 to 15 never take part.
KaCVec3D TransformDirection(const KaCMatrix4x4 &m, const KaCVec3D &v)
{
    return KaCVec3D(m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                    m[2] * v.x + m[6] * v.y + m[10] * v.z);
}

KaCMatrix4x4 EulerToMatrix(float A1, float A2, float A3)
{
    // Fractions are dropped before the lookup: 90.9 becomes 90, giving sine 1 and cosine 0 for
    // that angle.
    const int d1 = KaCTrigTable::WholeDegree(A1);
    const int d2 = KaCTrigTable::WholeDegree(A2);
    const int d3 = KaCTrigTable::WholeDegree(A3);
    const float s1 = (float)SinTable[d1], k1 = (float)CosTable[d1];
    const float s2 = (float)SinTable[d2], k2 = (float)CosTable[d2];
    const float s3 = (float)SinTable[d3], k3 = (float)CosTable[d3];
    // The sixteen values go to the constructor in element order, so the last four are elements 12
    // to 15: no translation, and a 1 in element 15.
    return KaCMatrix4x4(k3 * k2, -s3 * k2, -s2, 0.0f,
                        s3 * k1 - s1 * s2 * k3, k3 * k1 + s1 * s2 * s3, -k2 * s1, 0.0f,
                        s2 * k1 * k3 + s3 * s1, k3 * s1 - s2 * s3 * k1, k2 * k1, 0.0f,
                        0.0f, 0.0f, 0.0f, 1.0f);
}

// A draw of 0 gives a and a draw of RAND_MAX gives b; when a > b the range simply runs downward.
float RandomFloatFromDraw(int Draw, float a, float b) { return a + RandomFraction(Draw) * (b - a); }

float RandomFloat(float a, float b) { return RandomFloatFromDraw(std::rand(), a, b); }

KaCVec3D RandomVectorBetween(const KaCVec3D &Min, const KaCVec3D &Max)
{
    KaCVec3D Result;
    // Reordering these calls would change which draw feeds which component for a given seed.
    Result.z = RandomFloat(Min.z, Max.z);
    Result.y = RandomFloat(Min.y, Max.y);
    Result.x = RandomFloat(Min.x, Max.x);
    return Result;
}

KaCVec3D RandomUnitVector()
{
    // z is uniform in -1..1 and the angle uniform in -pi..pi. Scaling the circle by Rho = sqrt(1 -
    // z*z) keeps the length at 1, and a uniform z spreads the points evenly over the sphere.
    const float z = 2.0f * RandomFraction(std::rand()) - 1.0f;
    const float Angle = RandomFraction(std::rand()) * 2.0f * Pi - Pi;
    const float Rho = std::sqrt(1.0f - z * z);
    return KaCVec3D(Rho * std::cos(Angle), Rho * std::sin(Angle), z);
}

KaCVec3D TriangleNormal(const KaCVec3D *p0, const KaCVec3D *p1, const KaCVec3D *p2)
{
    return CrossProduct(*p1 - *p0, *p2 - *p0).Normalized();
}

KaCVec3D TriangleNormal(const KaCVec3D &p0, const KaCVec3D &p1, const KaCVec3D &p2)
{
    return TriangleNormal(&p0, &p1, &p2);
}

double AngleBetween(const KaCVec3D &a, const KaCVec3D &b)
{
    // acos answers NaN on the 0/0 that a zero-length vector produces, or on a ratio rounded
    // outside -1..1; either case returns 0.
    const double Angle = std::acos(static_cast<double>(Dot(a, b) / (b.Length() * a.Length())));
    return std::isnan(Angle) ? 0.0 : Angle;
}

KaCVec3D ClosestPointOnSegment(const KaCVec3D &A, const KaCVec3D &B, const KaCVec3D &P)
{
    // t is the signed distance of P's projection from A along the unit direction, then clamped to
    // the segment. With A (0,0,0) and B (2,0,0), P (1,5,0) gives t 1 and the point (1,0,0), while
    // P (-3,1,0) gives A.
    const KaCVec3D Direction = NormalizeVector(B - A);
    const float t = Dot(P - A, Direction);
    if (t <= 0.0f)
        return A;
    if (t >= Distance(A, B))
        return B;
    return A + Direction * t;
}

bool SegmentCrossesPlane(const KaCVec3D *Triangle, const KaCVec3D *Segment, KaCVec3D &Normal,
                         float &Offset)
{
    Normal = TriangleNormal(&Triangle[0], &Triangle[1], &Triangle[2]);
    Offset = -Dot(Normal, Triangle[0]);
    const float Side0 = Dot(Normal, Segment[0]) + Offset;
    const float Side1 = Dot(Normal, Segment[1]) + Offset;
    // The product is negative only when the signs are opposite; an end lying exactly on the plane
    // gives 0 and counts as no crossing.
    return Side0 * Side1 < 0.0f;
}

KaCVec3D LinePlaneIntersection(const KaCVec3D &n, const KaCVec3D *Line, double d)
{
    KaCVec3D Direction = Line[1] - Line[0];
    Direction.Normalize();
    const float Denominator = Dot(n, Direction);
    if (Denominator == 0.0f)
        return Line[0];
    // Solves n . (Line[0] + t Direction) + d = 0 for t; since Direction is unit length, t is a
    // distance from Line[0].
    const double t = -(Dot(n, Line[0]) + d) / Denominator;
    return Line[0] + Direction * static_cast<float>(t);
}

int SpherePlaneSide(const KaCVec3D *Centre, const KaCVec3D *n, const KaCVec3D *p, float Radius,
                    float &PlaneDistance)
{
    // This is n . (Centre - p), the signed distance from the plane when n has unit length. With
    // Radius 1, a distance of 0.5 gives 1, 3 gives 2 and -3 gives 0; exactly Radius gives 2 and
    // exactly -Radius gives 0.
    PlaneDistance = Dot(*n, *Centre) - Dot(*n, *p);
    if (std::fabs(PlaneDistance) < Radius)
        return 1;
    if (PlaneDistance >= Radius)
        return 2;
    return 0;
}

bool PointInPolygon(const KaCVec3D &Point, const KaCVec3D *Polygon, int Count)
{
    if (Count <= 0)
        return false;
    double Sum = 0.0;
    for (int i = 0; i < Count; ++i)
        Sum += AngleBetween(Polygon[i] - Point, Polygon[(i + 1) % Count] - Point);
    return Sum >= FullTurnThreshold;
}

bool SphereTouchesEdge(const KaCVec3D &Centre, const KaCVec3D *Polygon, int Count, float Radius)
{
    for (int i = 0; i < Count; ++i)
    {
        const KaCVec3D q = ClosestPointOnSegment(Polygon[i], Polygon[(i + 1) % Count], Centre);
        // The comparison is strict, so an edge exactly Radius away does not touch; a Count of 0
        // skips the loop and answers false.
        if (Distance(q, Centre) < Radius)
            return true;
    }
    return false;
}

bool LineHitsPolygon(const KaCVec3D *Polygon, const KaCVec3D *Segment, int Count)
{
    // The plane comes from the first three vertices.
    if (Count < 3)
        return false;
    KaCVec3D Normal;
    float Offset = 0.0f;
    // Testing the crossing first keeps hits beyond the segment's ends out. It also means the
    // intersection below never sees a segment parallel to the plane, since ends strictly on both
    // sides rule that out.
    if (!SegmentCrossesPlane(Polygon, Segment, Normal, Offset))
        return false;
    const KaCVec3D Hit = LinePlaneIntersection(Normal, Segment, static_cast<double>(Offset));
    return PointInPolygon(Hit, Polygon, Count);
}

bool SphereHitsPolygon(const KaCVec3D *Polygon, const KaCVec3D &Centre, int Count, float Radius)
{
    if (Count < 3)
        return false;
    const KaCVec3D Normal = TriangleNormal(&Polygon[0], &Polygon[1], &Polygon[2]);
    float PlaneDistance = 0.0f;
    if (SpherePlaneSide(&Centre, &Normal, &Polygon[0], Radius, PlaneDistance) != 1)
        return false;
    // TriangleNormal has unit length, so moving the centre back by its signed distance places it
    // on the plane for the angle-sum test.
    const KaCVec3D Projected = Centre - Normal * PlaneDistance;
    if (PointInPolygon(Projected, Polygon, Count))
        return true;
    return SphereTouchesEdge(Centre, Polygon, Count, Radius);
}

// The first component of each axis's cross product below: the same for every axis.
bool TexCoordsSpanArea(const KaCVec2D &t0, const KaCVec2D &t1, const KaCVec2D &t2)
{
    const KaCVec3D e1(0.0f, t1.x - t0.x, t1.y - t0.y);
    const KaCVec3D e2(0.0f, t2.x - t0.x, t2.y - t0.y);
    // With the first components 0, the cross product's x is twice the texture triangle's signed
    // area. For example, t0 (0,0), t1 (1,0) and t2 (0,1) give 1, which is true; collinear
    // coordinates give 0, which is false.
    return std::fabs(static_cast<double>(CrossProduct(e1, e2).x)) > TangentTermFloor;
}

bool KaCTangentTerms::Solved() const
{
    return std::fabs(static_cast<double>(Axis[0].x)) > TangentTermFloor;
}

KaCTangentTerms TangentTerms(const KaCVec3D &p0, const KaCVec3D &p1, const KaCVec3D &p2, const KaCVec2D &t0,
                             const KaCVec2D &t1, const KaCVec2D &t2)
{
    // The axes as plain arrays: this runs three times for every face a model reader builds.
    const float a0[3] = {p0.x, p0.y, p0.z}, a1[3] = {p1.x, p1.y, p1.z}, a2[3] = {p2.x, p2.y, p2.z};
    KaCTangentTerms Terms;
    for (int k = 0; k < 3; ++k)
    {
        const KaCVec3D e1(a1[k] - a0[k], t1.x - t0.x, t1.y - t0.y);
        const KaCVec3D e2(a2[k] - a0[k], t2.x - t0.x, t2.y - t0.y);
        // Each axis gives the plane through the three points (position k, u, v); its coefficients
        // (A, B, C) satisfy A dp + B du + C dv = 0 across the triangle.
        Terms.Axis[k] = CrossProduct(e1, e2);
    }
    return Terms;
}

void SolveTangentBasis(const KaCTangentTerms &Terms, const KaCVec3D &Reference, KaCVec3D &Tangent,
                       KaCVec3D &Binormal, KaCVec3D &Normal)
{
    float *const TangentAxes[3] = {&Tangent.x, &Tangent.y, &Tangent.z};
    float *const BinormalAxes[3] = {&Binormal.x, &Binormal.y, &Binormal.z};
    // Texture coordinates that do not vary leave the terms as given.
    if (Terms.Solved())
        for (int k = 0; k < 3; ++k)
        {
            // From that plane, dp/du = -B/A gives the tangent component and dp/dv = -C/A gives the
            // binormal one.
            const KaCVec3D &q = Terms.Axis[k];
            *TangentAxes[k] = -q.y / q.x;
            *BinormalAxes[k] = -q.z / q.x;
        }
    Tangent.Normalize();
    Binormal.Normalize();
    // Normal is formed before Binormal is rebuilt from it, so all three end up perpendicular;
    // swapping the steps would build the binormal from a stale normal.
    Normal = CrossProduct(Tangent, Binormal);
    Normal.Normalize();
    Binormal = CrossProduct(Tangent, Normal);
    Binormal.Normalize();
    // Only the normal is flipped toward Reference; a dot product of exactly 0 leaves it unchanged.
    if (Dot(Reference, Normal) < 0.0f)
        Normal.Negate();
}

void ComputeTangentBasis(const KaCVec3D &p0, const KaCVec3D &p1, const KaCVec3D &p2,
                         const KaCVec2D &t0, const KaCVec2D &t1, const KaCVec2D &t2,
                         const KaCVec3D &Reference, KaCVec3D &Tangent, KaCVec3D &Binormal,
                         KaCVec3D &Normal)
{
    SolveTangentBasis(TangentTerms(p0, p1, p2, t0, t1, t2), Reference, Tangent, Binormal, Normal);
}
