// The third-person camera: stands 70 units behind and 20 above the attached object
// and looks at the point ahead of it; without one it keeps the view it holds.
#ifndef KACCAMERATHIRD_H
#define KACCAMERATHIRD_H

#include "object/object3d/kaccamera.h"

class KaCCameraThird : public KaCCamera
{
public:
    KaCCameraThird();
    ~KaCCameraThird() override {}

    void SetPrespective() override;
};

#endif
