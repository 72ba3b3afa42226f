#include "object/object3d/kaccameraflight.h"

KaCCameraFlight::KaCCameraFlight()
{
    SetName("KaCCameraFlight");
    SetType(Kalvadan::KAOBJECT_3D_CAMERA_FLIGHT);
}

// The followed object's target vector is its forward direction, not a point.
void KaCCameraFlight::SetPrespective()
{
    if (AttachedObject != nullptr)
    {
        const KaCVec3D Followed = AttachedObject->GetPositionValue();
        *Position = Followed;
        Target = AttachedObject->GetTarget() + Followed;
        Up = AttachedObject->GetUp();
    }
    LookAt();
}
