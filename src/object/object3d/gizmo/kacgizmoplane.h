// Plane gizmo: three points in world coordinates with the plane they span, side tests
// for a point, and a drawing of the triangle with a short normal at each point.
#ifndef KACGIZMOPLANE_H
#define KACGIZMOPLANE_H

#include "math/kacvec3d.h"
#include "object/object3d/gizmo/kacgizmo.h"

class KaCGizmoPlane : public KaCGizmo
{
public:
    KaCGizmoPlane();

    void Draw() override;
    // Normal and distance from P0, P1, P2, as the triangle computes them.
    void ComputePlane();
    // Exactly on the plane through P0, with no tolerance.
    bool PointOnPlane(KaCVec3D Point);
    // Strictly on the side the normal faces, measured from P2.
    bool PointFaceOnPlane(KaCVec3D Point);

    KaCVec3D P0;
    KaCVec3D P1;
    KaCVec3D P2;
    KaCVec3D Normal;
    // Stored for callers; the side tests do not read it.
    float PlaneDistance;
};

#endif
