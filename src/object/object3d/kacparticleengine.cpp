/*
 * Loads a particle system from a ".part" file and runs it once per frame. LoadFile reads every
 * key, caps the pool size, then builds in order the emitter entity, the renderer (added to the
 * mesh manager and set as the emitter's mesh), and the pool of records with one clone entity each;
 * Connect then wires the renderer to the pool and the emitter. Reload repeats only the reading and
 * the wiring. Draw retires particles whose life is over and, when a burst is due, calls
 * CreateParticle, which advances every animated value, places a spawn point through the emitter
 * equation and revives the first dead record. All timing goes through Now, and the destructor
 * removes every id it registered.
 */
#include "object/object3d/kacparticleengine.h"

#include <cmath>
#include <cstdio>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacfilein.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "manager/managerobject/kacmanagermesh.h"
#include "manager/managerobject/kacmanagertime.h"
#include "math/kacvec4d.h"
#include "object/kaccontentfile.h"

using namespace Kalvadan;

namespace
{
// The entity file every particle is cloned from, and the layer its emitter is drawn in:
// the last, so the additive particles come after every other entity.
const char *const ParticleTemplate = "particle";
const int EmitterLayer = 10;

// The value of a key that may be missing at the end of a file: a failed read leaves it.
void ReadAnimated(KaCFileIn &File, const std::string &Key, KaCAnimatedValue *Value)
{
    File.ReadAnimatedValue(Key, Value);
}

// Where the registry slot is empty (the end of a run, a test without that manager), the
// registration is skipped.
KaId AddEntity(KaCEntity &Entity)
{
    KaCManagerEntity *Entities = GET_MANAGER_ENTITY;
    // -1 means "not registered": RemoveEntity skips it and HasRegisteredParts counts it as
    // nothing.
    return Entities ? Entities->Add(&Entity) : -1;
}

void RemoveEntity(KaId Id)
{
    KaCManagerEntity *Entities = GET_MANAGER_ENTITY;
    // Both checks make this a no-op for parts that never got an id, so the destructor can call it
    // for every part.
    if (Entities && Id != -1)
        Entities->Remove(Id);
}

// A value of the file that no particle can use as meant, and what the system makes of it
// when it is NaN or below 0; the value itself is kept as read.
struct KaUnusableValue
{
    const char *Key;
    // A pointer to member lets one table cover three different fields; LogUnusableValues reads
    // each one through this->*.
    KaCAnimatedValue KaCParticleEngine::*Value;
    const char *IfNaN;
    const char *IfNegative;
};

const KaUnusableValue UnusableValues[] = {
    {"Emitter Particle Rate", &KaCParticleEngine::EmitterParticleRate, "no particle is created at such a rate",
     "no particle is created at such a rate"},
    {"Particle Life", &KaCParticleEngine::ParticleLife, "a particle given such a life lives 0 ticks",
     "a particle given such a life never dies"},
    {"Particle Size", &KaCParticleEngine::ParticleSize, "a quad (draw mode 0) shows only while its size is above 0",
     "a quad (draw mode 0) shows only while its size is above 0"},
};

// Of the numbers a particle can be given from Value (the limits a random value is drawn
// between, else its starting value), the first NaN, else the lowest below 0. False when
// every one is 0 or more.
bool FindUnusable(const KaCAnimatedValue &Value, float *Found)
{
    // With Random set, a particle draws between Min and Max, so both limits are checked; without
    // it Init is checked twice, which gives the same answer. Example: Min -2 and Max NaN first set
    // Found to -2, then return true with Found NaN, so a NaN wins over a negative.
    const float Given[2] = {Value.Random ? Value.Min : Value.Init, Value.Random ? Value.Max : Value.Init};
    bool Negative = false;
    for (const float Number : Given)
    {
        if (std::isnan(Number))
        {
            *Found = Number;
            return true;
        }
        // !Negative makes the first negative win whatever Found held before; after that only a
        // lower one replaces it, so Min -1 and Max -3 leave -3.
        if (Number < 0.0f && (!Negative || Number < *Found))
        {
            *Found = Number;
            Negative = true;
        }
    }
    return Negative;
}
}

