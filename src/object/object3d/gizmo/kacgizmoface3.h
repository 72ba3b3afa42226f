// Triangle gizmo: three vertices in world coordinates with the plane they span. The
// mesh data writes the vertices directly and then calls ComputePlane.
#ifndef KACGIZMOFACE3_H
#define KACGIZMOFACE3_H

#include "math/kacvec3d.h"
#include "object/object3d/gizmo/kacgizmo.h"

class KaCGizmoFace3 : public KaCGizmo
{
public:
    KaCGizmoFace3();

    // One line loop through the vertices, translated by the position when there is one.
    void Draw() override;
    // Adds the offset to the three vertices and recomputes the plane.
    void Move(KaCVec3D Offset) override;
    // Unit normal of (V0, V1, V2) and the distance d with Normal . p + d = 0 on the
    // plane; a triangle of zero area gets (0, 0, 0) and 0.
    void ComputePlane();

    KaCVec3D V0;
    KaCVec3D V1;
    KaCVec3D V2;
    KaCVec3D Normal;
    float PlaneDistance;
};

#endif
