#include "object/object3d/kaccamerafirst.h"

#include "common/kaccallstack.h"

KaCCameraFirst::KaCCameraFirst() : EyeHeight(17.0f)
{
    SetName("KaCCameraFirst");
    SetType(Kalvadan::KAOBJECT_3D_CAMERA_FIRST);
}

// The motion may change y; the next call puts the eye back at its height.
void KaCCameraFirst::Draw()
{
    KA_GUARD_BEGIN
    Turn();
    Position->y = EyeHeight;
    LookAlongHeading();
    KA_GUARD_END("void KaCCameraFirst::Draw(void)")
}
