/*
 * Gives the free camera its name and type and, each frame, applies the turn input before building
 * the base free view.
 */
#include "object/object3d/kaccamerafree.h"

#include "common/kaccallstack.h"

KaCCameraFree::KaCCameraFree()
{
    SetName("KaCCameraFree");
    SetType(Kalvadan::KAOBJECT_3D_CAMERA_FREE);
}

void KaCCameraFree::SetPrespective()
{
    KA_GUARD_BEGIN
    Turn();
    LookAlongHeading();
    KA_GUARD_END("void KaCCameraFree::SetPrespective(void)")
}