KaCParticleEngine::KaCParticleEngine()
    : Clock(&KaCManagerTime::GetTime)
{
    SetName("KaCParticleEngine");
    SetType(KAOBJECT_3D_PARTICLE_ENGINE);
    SetId(-1);
    EmitterParticleRate.Current = 1.0f;
    // Every emitter parameter starts as a constant 10 with no progression, so the equation has a
    // value for each parameter the file leaves unset.
    for (KaCAnimatedValue &Param : EmitterParam)
    {
        Param.Current = 10.0f;
        Param.Init = 0.0f;
        Param.Max = 0.0f;
        Param.Min = 0.0f;
        Param.Constant = true;
        Param.Random = false;
        Param.Progress = false;
        Param.ProgressValue = 0.0f;
        Param.ProgressTime = 0;
        Param.LastTime = 0;
        Param.RestartOnMax = true;
        Param.RestartOnMin = true;
    }
    // Only red is set up to progress (step 0.01, ProgressTime 1, between Min 0 and Max 1, no
    // restart at either limit); green, blue and alpha get only a Current of 1.
    KaCAnimatedValue &Red = ParticleColor[0];
    Red.Current = 0.0f;
    Red.Init = 0.0f;
    Red.Max = 1.0f;
    Red.Min = 0.0f;
    Red.Constant = false;
    Red.Random = false;
    Red.Progress = true;
    Red.ProgressValue = 0.01f;
    Red.ProgressTime = 1;
    Red.LastTime = 0;
    Red.RestartOnMax = false;
    Red.RestartOnMin = false;
    for (int i = 1; i < 4; ++i)
        ParticleColor[i].Current = 1.0f;
}

// The registries forget what this system made before it is freed; the entity and mesh
// managers come before this one in slot order, so they are still there at the end of
// a run.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
KaCParticleEngine::~KaCParticleEngine()
{
    // Clone ids are taken from the records, because each record keeps the id its clone was
    // registered under; ids of -1 are skipped.
    KA_GUARD_BEGIN
    for (const KaCMeshParticle &Particle : Pool.Records)
        RemoveEntity(Particle.EntityId);
    RemoveEntity(EmitterId);
    KaCManagerMesh *Meshes = GET_MANAGER_MESH;
    // RendererId stays -1 when no mesh manager was there at load time, and then nothing is
    // removed.
    if (Meshes && RendererId != -1)
        Meshes->Remove(RendererId);
    KA_GUARD_END("KaCParticleEngine::~KaCParticleEngine(void)")
}
#pragma GCC diagnostic pop

// The order matters: the cap must come before BuildPool, which sizes the pool from the maximum (a
// file asking for 100000 gets 65536 clones); the renderer sets the emitter's mesh, so the emitter
// must exist first; Connect needs both.
bool KaCParticleEngine::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    FilePath = FindContentFile(GetType(), FileName, ".part");
    KaCFileIn File(FilePath);
    ReadKeys(File);
    CapMaxParticle();
    BuildEmitter();
    BuildRenderer();
    BuildPool();
    Connect();
    return true;
    KA_GUARD_END("bool KaCParticleEngine::LoadFile(std::string FileName)")
}

bool KaCParticleEngine::Reload()
{
    KA_GUARD_BEGIN
    const int32_t LoadedMax = Pool.EmitterMaxParticle;
    KaCFileIn File(FilePath);
    ReadKeys(File);
    Pool.EmitterMaxParticle = LoadedMax;
    if (Emitter)
        Emitter->LoadFile(EmitterEntity);
    if (ParticleRenderer)
    {
        ParticleRenderer->SetTexture(ParticleTexture);
        ParticleRenderer->SetDrawMode(static_cast<int16_t>(EmitterDrawMode));
    }
    // This runs after the emitter's own file is read again, so the renderer's mesh id replaces any
    // mesh that file set.
    Connect();
    return true;
    KA_GUARD_END("bool KaCParticleEngine::Reload(void)")
}

void KaCParticleEngine::ReadKeys(KaCFileIn &File)
{
    KA_GUARD_BEGIN
    ReadIdentity(File);
    ReadEmitterKeys(File);
    ReadParticleKeys(File);
    ReadMotionKeys(File);
    File.Close();
    // Runs on Reload too, so each read logs the rate, life and size as they now stand.
    LogUnusableValues();
    KA_GUARD_END("void KaCParticleEngine::ReadKeys(KaCFileIn &File)")
}

