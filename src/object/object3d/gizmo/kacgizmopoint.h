// Point gizmo: its place is its position and nothing more; it draws nothing.
#ifndef KACGIZMOPOINT_H
#define KACGIZMOPOINT_H

#include "math/kacvec3d.h"
#include "object/object3d/gizmo/kacgizmo.h"

class KaCGizmoPoint : public KaCGizmo
{
public:
    KaCGizmoPoint();

    void Draw() override;
    // Sets the position to its value plus the offset; a point without a position yet
    // starts from the origin.
    void Move(KaCVec3D Offset) override;
};

#endif
