// The camera manager (slot MANAGER_CAMERA): the registry of cameras with the four
// built-in ones, FREECAM_1 current from Init on. Its Draw is the render pass's first
// step: viewport, projection and the current camera's view, then the view vector.
// Answers the kernel messages, the MANAGER_CAMERA_* messages and MOUSE_MOTION.
#ifndef KACMANAGERCAMERA_H
#define KACMANAGERCAMERA_H

#include <memory>
#include <vector>

#include "manager/managerobject/kacmanagerobject.h"
#include "math/kacvec3d.h"
#include "object/object3d/kaccamera.h"

class KaCManagerCamera : public KaCManagerObject<KaCCamera *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerCamera *CreateSingleton(void);

    KaCManagerCamera();
    ~KaCManagerCamera() override;

    void Init() override;
    // Cameras, registry and current camera stay.
    void Reset() override {}
    void Reload() override {}
    void InputMessage(KaCMessage *MessagePtr) override;
    void Draw() override;

    // Third row of the view's rotation after the last Draw; null before Init.
    KaCVec3D *GetViewVector() const { return ViewVector.get(); }

private:
    void CreateBuiltInCameras(void);

    std::unique_ptr<KaCVec3D> ViewVector;
};

#endif
