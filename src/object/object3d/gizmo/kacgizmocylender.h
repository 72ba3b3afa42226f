// The cylinder gizmo: a kind and a name for the intersection table, no geometry, and a
// draw that shows nothing.
#ifndef KACGIZMOCYLENDER_H
#define KACGIZMOCYLENDER_H

#include "object/object3d/gizmo/kacgizmo.h"

class KaCGizmoCylender : public KaCGizmo
{
public:
    KaCGizmoCylender();

    void Draw() override;
};

#endif
