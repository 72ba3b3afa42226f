// Segment gizmo: two ends in world coordinates, drawn as one line translated by the
// position when there is one. The intersection tests read the ends untranslated.
#ifndef KACGIZMOLINE_H
#define KACGIZMOLINE_H

#include "math/kacvec3d.h"
#include "object/object3d/gizmo/kacgizmo.h"

class KaCGizmoLine : public KaCGizmo
{
public:
    KaCGizmoLine();

    void Draw() override;

    // Start and end, side by side as the polygon tests take a segment.
    KaCVec3D End[2];
};

#endif
