/*
 * Plane gizmo built on three points. ComputePlane derives the unit normal and offset, and the side
 * tests take a point's signed distance from a point on the plane. Draw outlines the triangle and
 * adds a needle of NormalDrawLength along the normal at each corner.
 */
#include "object/object3d/gizmo/kacgizmoplane.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "math/kacgeometry.h"

namespace
{
const float NormalDrawLength = 5.0f;

// Normal . Point + (-Normal) . Origin, in single precision.
float SignedOffset(const KaCVec3D &Normal, const KaCVec3D &Origin, const KaCVec3D &Point)
{
    // Adding the negated normal's dot product gives N . (Point - Origin). For example, N = (0, 1,
    // 0) and Origin = (20, 0, 0) give 3 for the point (0, 3, 0).
    const KaCVec3D Opposite(-Normal.x, -Normal.y, -Normal.z);
    return Dot(Normal, Point) + Dot(Opposite, Origin);
}

void LineStrip(const KaCVec3D *const *Points, int Count)
{
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < Count; ++i)
        glVertex3f(Points[i]->x, Points[i]->y, Points[i]->z);
    glEnd();
}
}

KaCGizmoPlane::KaCGizmoPlane()
    : P0(20.0f, 0.0f, 0.0f), P1(0.0f, 0.0f, 30.0f), P2(20.0f, 0.0f, 30.0f), PlaneDistance(0.0f)
{
    SetGizmoIdentity("KaCGizmoPlane", Kalvadan::KAOBJECT_3D_GIZMO_PLANE, 8);
    Color.SetValue(1.0f, 1.0f, 1.0f, 1.0f);
    ComputePlane();
}

void KaCGizmoPlane::Draw()
{
    KA_GUARD_BEGIN
    DrawInPlace(true, [this]() {
        KaCGizmo::Draw();
        const KaCVec3D *const Loop[] = {&P0, &P1, &P2, &P0};
        LineStrip(Loop, 4);
        for (const KaCVec3D *Point : {&P0, &P1, &P2})
        {
            // With the unit normal from ComputePlane each needle is 5 units long; a zero-area
            // triangle's zero normal shrinks it to its base point.
            const KaCVec3D Tip = *Point + Normal * NormalDrawLength;
            const KaCVec3D *const Needle[] = {Point, &Tip};
            LineStrip(Needle, 2);
        }
    });
    KA_GUARD_END("void KaCGizmoPlane::Draw(void)")
}

void KaCGizmoPlane::ComputePlane()
{
    Normal = TriangleNormal(P0, P1, P2);
    PlaneDistance = PlaneOffset(Normal, P0);
}

bool KaCGizmoPlane::PointOnPlane(KaCVec3D Point)
{
    KA_GUARD_BEGIN
    return SignedOffset(Normal, P0, Point) == 0.0f;
    KA_GUARD_END("bool KaCGizmoPlane::PointOnPlane(KaCVec3D Point)")
}

bool KaCGizmoPlane::PointFaceOnPlane(KaCVec3D Point)
{
    KA_GUARD_BEGIN
    return SignedOffset(Normal, P2, Point) > 0.0f;
    KA_GUARD_END("bool KaCGizmoPlane::PointFaceOnPlane(KaCVec3D Point)")
}
