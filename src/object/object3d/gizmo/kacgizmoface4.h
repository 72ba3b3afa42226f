// Quad gizmo: four corners held as two triangle halves, (c0, c1, c2) and (c0, c2, c3).
// The halves carry the colour and do the drawing; the box's faces are quads.
#ifndef KACGIZMOFACE4_H
#define KACGIZMOFACE4_H

#include "math/kacvec3d.h"
#include "math/kacvec4d.h"
#include "object/object3d/gizmo/kacgizmo.h"
#include "object/object3d/gizmo/kacgizmoface3.h"

class KaCGizmoFace4 : public KaCGizmo
{
public:
    KaCGizmoFace4();

    // Both halves, translated by the position when there is one.
    void Draw() override;
    void SetColor(KaCVec4D Color) override;
    void Move(KaCVec3D Offset) override;
    void SetPoints(KaCVec3D a, KaCVec3D b, KaCVec3D c, KaCVec3D d);
    void SetPolygonMode(int Mode);

    // The halves keep the triangle defaults until SetPoints runs.
    KaCGizmoFace3 FirstHalf;
    KaCGizmoFace3 SecondHalf;
    KaCVec3D Corner[4];
};

#endif
