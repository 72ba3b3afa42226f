/*
 * Gives the meteor record its spawn box, speed range and collision radius, and drives its entity:
 * Reset picks a new start point and velocity, while Activate and Deactivate set the entity's flag
 * and the record's own flag together. When the entity is missing, none of these methods touch it.
 */
#include "gameengine/kacgamerecord.h"

#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "math/kacgeometry.h"
#include "object/object3d/kacentity.h"

KaCGameMeteor::KaCGameMeteor()
    : SpawnUpperCorner(1000.0f, 1000.0f, 1000.0f), SpawnLowerCorner(300.0f, -1000.0f, -1000.0f),
      MinimumSpawnDistance(500.0f), MaximumSpeed(100.0f), MinimumSpeed(10.0f)
{
    Sphere.SetRadius(14.0f);
}

KaCEntity *GetGameEntity(Kalvadan::KaId Id)
{
    KaCManagerEntity *Entities = GET_MANAGER_ENTITY;
    return Entities != nullptr ? Entities->GetObject(Id) : nullptr;
}

void KaCGameMeteor::Reset()
{
    KaCEntity *Entity = GetEntity();
    if (Entity == nullptr)
        return;
    KaCVec3D Point;
    // Redraws until the point lies at least MinimumSpawnDistance from the origin, so the box must
    // hold such a point.
    do
        Point = RandomVectorBetween(SpawnLowerCorner, SpawnUpperCorner);
    while (Point.Length() < MinimumSpawnDistance);
    Entity->SetPosition(Point);
    // Physics moves an entity against its velocity: pointing away from the origin, the
    // meteor falls towards the earth.
    Point.Normalize();
    // The unit direction is scaled by a speed in the range: from (600, 0, 800), of length 1000, a
    // speed of 50 gives (30, 0, 40).
    Entity->SetVelocity(Point * RandomFloat(MinimumSpeed, MaximumSpeed));
    GET_MANAGER_ENTITY->SetCurrentObject(EntityId);
}

void KaCGameMeteor::Activate()
{
    if (KaCEntity *Entity = GetEntity())
        Entity->SetActif(true);
    Active = true;
}

void KaCGameMeteor::Deactivate()
{
    if (KaCEntity *Entity = GetEntity())
        Entity->SetActif(false);
    Active = false;
}
