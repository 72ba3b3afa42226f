/*
 * Point gizmo that draws nothing. Moving it shifts its position, starting from the origin when no
 * position is attached yet.
 */
#include "object/object3d/gizmo/kacgizmopoint.h"

#include "common/kaccallstack.h"

KaCGizmoPoint::KaCGizmoPoint()
{
    SetGizmoIdentity("KaCGizmoPoint", Kalvadan::KAOBJECT_3D_GIZMO_POINT, 9);
}

void KaCGizmoPoint::Draw()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCGizmoPoint::Draw(void)")
}

void KaCGizmoPoint::Move(KaCVec3D Offset)
{
    const KaCVec3D Current = Position != nullptr ? *Position : KaCVec3D();
    SetPosition(Current + Offset);
}
