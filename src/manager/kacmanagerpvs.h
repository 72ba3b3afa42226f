// The PVS manager (slot MANAGER_PVS): the entity step of the render pass. Its Draw hands
// the frame's entities to the entity manager's drawing; it computes no visibility set of
// its own and listens to no message group.
#ifndef KACMANAGERPVS_H
#define KACMANAGERPVS_H

#include "manager/kacmanager.h"

class KaCManagerPVS : public KaCManager
{
public:
    // A later call says so on standard output and returns the manager made first.
    static KaCManagerPVS *CreateSingleton(void);

    KaCManagerPVS();

    void Init() override;

    // The render pass's step. A KaCExpDraw from the entities' drawing goes on unchanged
    // for the pass to count.
    void Draw(void);
};

#endif
