/*
 * Gives the cylinder gizmo its name and kind; its Draw runs only the guard macros and emits
 * nothing.
 */
#include "object/object3d/gizmo/kacgizmocylender.h"

#include "common/kaccallstack.h"

KaCGizmoCylender::KaCGizmoCylender()
{
    SetGizmoIdentity("KaCGizmoCylender", Kalvadan::KAOBJECT_3D_GIZMO_CYLENDER, 11);
}

void KaCGizmoCylender::Draw()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCGizmoCylender::Draw(void)")
}
