/*
 * Keeps a box's derived geometry in step with its size. SetSize halves each extent and sets the
 * bounding sphere's radius to half the diagonal. It then places the eight corners from the sign
 * table and rebuilds each face from the index table. SetColor and SetPolygonMode pass the new
 * value to the faces, and the colour also to the sphere. Draw wraps faces and sphere in
 * DrawInPlace.
 */
#include "object/object3d/gizmo/kacgizmobox.h"

#include "common/kaccallstack.h"

namespace
{
// Corner signs along x, y and z.
const float CornerSigns[KaCGizmoBox::CornerCount][3] = {
    {1, 1, 1}, {-1, 1, 1}, {-1, 1, -1}, {1, 1, -1},
    {1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1},
};

// The corners of each face, in the order SetPoints takes them.
const int FaceCorners[KaCGizmoBox::FaceCount][4] = {
    {0, 1, 2, 3}, {4, 5, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}, {0, 1, 5, 4}, {3, 2, 6, 7},
};
}

KaCGizmoBox::KaCGizmoBox() : HalfZ(0.0f), HalfX(0.0f), HalfY(0.0f), DrawSphere(true)
{
    SetGizmoIdentity("KaCGizmoBox", Kalvadan::KAOBJECT_3D_GIZMO_BOX, 1);
    Color.SetValue(1.0f, 1.0f, 1.0f, 1.0f);
    // Without this call the halves stay 0 and no face gets its points; the default 10 cube gives
    // halves of 5 each.
    SetSize(KaCVec3D(10.0f, 10.0f, 10.0f));
}

void KaCGizmoBox::Draw()
{
    KA_GUARD_BEGIN
    DrawInPlace(false, [this]() {
        // Sets the colour and line width in force before the faces and sphere draw.
        KaCGizmo::Draw();
        for (KaCGizmoFace4 &face : Face)
            face.Draw();
        if (DrawSphere)
            BoundingSphere.Draw();
    });
    KA_GUARD_END("void KaCGizmoBox::Draw(void)")
}

void KaCGizmoBox::SetColor(KaCVec4D NewColor)
{
    KaCGizmo::SetColor(NewColor);
    BoundingSphere.SetColor(NewColor);
    for (KaCGizmoFace4 &face : Face)
        face.SetColor(NewColor);
}

void KaCGizmoBox::SetPolygonMode(int Mode)
{
    // The box's own mode is only stored, and each face receives it as well.
    KaCGizmo::SetPolygonMode(Mode);
    for (KaCGizmoFace4 &face : Face)
        face.SetPolygonMode(Mode);
}

void KaCGizmoBox::SetSize(KaCVec3D NewSize)
{
    KA_GUARD_BEGIN
    Size = NewSize;
    HalfX = Size.x / 2.0f;
    HalfY = Size.y / 2.0f;
    HalfZ = Size.z / 2.0f;
    // For a size of (10, 20, 20) the halves are 5, 10 and 10, so the radius is sqrt(25 + 100 +
    // 100) = 15.
    BoundingSphere.SetRadius(KaCVec3D(HalfX, HalfY, HalfZ).Length());
    for (int i = 0; i < CornerCount; ++i)
        Corner[i].SetValue(CornerSigns[i][0] * HalfX, CornerSigns[i][1] * HalfY, CornerSigns[i][2] * HalfZ);
    for (int i = 0; i < FaceCount; ++i)
    {
        const int *c = FaceCorners[i];
        // For example, face 2 (x = +hx) takes corners 0, 3, 7 and 4, which all have sign +1 on x.
        Face[i].SetPoints(Corner[c[0]], Corner[c[1]], Corner[c[2]], Corner[c[3]]);
    }
    KA_GUARD_END("void KaCGizmoBox::SetSize(KaCVec3D Size)")
}
