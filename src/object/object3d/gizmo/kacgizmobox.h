// Box gizmo centred on its position: the size, the eight corners and six quad faces in
// box-local coordinates, and a bounding sphere of half the diagonal. All of them are
// rebuilt by SetSize; the intersection tests read them directly.
#ifndef KACGIZMOBOX_H
#define KACGIZMOBOX_H

#include "math/kacvec3d.h"
#include "math/kacvec4d.h"
#include "object/object3d/gizmo/kacgizmo.h"
#include "object/object3d/gizmo/kacgizmoface4.h"
#include "object/object3d/gizmo/kacgizmosphere.h"

class KaCGizmoBox : public KaCGizmo
{
public:
    static const int CornerCount = 8;
    static const int FaceCount = 6;

    KaCGizmoBox();

    // Translated by the position when there is one: the six faces, then the bounding
    // sphere when DrawSphere is set.
    void Draw() override;
    // Also colours the bounding sphere and the faces.
    void SetColor(KaCVec4D Color) override;
    void SetPolygonMode(int Mode);
    void SetSize(KaCVec3D Size);
    KaCVec3D GetSize() const { return Size; }
    void SetShowSphere(bool Show) { DrawSphere = Show; }

    // Written by SetSize only.
    KaCVec3D Size;
    float HalfZ;
    float HalfX;
    float HalfY;
    // Face 0 is y = +hy, then y = -hy, x = +hx, x = -hx, z = +hz, z = -hz.
    KaCGizmoFace4 Face[FaceCount];
    // No position of its own: it stands on the box's centre.
    KaCGizmoSphere BoundingSphere;
    // (+-hx, +-hy, +-hz): the top four (y = +hy) first, each four turning from (+x, +z).
    KaCVec3D Corner[CornerCount];
    bool DrawSphere;
};

#endif
