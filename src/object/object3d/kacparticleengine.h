// A particle system read from a ".part" file. It draws nothing itself: its emitter entity
// gives the origin of every spawn point and switches the system on and off, a fixed pool
// of particle records each shares its position with an inactive clone of the "particle"
// entity (so the physics step moves the particles), and its renderer, set as the
// emitter's mesh in draw layer 10, draws the live records when the entity manager draws
// the emitter. Draw is the per-frame update: it retires particles whose life ran out
// and revives dead records every "Emitter Creation Time" ticks. The system owns the
// emitter, the clones and the renderer it registered with the entity and mesh managers,
// and takes them out of those registries when it goes.
#ifndef KACPARTICLEENGINE_H
#define KACPARTICLEENGINE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/kacanimatedvalue.h"
#include "math/kacvec3d.h"
#include "object/object3d/kacemitterequation.h"
#include "object/object3d/kacentity.h"
#include "object/object3d/kacobject3d.h"
#include "object/object3d/kacparticlepool.h"
#include "object/object3d/mesh/kacmeshparticle.h"
#include "object/object3d/mesh/kacmeshparticleengine.h"

class KaCFileIn;

class KaCParticleEngine : public KaCObject3D
{
public:
    // The engine clock in 10 ms units; KaCManagerTime::GetTime unless a test sets another.
    typedef int (*KaClock)(void);
    // The most particles one system holds: each is an entity the physics step moves
    // every frame. A file asking for more is capped, with a log line.
    static constexpr int32_t MaxPoolSize = 65536;

    KaCParticleEngine();
    KaCParticleEngine(const KaCParticleEngine &) = delete;
    KaCParticleEngine &operator=(const KaCParticleEngine &) = delete;
    ~KaCParticleEngine() override;

    // Appends ".part" to a name without a dot, finds it through the particle search
    // paths, reads it and builds the emitter, renderer, pool and clones. Failures leave
    // as exceptions; what was registered by then stays registered.
    bool LoadFile(std::string FileName) override;
    // Reads the file again into the same emitter, renderer and pool; the pool keeps its
    // size and the maximum its loaded value whatever the file now says.
    bool Reload() override;
    // Nothing without a renderer or while the emitter is inactive; any failure leaves as
    // KaCExpDraw.
    void Draw() override;

    // Revives the first dead record within the maximum.
    void CreateParticle(void);
    void UpdateValues(void);
    // SpawnPosition from the emitter equation of EmitterType.
    void ComputeEmitterPosition(void);
    // The keys of the file in their order; closes the reader. A rate, life or size that
    // is NaN or below 0 is kept, with a log line saying what becomes of it.
    void ReadKeys(KaCFileIn &File);

    void SetClock(KaClock NewClock) { Clock = NewClock; }
    // True once the system has registered anything with the entity or mesh manager.
    bool HasRegisteredParts(void) const { return EmitterId != -1 || RendererId != -1 || !ParticleEntities.empty(); }

    KaCEntity *GetEmitter(void) const { return Emitter.get(); }
    KaCMeshParticleEngine *GetRenderer(void) const { return ParticleRenderer.get(); }
    const std::vector<KaCMeshParticle> &GetParticles(void) const { return Pool.Records; }
    KaCEntity *GetParticleEntity(size_t Index) const { return ParticleEntities[Index].get(); }
    int32_t GetNumberParticleActif(void) const { return Pool.NumberParticleActif; }
    int32_t GetLastTimeCreateParticle(void) const { return Pool.LastTimeCreateParticle; }
    int32_t GetEmitterMaxParticle(void) const { return Pool.EmitterMaxParticle; }
    int32_t GetEmitterCreationTime(void) const { return Pool.EmitterCreationTime; }
    int32_t GetEmitterDrawMode(void) const { return EmitterDrawMode; }
    int32_t GetEmitterType(void) const { return EmitterType; }
    const std::string &GetEmitterEntity(void) const { return EmitterEntity; }
    const std::string &GetParticleTexture(void) const { return ParticleTexture; }
    const std::string &GetFilePath(void) const { return FilePath; }
    KaCVec3D GetSpawnPosition(void) const { return SpawnPosition; }
    KaCVec3D GetCreationVelocity(void) const { return CreationVelocity; }
    const KaCEmitterState &GetEmitterState(void) const { return EmitterState; }
    bool GetFlip(int Axis) const { return Flip[Axis]; }
    bool GetParticleApplyGravity(void) const { return ParticleApplyGravity; }
    bool GetParticleAlignVelocity(void) const { return ParticleAlignVelocity; }
    bool GetParticleDecreaseOnLife(void) const { return ParticleDecreaseOnLife; }

    // Read and written by the file and by creations; the animated values of the file.
    KaCAnimatedValue EmitterParticleRate;
    KaCAnimatedValue EmitterParam[KaEmitterParamCount];
    KaCAnimatedValue ParticleSize;
    KaCAnimatedValue ParticleSizeProgress;
    KaCAnimatedValue ParticleColor[4];
    KaCAnimatedValue ParticleLife;
    KaCAnimatedValue ParticleVelocity[3];
    KaCAnimatedValue ParticleSpeed;
    KaCAnimatedValue ParticleRotation;
    KaCAnimatedValue ParticleRotationProgress;

private:
    void ReadEmitterKeys(KaCFileIn &File);
    void ReadParticleKeys(KaCFileIn &File);
    void ReadMotionKeys(KaCFileIn &File);
    void LogUnusableValues(void) const;
    void CapMaxParticle(void);
    void BuildEmitter(void);
    void BuildRenderer(void);
    void BuildPool(void);
    // The renderer's pool and emitter position, and the emitter's mesh again (a reload of
    // its file may name a mesh of its own).
    void Connect(void);
    uint32_t Now(void) const { return static_cast<uint32_t>(Clock()); }

    std::string FilePath;
    KaCVec3D CreationVelocity;
    KaCParticlePool<KaCMeshParticle> Pool;
    std::unique_ptr<KaCMeshParticleEngine> ParticleRenderer;
    Kalvadan::KaId RendererId = -1;
    KaCEmitterState EmitterState;
    std::unique_ptr<KaCEntity> Emitter;
    Kalvadan::KaId EmitterId = -1;
    // One clone a record, in the pool's order.
    std::vector<std::unique_ptr<KaCEntity>> ParticleEntities;
    std::string EmitterEntity;
    int32_t EmitterDrawMode = 0;
    int32_t EmitterType = 0;
    KaCVec3D SpawnPosition;
    int32_t EmitterEquation[3] = {0, 0, 0};
    bool Flip[3] = {false, false, false};
    std::string ParticleTexture;
    bool ParticleApplyGravity = false;
    bool ParticleAlignVelocity = false;
    bool ParticleDecreaseOnLife = false;
    KaClock Clock;
};

#endif
