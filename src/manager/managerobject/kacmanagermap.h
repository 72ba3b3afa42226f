// The map manager (slot MANAGER_MAP): a registry of grid maps that draws the current one in
// the render pass, after the sky (Draw). It loads nothing and listens to no message: a map
// is drawn only once other code registers it and makes it current.
#ifndef KACMANAGERMAP_H
#define KACMANAGERMAP_H

#include "manager/managerobject/kacmanagerobject.h"
#include "object/object3d/kacmap.h"

class KaCManagerMap : public KaCManagerObject<KaCMap *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerMap *CreateSingleton(void);

    KaCManagerMap();

    void Init() override;
    // The registry stays as it is.
    void Reset() override {}
    void Reload() override {}
    // The current map's Draw; any failure in it leaves as KaCExpDraw. Nothing without a
    // current map.
    void Draw() override;
};

#endif
