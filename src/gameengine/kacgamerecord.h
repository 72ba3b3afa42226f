// The demo game's records: what the game keeps of each meteor, laser, explosion, the
// ship and the earth. Plain records, registered nowhere: each names the entity that
// shows it by id and carries its own collision sphere, which is not in the gizmo manager.
#ifndef KACGAMERECORD_H
#define KACGAMERECORD_H

#include "common/kaobjecttype.h"
#include "math/kacvec3d.h"
#include "object/object3d/gizmo/kacgizmosphere.h"

class KaCEntity;

// The entity manager's entity of that id; null when the manager or the entity is missing.
KaCEntity *GetGameEntity(Kalvadan::KaId Id);

struct KaCGameElement
{
    Kalvadan::KaId EntityId = -1;
    KaCGizmoSphere Sphere;

    // Null when the record's entity did not load: the rules then leave the record alone.
    KaCEntity *GetEntity() const { return GetGameEntity(EntityId); }
};

struct KaCGameMeteor : KaCGameElement
{
    KaCGameMeteor();

    // A new start at a random point of the spawn box, at least the minimum distance from
    // the origin, flying straight to the origin at a random speed; the active flag stays.
    void Reset();
    void Activate();
    void Deactivate();

    bool Active = false;
    KaCVec3D SpawnUpperCorner;
    KaCVec3D SpawnLowerCorner;
    float MinimumSpawnDistance;
    float MaximumSpeed;
    float MinimumSpeed;
};

struct KaCGameLaser : KaCGameElement
{
    unsigned int ShotTime = 0;
    bool Active = false;
};

struct KaCGameExplosion : KaCGameElement
{
    unsigned int StartTime = 0;
    bool Active = false;
};

struct KaCGameShip : KaCGameElement
{
    Kalvadan::KaId GameCamId = -1;
    Kalvadan::KaId ThirdCamId = -1;
    KaCVec3D NextPosition;
    // This frame's displacement of the ship.
    KaCVec3D Motion;
    int Life = 0;
    // The power state is the firing energy (at most 100); the level is only shown.
    int PowerLevel = 0;
    int PowerState = 0;
    unsigned int RechargeDelay = 0;
    unsigned int LastRechargeTime = 0;
    // The speed state is the ship's speed; the level is only shown.
    int SpeedLevel = 0;
    int SpeedState = 0;
};

struct KaCGameEarth : KaCGameElement
{
    int Life = 0;
};

#endif