void KaCParticleEngine::LogUnusableValues(void) const
{
    for (const KaUnusableValue &Check : UnusableValues)
    {
        float Found = 0.0f;
        // Found is written only when FindUnusable returns true, so its starting 0 is never logged.
        if (!FindUnusable(this->*Check.Value, &Found))
            continue;
        // Example: a random Particle Life with Min -5 logs "KaCParticleEngine::Particle Life -5 in
        // <path>: a particle given such a life never dies".
        SharedData->Log << "KaCParticleEngine::" << Check.Key << " " << Found << " in " << FilePath << ": "
                        << (std::isnan(Found) ? Check.IfNaN : Check.IfNegative) << std::endl;
    }
}

void KaCParticleEngine::ReadEmitterKeys(KaCFileIn &File)
{
    File.ReadString("Emitter Entity", &EmitterEntity);
    // Read straight into the pool, which is why CapMaxParticle and Reload both work on
    // Pool.EmitterMaxParticle.
    File.ReadInt("Emitter Max Particle", &Pool.EmitterMaxParticle);
    File.ReadInt("Emitter Draw Mode", &EmitterDrawMode);
    File.ReadInt("Emitter Type", &EmitterType);
    ReadAnimated(File, "Emitter Particle Rate", &EmitterParticleRate);
    // One key for each parameter, named "Emitter Param_0", "Emitter Param_1" and so on.
    for (int i = 0; i < KaEmitterParamCount; ++i)
        ReadAnimated(File, "Emitter Param_" + std::to_string(i), &EmitterParam[i]);
}

void KaCParticleEngine::ReadParticleKeys(KaCFileIn &File)
{
    static const char *const ColorKeys[4] = {"Particle Color R", "Particle Color G", "Particle Color B",
                                             "Particle Color A"};
    static const char *const VelocityKeys[3] = {"Particle Velocity X", "Particle Velocity Y", "Particle Velocity Z"};
    File.ReadString("Particle texture", &ParticleTexture);
    ReadAnimated(File, "Particle Size", &ParticleSize);
    ReadAnimated(File, "Particle Life", &ParticleLife);
    for (int i = 0; i < 4; ++i)
        ReadAnimated(File, ColorKeys[i], &ParticleColor[i]);
    for (int i = 0; i < 3; ++i)
        ReadAnimated(File, VelocityKeys[i], &ParticleVelocity[i]);
}

void KaCParticleEngine::ReadMotionKeys(KaCFileIn &File)
{
    static const char *const EquationKeys[3] = {"Emitter Equation X", "Emitter Equation Y", "Emitter Equation Z"};
    static const char *const FlipKeys[3] = {"Flip X", "Flip Y", "Flip Z"};
    // Burst compares this number of ticks with the time since the last creation.
    File.ReadInt("Emitter Creation Time", &Pool.EmitterCreationTime);
    for (int i = 0; i < 3; ++i)
        File.ReadInt(EquationKeys[i], &EmitterEquation[i]);
    File.ReadBool("Particle Apply Gravity", &ParticleApplyGravity);
    File.ReadBool("Particle Align Velocity", &ParticleAlignVelocity);
    ReadAnimated(File, "Particle Speed", &ParticleSpeed);
    ReadAnimated(File, "Particle Rotation", &ParticleRotation);
    ReadAnimated(File, "Particle Rotation Progress", &ParticleRotationProgress);
    File.ReadBool("Particle Decrease on life>", &ParticleDecreaseOnLife);
    ReadAnimated(File, "Particle Size Progress", &ParticleSizeProgress);
    for (int i = 0; i < 3; ++i)
        File.ReadBool(FlipKeys[i], &Flip[i]);
}

void KaCParticleEngine::CapMaxParticle(void)
{
    // Exactly 65536 passes without a log line; a value of 0 or below also passes, and BuildPool
    // then makes no records.
    if (Pool.EmitterMaxParticle <= MaxPoolSize)
        return;
    SharedData->Log << "KaCParticleEngine::Emitter Max Particle " << Pool.EmitterMaxParticle << " capped to "
                    << MaxPoolSize << " in " << FilePath << std::endl;
    Pool.EmitterMaxParticle = MaxPoolSize;
}

