/*
 * Gives the Bezier patch gizmo its name and kind; its Draw runs only the guard macros and emits
 * nothing.
 */
#include "object/object3d/gizmo/kacgizmopatchbezier.h"

#include "common/kaccallstack.h"

KaCGizmoPatchBezier::KaCGizmoPatchBezier()
{
    SetGizmoIdentity("KaCGizmoPatchBezier", Kalvadan::KAOBJECT_3D_GIZMO_PATCHBEZIER, 7);
}

void KaCGizmoPatchBezier::Draw()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCGizmoPatchBezier::Draw(void)")
}
