// The sound-area manager (slot MANAGER_SOUND_AREA): a registry of sound areas. Nothing
// in the engine registers one yet; the manager listens to no message group and the
// render pass does not call its Draw.
#ifndef KACMANAGERSOUNDAREA_H
#define KACMANAGERSOUNDAREA_H

#include "manager/managerobject/kacmanagerobject.h"
#include "object/object3d/kacsoundarea.h"

class KaCManagerSoundArea : public KaCManagerObject<KaCSoundArea *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerSoundArea *CreateSingleton(void);

    KaCManagerSoundArea();

    void Init() override;
    // The registry stays as it is.
    void Reset() override;
    void Reload() override;
    void Draw() override;
};

#endif
