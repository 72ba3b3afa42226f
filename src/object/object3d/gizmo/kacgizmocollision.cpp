#include "object/object3d/gizmo/kacgizmocollision.h"

#include <cmath>

#include "math/kacgeometry.h"

using namespace Kalvadan;

namespace
{
const int TriangleCorners = 3;

// A triangle in world coordinates with its plane, worked out once: the box tests try
// each of their 24 triangles against up to 36 segments.
struct KaCTriangle
{
    KaCVec3D Vertex[TriangleCorners];
    KaCVec3D Normal;
    float Offset;
};

// A quad in world coordinates as its two triangle halves.
struct KaCQuadHalves
{
    KaCTriangle Half[2];
};

// The plane as LineHitsPolygon takes it: from the first three vertices.
KaCTriangle MakeTriangle(const KaCVec3D &a, const KaCVec3D &b, const KaCVec3D &c)
{
    KaCTriangle t{{a, b, c}, TriangleNormal(a, b, c), 0.0f};
    t.Offset = -Dot(t.Normal, t.Vertex[0]);
    return t;
}

KaCTriangle MakeTriangle(const KaCGizmoFace3 &Face) { return MakeTriangle(Face.V0, Face.V1, Face.V2); }

// The signed distance of a point to the triangle's plane, as LineHitsPolygon works it.
float Side(const KaCTriangle &t, const KaCVec3D &Point) { return Dot(t.Normal, Point) + t.Offset; }

// The rest of LineHitsPolygon once the ends' sides are known: strictly on both sides,
// then the crossing point inside by the angle sum.
bool SegmentHits(const KaCTriangle &t, const KaCVec3D *Segment, float Side0, float Side1)
{
    if (!(Side0 * Side1 < 0.0f))
        return false;
    const KaCVec3D Hit = LinePlaneIntersection(t.Normal, Segment, static_cast<double>(t.Offset));
    return PointInPolygon(Hit, t.Vertex, TriangleCorners);
}

// LineHitsPolygon on a triangle whose plane is known, step for step.
bool SegmentHits(const KaCTriangle &t, const KaCVec3D *Segment)
{
    return SegmentHits(t, Segment, Side(t, Segment[0]), Side(t, Segment[1]));
}

bool HasPosition(const KaCGizmo *Gizmo) { return Gizmo->GetPosition() != nullptr; }

// Touching spheres meet.
bool SpheresMeet(const KaCVec3D &Centre1, float Radius1, const KaCVec3D &Centre2, float Radius2)
{
    const KaCVec3D d = Centre1 - Centre2;
    const float Distance2 = d.x * d.x + d.y * d.y + d.z * d.z;
    const float r = Radius1 + Radius2;
    return r * r >= Distance2;
}

// The cube of half side Radius around Centre, faces included.
bool PointInCube(const KaCVec3D &Point, const KaCVec3D &Centre, float Radius)
{
    const KaCVec3D d = Centre - Point;
    return std::fabs(d.x) <= Radius && std::fabs(d.y) <= Radius && std::fabs(d.z) <= Radius;
}

// Strictly inside: a point on a face is outside. Upper then lower bound, x, y, z.
bool PointInBox(const KaCVec3D &p, const KaCGizmoBox &Box, const KaCVec3D &Centre)
{
    return p.x < Centre.x + Box.HalfX && p.x > Centre.x - Box.HalfX && p.y < Centre.y + Box.HalfY &&
           p.y > Centre.y - Box.HalfY && p.z < Centre.z + Box.HalfZ && p.z > Centre.z - Box.HalfZ;
}

KaCQuadHalves StoredHalves(const KaCGizmoFace4 &Quad)
{
    return KaCQuadHalves{{MakeTriangle(Quad.FirstHalf), MakeTriangle(Quad.SecondHalf)}};
}

// A box face moved to the box's centre, halves rebuilt from its corners.
KaCQuadHalves PlacedFace(const KaCGizmoFace4 &Face, const KaCVec3D &Centre)
{
    KaCVec3D c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = Face.Corner[i] + Centre;
    return KaCQuadHalves{{MakeTriangle(c[0], c[1], c[2]), MakeTriangle(c[0], c[2], c[3])}};
}

// Does an edge of Edges (0-1, 1-2, 2-0) cross Target? Each corner's side is worked out
// once for the two edges it ends.
bool EdgesPierce(const KaCTriangle &Target, const KaCTriangle &Edges)
{
    const float Sides[TriangleCorners] = {Side(Target, Edges.Vertex[0]), Side(Target, Edges.Vertex[1]),
                                          Side(Target, Edges.Vertex[2])};
    for (int i = 0; i < TriangleCorners; ++i)
    {
        const int j = (i + 1) % TriangleCorners;
        const KaCVec3D Segment[2] = {Edges.Vertex[i], Edges.Vertex[j]};
        if (SegmentHits(Target, Segment, Sides[i], Sides[j]))
            return true;
    }
    return false;
}

// The edges of t2 against t1 first, then those of t1 against t2.
bool TrianglesMeet(const KaCTriangle &t1, const KaCTriangle &t2)
{
    return EdgesPierce(t1, t2) || EdgesPierce(t2, t1);
}

bool QuadMeetsTriangle(const KaCQuadHalves &Quad, const KaCTriangle &t)
{
    return TrianglesMeet(Quad.Half[0], t) || TrianglesMeet(Quad.Half[1], t);
}

bool QuadsMeet(const KaCQuadHalves &q1, const KaCQuadHalves &q2)
{
    return TrianglesMeet(q1.Half[0], q2.Half[0]) || TrianglesMeet(q1.Half[0], q2.Half[1]) ||
           TrianglesMeet(q1.Half[1], q2.Half[0]) || TrianglesMeet(q1.Half[1], q2.Half[1]);
}

bool QuadMeetsSegment(const KaCQuadHalves &Quad, const KaCVec3D *Segment)
{
    return SegmentHits(Quad.Half[0], Segment) || SegmentHits(Quad.Half[1], Segment);
}

bool SphereMeetsQuad(const KaCVec3D &Centre, float Radius, const KaCQuadHalves &Quad)
{
    return SphereHitsPolygon(Quad.Half[0].Vertex, Centre, TriangleCorners, Radius) ||
           SphereHitsPolygon(Quad.Half[1].Vertex, Centre, TriangleCorners, Radius);
}

// True at the first face of the box, placed at its centre, for which Test is true.
template <class Test>
bool AnyBoxFace(const KaCGizmoBox &Box, Test test)
{
    if (!HasPosition(&Box))
        return false;
    const KaCVec3D Centre = Box.GetPositionValue();
    for (const KaCGizmoFace4 &Face : Box.Face)
        if (test(PlacedFace(Face, Centre)))
            return true;
    return false;
}

bool AnyCornerInBox(const KaCGizmoBox &Corners, const KaCVec3D &CornersCentre, const KaCGizmoBox &Box,
                    const KaCVec3D &BoxCentre)
{
    for (const KaCVec3D &Corner : Corners.Corner)
        if (PointInBox(CornersCentre + Corner, Box, BoxCentre))
            return true;
    return false;
}

bool AnyFacePairMeets(const KaCGizmoBox &a, const KaCVec3D &aCentre, const KaCGizmoBox &b,
                      const KaCVec3D &bCentre)
{
    KaCQuadHalves bFaces[KaCGizmoBox::FaceCount];
    for (int j = 0; j < KaCGizmoBox::FaceCount; ++j)
        bFaces[j] = PlacedFace(b.Face[j], bCentre);
    for (const KaCGizmoFace4 &Face : a.Face)
    {
        const KaCQuadHalves aFace = PlacedFace(Face, aCentre);
        for (const KaCQuadHalves &bFace : bFaces)
            if (QuadsMeet(aFace, bFace))
                return true;
    }
    return false;
}

template <class A, class B, bool (*Test)(const A *, const B *)>
bool DispatchTo(const KaCGizmo *First, const KaCGizmo *Second)
{
    return Test(static_cast<const A *>(First), static_cast<const B *>(Second));
}

struct KaCGizmoDispatch
{
    KaObject First;
    KaObject Second;
    bool (*Test)(const KaCGizmo *, const KaCGizmo *);
};

const KaCGizmoDispatch DispatchTable[] = {
    {KAOBJECT_3D_GIZMO_SPHERE, KAOBJECT_3D_GIZMO_SPHERE,
     DispatchTo<KaCGizmoSphere, KaCGizmoSphere, TestCollisionSphereSphere>},
    {KAOBJECT_3D_GIZMO_BOX, KAOBJECT_3D_GIZMO_BOX, DispatchTo<KaCGizmoBox, KaCGizmoBox, TestCollisionBoxBox>},
    {KAOBJECT_3D_GIZMO_BOX, KAOBJECT_3D_GIZMO_SPHERE,
     DispatchTo<KaCGizmoBox, KaCGizmoSphere, TestCollisionBoxSphere>},
    {KAOBJECT_3D_GIZMO_SPHERE, KAOBJECT_3D_GIZMO_BOX,
     DispatchTo<KaCGizmoSphere, KaCGizmoBox, TestCollisionSphereBox>},
    {KAOBJECT_3D_GIZMO_FACE3, KAOBJECT_3D_GIZMO_FACE3,
     DispatchTo<KaCGizmoFace3, KaCGizmoFace3, TestCollisionFace3Face3>},
    {KAOBJECT_3D_GIZMO_BOX, KAOBJECT_3D_GIZMO_FACE3,
     DispatchTo<KaCGizmoBox, KaCGizmoFace3, TestCollisionBoxFace3>},
    {KAOBJECT_3D_GIZMO_SPHERE, KAOBJECT_3D_GIZMO_FACE3,
     DispatchTo<KaCGizmoSphere, KaCGizmoFace3, TestCollisionSphereFace3>},
};
}