void KaCParticleEngine::BuildEmitter(void)
{
    Emitter.reset(new KaCEntity());
    // It starts active because Draw does nothing while the emitter is inactive.
    Emitter->SetActif(true);
    Emitter->LoadFile(EmitterEntity);
    EmitterId = AddEntity(*Emitter);
}

void KaCParticleEngine::BuildRenderer(void)
{
    ParticleRenderer.reset(new KaCMeshParticleEngine());
    ParticleRenderer->CheckExtensions();
    ParticleRenderer->SetTexture(ParticleTexture);
    ParticleRenderer->SetDrawMode(static_cast<int16_t>(EmitterDrawMode));
    ParticleRenderer->SetPosition(KaCVec3D(0.0f, 0.0f, 0.0f));
    KaCManagerMesh *Meshes = GET_MANAGER_MESH;
    RendererId = Meshes ? Meshes->Add(ParticleRenderer.get()) : -1;
    // The emitter draws the renderer from here on, before the pool exists: should the
    // particle template fail, it draws nothing rather than its own file's mesh.
    Emitter->SetMeshId(RendererId);
    Emitter->SetLayer(EmitterLayer);
}

// Every record shares its position vector with its clone. The pool and the clones are
// sized once: the renderer and the records keep pointing into them.
void KaCParticleEngine::BuildPool(void)
{
    // The template is a local object: each clone copies it, and the template itself is never
    // registered.
    KaCEntity Template;
    Template.LoadFile(ParticleTemplate);
    Template.SetDrawAxis(false);
    Template.SetShowGizmo(false);
    Template.SetPosition(KaCVec3D(0.0f, 0.0f, 0.0f));
    Template.SetCheckCollision(false);
    Template.SetActif(false);
    Template.SetName("Particle_");
    // This is only a starting value; CreateParticle sets gravity again from ParticleApplyGravity
    // on every creation.
    Template.SetApplyGravity(true);

    // A negative maximum gives an empty pool, so FirstDead never finds a record.
    const size_t Count = Pool.EmitterMaxParticle > 0 ? static_cast<size_t>(Pool.EmitterMaxParticle) : 0;
    Pool.Records.reserve(Count);
    ParticleEntities.reserve(Count);
    for (size_t i = 0; i < Count; ++i)
    {
        std::unique_ptr<KaCEntity> Clone(new KaCEntity(Template));
        Clone->SetPosition(KaCVec3D(0.0f, 0.0f, 0.0f));
        Clone->SetName("Particle_");
        KaCMeshParticle Particle;
        // Clones live on the heap behind unique_ptr, so moving the pointer into the vector does
        // not move the position the record is attached to.
        Particle.AttachPosition(Clone->GetPosition());
        Particle.Birth = static_cast<int32_t>(Now());
        // The id is kept in the record so the destructor can remove it later.
        Particle.EntityId = AddEntity(*Clone);
        ParticleEntities.push_back(std::move(Clone));
        Pool.Records.push_back(Particle);
    }
}

void KaCParticleEngine::Connect(void)
{
    // Reload can call this before LoadFile has built anything; it then does nothing.
    if (!ParticleRenderer || !Emitter)
        return;
    Emitter->SetMeshId(RendererId);
    // The renderer holds the address of the member vector, which is valid for as long as this
    // system lives.
    ParticleRenderer->ParticleList = &Pool.Records;
    ParticleRenderer->EmitterPosition = Emitter->GetPosition();
}

void KaCParticleEngine::Draw()
{
    KA_GUARD_BEGIN
    try
    {
        if (!ParticleRenderer || !Emitter || !Emitter->GetActif())
            return;
        // Retire runs before Burst so that records dying this frame are already in the dead set
        // and can be revived in the same burst.
        Pool.Retire(Now(), [this](size_t Index) { ParticleEntities[Index]->SetActif(false); });
        // The rate is read again before each creation. Example: last creation 100 and creation
        // time 10 gives no burst at 110 but one at 111; a rate of 2.5 then makes three particles
        // (k = 0, 1, 2).
        Pool.Burst(Now(), [this] { return EmitterParticleRate.Current; }, [this] { CreateParticle(); });
    }
    catch (...)
    {
        // Every exception, whatever its type, leaves Draw as KaCExpDraw.
        throw KaCExpDraw();
    }
    KA_GUARD_END("void KaCParticleEngine::Draw(void)")
}

