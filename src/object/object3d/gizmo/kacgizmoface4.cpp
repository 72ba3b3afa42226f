/*
 * Quad gizmo kept as four corners plus two triangle halves that share the diagonal from corner 0
 * to corner 2. SetPoints is the one place that writes both, so they stay in step. Colour, polygon
 * mode and drawing are forwarded to the halves, each after the base call.
 */
#include "object/object3d/gizmo/kacgizmoface4.h"

#include "common/kaccallstack.h"

KaCGizmoFace4::KaCGizmoFace4()
{
    SetGizmoIdentity("KaCGizmoFace4", Kalvadan::KAOBJECT_3D_GIZMO_FACE4, 4);
}

void KaCGizmoFace4::Draw()
{
    KA_GUARD_BEGIN
    DrawInPlace(false, [this]() {
        FirstHalf.Draw();
        SecondHalf.Draw();
    });
    KA_GUARD_END("void KaCGizmoFace4::Draw(void)")
}

void KaCGizmoFace4::SetColor(KaCVec4D NewColor)
{
    KaCGizmo::SetColor(NewColor);
    FirstHalf.SetColor(NewColor);
    SecondHalf.SetColor(NewColor);
}

void KaCGizmoFace4::Move(KaCVec3D Offset)
{
    // Goes through SetPoints so the corners and both halves move together.
    SetPoints(Corner[0] + Offset, Corner[1] + Offset, Corner[2] + Offset, Corner[3] + Offset);
}

void KaCGizmoFace4::SetPoints(KaCVec3D a, KaCVec3D b, KaCVec3D c, KaCVec3D d)
{
    Corner[0] = a;
    Corner[1] = b;
    Corner[2] = c;
    Corner[3] = d;
    FirstHalf.V0 = a;
    FirstHalf.V1 = b;
    FirstHalf.V2 = c;
    // The second half reuses a and c, so the two triangles meet along the a to c diagonal.
    SecondHalf.V0 = a;
    SecondHalf.V1 = c;
    SecondHalf.V2 = d;
}

void KaCGizmoFace4::SetPolygonMode(int Mode)
{
    KaCGizmo::SetPolygonMode(Mode);
    FirstHalf.SetPolygonMode(Mode);
    SecondHalf.SetPolygonMode(Mode);
}
