/*
 * Places the orbiting camera around the entity manager's current entity each time it is drawn. Its
 * position comes from the entity's rotation angles, its own orbit angle and its orbit distance.
 */
#include "object/object3d/kaccameratarget.h"

#include <cmath>

#include "common/kaccallstack.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "math/kacdegrees.h"

KaCCameraTarget::KaCCameraTarget() : OrbitDistance(50.0f), OrbitAngle(0.0f)
{
    SetName("KaCCameraTarget");
    SetType(Kalvadan::KAOBJECT_3D_CAMERA_TARGET);
}

KaCObject3D *KaCCameraTarget::CurrentEntity()
{
    KaCManagerEntity *Entities = GET_MANAGER_ENTITY;
    return Entities != nullptr ? Entities->GetCurrentObject() : nullptr;
}

void KaCCameraTarget::Draw()
{
    KA_GUARD_BEGIN
    const KaCObject3D *Entity = CurrentEntity();
    if (Entity == nullptr)
    {
        KaCCamera::Draw();
        return;
    }
    Target = Entity->GetPositionValue();
    const KaCVec3D Angles = Entity->GetRotation();
    Up = Entity->GetUp();
    Turn();
    // With entity angles 0 and orbit angle 0: a is -90 degrees and b is 0, so the camera sits at
    // the target plus (0, 50, -50) for the default distance of 50.
    const float a = DegreesToRadians(-Angles.y - 90.0f + OrbitAngle);
    const float b = DegreesToRadians(-Angles.x + OrbitAngle);
    *Position = KaCVec3D(std::cos(a) * OrbitDistance, std::cos(b) * OrbitDistance, std::sin(a) * OrbitDistance) +
                Target;
    LookAt();
    KA_GUARD_END("void KaCCameraTarget::Draw(void)")
}
