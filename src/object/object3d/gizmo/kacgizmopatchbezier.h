// The Bezier patch gizmo: a kind and a name for the intersection table, no geometry, and a
// draw that shows nothing.
#ifndef KACGIZMOPATCHBEZIER_H
#define KACGIZMOPATCHBEZIER_H

#include "object/object3d/gizmo/kacgizmo.h"

class KaCGizmoPatchBezier : public KaCGizmo
{
public:
    KaCGizmoPatchBezier();

    void Draw() override;
};

#endif
