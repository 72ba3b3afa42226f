// The first-person camera: the free camera's view and motion at a fixed eye height,
// run by its Draw. As the current camera it uses the base view.
#ifndef KACCAMERAFIRST_H
#define KACCAMERAFIRST_H

#include "object/object3d/kaccamera.h"

class KaCCameraFirst : public KaCCamera
{
public:
    KaCCameraFirst();
    ~KaCCameraFirst() override {}

    void Draw() override;

    float EyeHeight;
};

#endif