void KaCParticleEngine::CreateParticle(void)
{
    KA_GUARD_BEGIN
    const int64_t Index = Pool.FirstDead();
    if (Index < 0)
        return;
    KaCEntity &Entity = *ParticleEntities[static_cast<size_t>(Index)];
    Entity.SetApplyGravity(ParticleApplyGravity);
    // Every value is advanced to Now before this particle takes its Current values, and
    // ComputeEmitterPosition reads the updated emitter parameters.
    UpdateValues();
    ComputeEmitterPosition();
    KaCMeshParticle &Particle = Pool.Records[static_cast<size_t>(Index)];
    Particle.SetPosition(SpawnPosition);
    if (ParticleAlignVelocity)
        CreationVelocity = (Emitter->GetPositionValue() - SpawnPosition) * ParticleSpeed.Current;
    else
        CreationVelocity = KaCVec3D(ParticleVelocity[0].Current, ParticleVelocity[1].Current, ParticleVelocity[2].Current);
    Entity.SetVelocity(CreationVelocity);
    // Revive also sets LastTimeCreateParticle, which Burst uses to time the next burst; a life of
    // 12.7 becomes 12 ticks.
    Pool.Revive(static_cast<size_t>(Index), Now(), KaParticleLifeTicks(ParticleLife.Current));
    // Revive touches only Birth, Life and Alive, so the rest of the record is filled in here.
    Particle.DecreaseOnLife = ParticleDecreaseOnLife;
    Particle.Rotation = ParticleRotation.Current;
    Particle.RotationProgress = ParticleRotationProgress.Current;
    Particle.SizeProgress = ParticleSizeProgress.Current;
    Particle.Size = ParticleSize.Current;
    Particle.Color = KaCVec4D(ParticleColor[0].Current, ParticleColor[1].Current, ParticleColor[2].Current,
                              ParticleColor[3].Current);
    KA_GUARD_END("void KaCParticleEngine::CreateParticle(void)")
}

void KaCParticleEngine::UpdateValues(void)
{
    KA_GUARD_BEGIN
    KaCAnimatedValue *const InOrder[] = {
        &EmitterParam[0], &EmitterParam[1], &EmitterParam[2], &EmitterParam[3], &EmitterParam[4],
        &EmitterParam[5], &EmitterParam[6], &EmitterParam[7], &ParticleColor[0], &ParticleColor[1],
        &ParticleColor[2], &ParticleColor[3], &ParticleLife, &ParticleVelocity[0], &ParticleVelocity[1],
        &ParticleVelocity[2], &ParticleSize, &EmitterParticleRate, &ParticleSizeProgress, &ParticleSpeed,
        &ParticleRotation, &ParticleRotationProgress};
    // All values are updated with the same Now, in the fixed order of the list.
    for (KaCAnimatedValue *Value : InOrder)
        Value->Update(Now());
    KA_GUARD_END("void KaCParticleEngine::UpdateValues(void)")
}

void KaCParticleEngine::ComputeEmitterPosition(void)
{
    KA_GUARD_BEGIN
    float P[KaEmitterParamCount];
    for (int i = 0; i < KaEmitterParamCount; ++i)
        P[i] = EmitterParam[i].Current;
    // EmitterState is a member, so the equation keeps its state from one creation to the next.
    const KaCVec3D Results = KaEmitterEquation(EmitterType, P, EmitterState);
    EmitterParam[3].Current = P[3];
    if (EmitterType == 5)
        SharedData->Log << "ALAPHA:" << P[0] << " RADIUS:" << P[1] << " Value:" << Results << std::endl;
    // The equation's result, the per-axis choices read from "Emitter Equation X/Y/Z", the flips
    // and the emitter's position give SpawnPosition, which CreateParticle reads next.
    KaPlaceSpawnPoint(Results, EmitterEquation, Flip, Emitter->GetPositionValue(), &SpawnPosition);
    KA_GUARD_END("void KaCParticleEngine::ComputeEmitterPosition(void)")
}