// A missing gizmo (an id no longer registered, say) meets nothing.
bool TestGizmoCollision(const KaCGizmo *First, const KaCGizmo *Second)
{
    if (First == nullptr || Second == nullptr)
        return false;
    const KaObject FirstKind = First->GetType();
    const KaObject SecondKind = Second->GetType();
    for (const KaCGizmoDispatch &Row : DispatchTable)
        if (Row.First == FirstKind && Row.Second == SecondKind)
            return Row.Test(First, Second);
    return false;
}

bool TestCollisionSphereSphere(const KaCGizmoSphere *a, const KaCGizmoSphere *b)
{
    if (!HasPosition(a) || !HasPosition(b))
        return false;
    return SpheresMeet(a->GetPositionValue(), a->GetRadius(), b->GetPositionValue(), b->GetRadius());
}

// A cube of half side radius around the centre, not a ball.
bool TestCollisionPointSphere(const KaCGizmoPoint *a, const KaCGizmoSphere *b)
{
    if (!HasPosition(a) || !HasPosition(b))
        return false;
    return PointInCube(a->GetPositionValue(), b->GetPositionValue(), b->GetRadius());
}

bool TestCollisionPointBox(const KaCGizmoPoint *a, const KaCGizmoBox *b)
{
    if (!HasPosition(a) || !HasPosition(b))
        return false;
    return PointInBox(a->GetPositionValue(), *b, b->GetPositionValue());
}

