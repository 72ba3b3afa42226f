// The flight camera: sits at the attached object's position and looks along that
// object's own forward and up vectors; without one it keeps the view it holds.
#ifndef KACCAMERAFLIGHT_H
#define KACCAMERAFLIGHT_H

#include "object/object3d/kaccamera.h"

class KaCCameraFlight : public KaCCamera
{
public:
    KaCCameraFlight();
    ~KaCCameraFlight() override {}

    void SetPrespective() override;
};

#endif
