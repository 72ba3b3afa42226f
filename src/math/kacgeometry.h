// Free geometry helpers on KaCVec3D: products, random numbers and vectors, triangle
// normals and tangent bases, line and sphere tests against polygons, and the sine and
// cosine tables of whole degrees. Plain value code: nothing throws, logs or allocates.
#ifndef KACGEOMETRY_H
#define KACGEOMETRY_H

#include "math/kacmatrix4x4.h"
#include "math/kacvec2d.h"
#include "math/kacvec3d.h"

// Sine or cosine of whole degrees, rounded to six decimals. The values are computed
// once when the engine starts; any degree may be asked, it is wrapped into 0..359.
class KaCTrigTable
{
public:
    enum KaTrigFunction
    {
        TRIG_SINE,
        TRIG_COSINE
    };

    constexpr explicit KaCTrigTable(KaTrigFunction Function) : Function(Function) {}

    double operator[](int Degree) const;

    // Degree wrapped into 0..359, negatives included (-90 is 270).
    static int WrapDegree(int Degree);
    // An angle cut to whole degrees toward zero, then wrapped; NaN and infinities give 0.
    static int WholeDegree(float Angle);

private:
    KaTrigFunction Function;
};

extern const KaCTrigTable SinTable;
extern const KaCTrigTable CosTable;

float Dot(const KaCVec3D &a, const KaCVec3D &b);
KaCVec3D CrossProduct(const KaCVec3D &a, const KaCVec3D &b);
// The zero vector gives (0, 0, 0).
KaCVec3D NormalizeVector(const KaCVec3D &v);
float Distance(const KaCVec3D &p, const KaCVec3D &q);
// a - b
KaCVec3D VectorBetween(const KaCVec3D &a, const KaCVec3D &b);
// -(n . p): the fourth coefficient of the plane through p with normal n.
float PlaneOffset(const KaCVec3D &n, const KaCVec3D &p);
// Rotation part only of a column-major matrix, no translation.
KaCVec3D TransformDirection(const KaCMatrix4x4 &m, const KaCVec3D &v);
// Three angles in degrees, cut to whole degrees and looked up in the tables.
KaCMatrix4x4 EulerToMatrix(float A1, float A2, float A3);

// a + r (b - a), r = rand() / RAND_MAX.
float RandomFloat(float a, float b);
// The same rule for one given draw of rand().
float RandomFloatFromDraw(int Draw, float a, float b);
// Draws z first, then y, then x.
KaCVec3D RandomVectorBetween(const KaCVec3D &Min, const KaCVec3D &Max);
KaCVec3D RandomUnitVector();

// Normalised (p1 - p0) x (p2 - p0); a degenerate triangle gives (0, 0, 0).
KaCVec3D TriangleNormal(const KaCVec3D *p0, const KaCVec3D *p1, const KaCVec3D *p2);
KaCVec3D TriangleNormal(const KaCVec3D &p0, const KaCVec3D &p1, const KaCVec3D &p2);
// Radians; an undefined result (a zero vector, for instance) gives 0.
double AngleBetween(const KaCVec3D &a, const KaCVec3D &b);
KaCVec3D ClosestPointOnSegment(const KaCVec3D &A, const KaCVec3D &B, const KaCVec3D &P);
// Triangle: at least three points; segment: two. Writes the triangle's plane out and
// answers whether the segment's ends lie strictly on opposite sides of it.
bool SegmentCrossesPlane(const KaCVec3D *Triangle, const KaCVec3D *Segment, KaCVec3D &Normal,
                         float &Offset);
// Line: two points. A line parallel to the plane answers its first point.
KaCVec3D LinePlaneIntersection(const KaCVec3D &n, const KaCVec3D *Line, double d);
// 1 when the sphere cuts the plane, 2 when it lies wholly on the normal's side, 0 behind.
int SpherePlaneSide(const KaCVec3D *Centre, const KaCVec3D *n, const KaCVec3D *p, float Radius,
                    float &PlaneDistance);
// Angle-sum test; the point is expected in the polygon's plane.
bool PointInPolygon(const KaCVec3D &Point, const KaCVec3D *Polygon, int Count);
bool SphereTouchesEdge(const KaCVec3D &Centre, const KaCVec3D *Polygon, int Count, float Radius);
// Segment: two points. Fewer than three vertices give false.
bool LineHitsPolygon(const KaCVec3D *Polygon, const KaCVec3D *Segment, int Count);
// Fewer than three vertices give false.
bool SphereHitsPolygon(const KaCVec3D *Polygon, const KaCVec3D &Centre, int Count, float Radius);
// False when the texture coordinates span no area (within the floor ComputeTangentBasis
// uses): the basis then solves no axis and its normal says nothing about the triangle.
bool TexCoordsSpanArea(const KaCVec2D &t0, const KaCVec2D &t1, const KaCVec2D &t2);
// The plane equations ComputeTangentBasis solves for corner p0, one cross product an
// axis. Their x is the same on every axis (it holds texture terms only): an axis is
// solved on all three axes or on none.
struct KaCTangentTerms
{
    KaCVec3D Axis[3];

    bool Solved() const;
};
KaCTangentTerms TangentTerms(const KaCVec3D &p0, const KaCVec3D &p1, const KaCVec3D &p2, const KaCVec2D &t0,
                             const KaCVec2D &t1, const KaCVec2D &t2);
// The rest of ComputeTangentBasis, from terms already formed.
void SolveTangentBasis(const KaCTangentTerms &Terms, const KaCVec3D &Reference, KaCVec3D &Tangent,
                       KaCVec3D &Binormal, KaCVec3D &Normal);
// Per corner p0 of a triangle: Tangent and Binormal come in and keep the components
// whose texture-space term degenerates; Normal is written, turned to face Reference.
void ComputeTangentBasis(const KaCVec3D &p0, const KaCVec3D &p1, const KaCVec3D &p2,
                         const KaCVec2D &t0, const KaCVec2D &t1, const KaCVec2D &t2,
                         const KaCVec3D &Reference, KaCVec3D &Tangent, KaCVec3D &Binormal,
                         KaCVec3D &Normal);

#endif
