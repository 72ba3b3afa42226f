/*
 * Gives the ellipsoid gizmo its name and kind; its Draw runs only the guard macros and emits
 * nothing.
 */
#include "object/object3d/gizmo/kacgizmoelipsoide.h"

#include "common/kaccallstack.h"

KaCGizmoElipsoide::KaCGizmoElipsoide()
{
    SetGizmoIdentity("KaCGizmoElipsoide", Kalvadan::KAOBJECT_3D_GIZMO_ELIPSOIDE, 2);
}

void KaCGizmoElipsoide::Draw()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCGizmoElipsoide::Draw(void)")
}
