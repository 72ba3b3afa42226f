/*
 * Sets the third-person camera's view from the attached object's position, forward and up vectors,
 * at fixed offsets behind and above it.
 */
#include "object/object3d/kaccamerathird.h"

#include "common/kaccallstack.h"

namespace
{
const float DistanceBehind = 70.0f;
const float HeightAbove = 20.0f;
}

KaCCameraThird::KaCCameraThird()
{
    SetName("KaCCameraThird");
    SetType(Kalvadan::KAOBJECT_3D_CAMERA_THIRD);
}

void KaCCameraThird::SetPrespective()
{
    KA_GUARD_BEGIN
    if (AttachedObject != nullptr)
    {
        const KaCVec3D Followed = AttachedObject->GetPositionValue();
        const KaCVec3D Forward = AttachedObject->GetTarget();
        const KaCVec3D FollowedUp = AttachedObject->GetUp();
        // Forward is a direction: for an object at the origin with forward (1, 0, 0) and up (0, 1,
        // 0), the eye is at (-70, 20, 0) and looks at (1, 0, 0).
        Target = Forward + Followed;
        Up = FollowedUp;
        *Position = Followed - Forward * DistanceBehind + FollowedUp * HeightAbove;
    }
    LookAt();
    KA_GUARD_END("void KaCCameraThird::SetPrespective(void)")
}
