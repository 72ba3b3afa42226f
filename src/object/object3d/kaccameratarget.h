// The orbiting camera: in its Draw it circles the entity manager's current entity at
// its orbit distance and looks at it; with no current entity it draws its axes instead.
// As the current camera it uses the base view.
#ifndef KACCAMERATARGET_H
#define KACCAMERATARGET_H

#include "object/object3d/kaccamera.h"

class KaCCameraTarget : public KaCCamera
{
public:
    KaCCameraTarget();
    ~KaCCameraTarget() override {}

    void Draw() override;

    float OrbitDistance;
    float OrbitAngle;

private:
    // The entity manager's current entity; null when there is none or no entity manager.
    static KaCObject3D *CurrentEntity();
};

#endif
