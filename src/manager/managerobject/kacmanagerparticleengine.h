// The particle engine manager (slot MANAGER_PARTICULEENGINE): loads ".part" files into
// particle systems it owns (the load manager's kind KAOBJECT_3D_PARTICLE_ENGINE) and runs
// every system's per-frame update from its step of the render pass (Draw); the particles
// themselves appear when the entity manager draws each emitter. Answers the kernel
// messages and MANAGER_PARTICLEENGINE_RESET/RELOAD; a reset keeps every system running.
#ifndef KACMANAGERPARTICLEENGINE_H
#define KACMANAGERPARTICLEENGINE_H

#include <memory>
#include <string>
#include <vector>

#include "manager/managerobject/kacmanagerobject.h"
#include "object/object3d/kacparticleengine.h"

class KaCManagerPatricleEngine : public KaCManagerObject<KaCParticleEngine *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerPatricleEngine *CreateSingleton(void);

    KaCManagerPatricleEngine();

    void Init() override;
    // Says so on the console; the systems, their entities and their renderers stay.
    void Reset() override;
    // Every system reads its file again in registry order; a failure ends the walk.
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;
    // Every system's update in registry order; a KaCExpDraw leaves at the first failure.
    void Draw() override;

    // A new system read from FileName and registered; -1 after a log line when the file
    // cannot be read. A system that failed after registering an emitter, a renderer or
    // clones is kept, unregistered, so what it registered stays valid.
    Kalvadan::KaId Load(std::string FileName);

private:
    std::vector<std::unique_ptr<KaCParticleEngine>> FailedSystems;
};

#endif