// Bounding spheres first, so boxes far apart cost one comparison; then either centre or
// any corner inside the other box; last, every face of a against every face of b.
bool TestCollisionBoxBox(const KaCGizmoBox *a, const KaCGizmoBox *b)
{
    if (!HasPosition(a) || !HasPosition(b))
        return false;
    const KaCVec3D aCentre = a->GetPositionValue();
    const KaCVec3D bCentre = b->GetPositionValue();
    if (!SpheresMeet(aCentre, a->BoundingSphere.GetRadius(), bCentre, b->BoundingSphere.GetRadius()))
        return false;
    if (PointInBox(bCentre, *a, aCentre))
        return true;
    if (AnyCornerInBox(*a, aCentre, *b, bCentre) || AnyCornerInBox(*b, bCentre, *a, aCentre))
        return true;
    return AnyFacePairMeets(*a, aCentre, *b, bCentre);
}

bool TestCollisionBoxSphere(const KaCGizmoBox *a, const KaCGizmoSphere *b)
{
    if (!HasPosition(a) || !HasPosition(b))
        return false;
    const KaCVec3D BoxCentre = a->GetPositionValue();
    const KaCVec3D SphereCentre = b->GetPositionValue();
    const float Radius = b->GetRadius();
    if (PointInBox(SphereCentre, *a, BoxCentre) || PointInCube(BoxCentre, SphereCentre, Radius))
        return true;
    return AnyBoxFace(*a, [&](const KaCQuadHalves &Face) { return SphereMeetsQuad(SphereCentre, Radius, Face); });
}

