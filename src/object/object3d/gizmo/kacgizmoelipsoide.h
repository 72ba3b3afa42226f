// The ellipsoid gizmo: a kind and a name for the intersection table, no geometry, and a
// draw that shows nothing.
#ifndef KACGIZMOELIPSOIDE_H
#define KACGIZMOELIPSOIDE_H

#include "object/object3d/gizmo/kacgizmo.h"

class KaCGizmoElipsoide : public KaCGizmo
{
public:
    KaCGizmoElipsoide();

    void Draw() override;
};

#endif
