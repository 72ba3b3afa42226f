#include "gameengine/kacgamerecord.h"

KaCGameMeteor::KaCGameMeteor()
    : SpawnUpperCorner(1000.0f, 1000.0f, 1000.0f), SpawnLowerCorner(300.0f, -1000.0f, -1000.0f),
      MinimumSpawnDistance(500.0f), MaximumSpeed(100.0f), MinimumSpeed(10.0f)
{
    Sphere.SetRadius(14.0f);
}
