// The gizmo manager (slot MANAGER_GIZMO): the registry of the collision volumes that
// entities build and own. It holds pointers only, deletes none, draws nothing, listens
// to no message group and has no per-frame step.
#ifndef KACMANAGERGIZMO_H
#define KACMANAGERGIZMO_H

#include "manager/managerobject/kacmanagerobject.h"
#include "object/object3d/gizmo/kacgizmo.h"

class KaCManagerGizmo : public KaCManagerObject<KaCGizmo *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerGizmo *CreateSingleton(void);

    KaCManagerGizmo();

    void Init() override;
    // Both keep every registered gizmo.
    void Reset() override;
    void Reload() override;
    void Draw() override;
};

#endif
