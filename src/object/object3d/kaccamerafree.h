// The free camera: turns by its turn input, looks along its heading and pitch and
// moves forward by its speed every frame.
#ifndef KACCAMERAFREE_H
#define KACCAMERAFREE_H

#include "object/object3d/kaccamera.h"

class KaCCameraFree : public KaCCamera
{
public:
    KaCCameraFree();
    ~KaCCameraFree() override {}

    void SetPrespective() override;
};

#endif