bool TestCollisionBoxFace3(const KaCGizmoBox *a, const KaCGizmoFace3 *b)
{
    const KaCTriangle t = MakeTriangle(*b);
    return AnyBoxFace(*a, [&](const KaCQuadHalves &Face) { return QuadMeetsTriangle(Face, t); });
}

bool TestCollisionBoxFace4(const KaCGizmoBox *a, const KaCGizmoFace4 *b)
{
    const KaCQuadHalves Quad = StoredHalves(*b);
    return AnyBoxFace(*a, [&](const KaCQuadHalves &Face) { return QuadsMeet(Face, Quad); });
}

bool TestCollisionBoxLine(const KaCGizmoBox *a, const KaCGizmoLine *b)
{
    return AnyBoxFace(*a, [&](const KaCQuadHalves &Face) { return QuadMeetsSegment(Face, b->End); });
}

bool TestCollisionFace3Face3(const KaCGizmoFace3 *a, const KaCGizmoFace3 *b)
{
    return TrianglesMeet(MakeTriangle(*a), MakeTriangle(*b));
}

bool TestCollisionFace4Face3(const KaCGizmoFace4 *a, const KaCGizmoFace3 *b)
{
    return QuadMeetsTriangle(StoredHalves(*a), MakeTriangle(*b));
}

bool TestCollisionFace4Face4(const KaCGizmoFace4 *a, const KaCGizmoFace4 *b)
{
    return QuadsMeet(StoredHalves(*a), StoredHalves(*b));
}

bool TestCollisionFace3Line(const KaCGizmoFace3 *a, const KaCGizmoLine *b)
{
    return SegmentHits(MakeTriangle(*a), b->End);
}

bool TestCollisionLineFace3(const KaCGizmoLine *a, const KaCGizmoFace3 *b)
{
    return TestCollisionFace3Line(b, a);
}

bool TestCollisionFace4Line(const KaCGizmoFace4 *a, const KaCGizmoLine *b)
{
    return QuadMeetsSegment(StoredHalves(*a), b->End);
}

bool TestCollisionFace3Sphere(const KaCGizmoFace3 *a, const KaCGizmoSphere *b)
{
    if (!HasPosition(b))
        return false;
    const KaCVec3D t[TriangleCorners] = {a->V0, a->V1, a->V2};
    return SphereHitsPolygon(t, b->GetPositionValue(), TriangleCorners, b->GetRadius());
}

bool TestCollisionSphereFace3(const KaCGizmoSphere *a, const KaCGizmoFace3 *b)
{
    return TestCollisionFace3Sphere(b, a);
}

bool TestCollisionSphereFace4(const KaCGizmoSphere *a, const KaCGizmoFace4 *b)
{
    if (!HasPosition(a))
        return false;
    return SphereMeetsQuad(a->GetPositionValue(), a->GetRadius(), StoredHalves(*b));
}

// The mirrors and the pairs that never meet, as the table lists them.
#define KA_DEFINE_GIZMO_PAIR_Own(First, Second)
#define KA_DEFINE_GIZMO_PAIR_Mirror(First, Second)                                        \
    bool TestCollision##First##Second(const KaCGizmo##First *a, const KaCGizmo##Second *b) \
    {                                                                                     \
        return TestCollision##Second##First(b, a);                                        \
    }
#define KA_DEFINE_GIZMO_PAIR_None(First, Second)                                          \
    bool TestCollision##First##Second(const KaCGizmo##First *a, const KaCGizmo##Second *b) \
    {                                                                                     \
        return false;                                                                     \
    }
#define KA_DEFINE_GIZMO_PAIR(First, Second, How) KA_DEFINE_GIZMO_PAIR_##How(First, Second)
KA_GIZMO_PAIR_TABLE(KA_DEFINE_GIZMO_PAIR)
