// The demo game's rules: the play step that KaCGameEngine::Run takes once a frame from
// the wait for the start key on. The ship steers and moves, lasers fly and expire, meteors
// and the earth are hit, explosions come and go, and the head-up display shows the
// counts. Every time test is (now - then) > delay on unsigned ticks, so it holds across
// the clock's wrap; every record whose entity did not load is left alone.
#include "gameengine/kacgameengine.h"

#include <cstdio>
#include <string>

#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagercamera.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "manager/managerobject/kacmanagerinterface.h"
#include "manager/managerobject/kacmanagersound.h"
#include "object/object2d/kacinterface.h"
#include "object/object3d/gizmo/kacgizmocollision.h"
#include "object/object3d/kaccamera.h"
#include "object/object3d/kacentity.h"

using namespace Kalvadan;

namespace
{
const KaCVec3D White(1.0f, 1.0f, 1.0f);

float ScreenHeight()
{
    return static_cast<float>(SharedData->RenderInfo.GetScreenHeight());
}

// Queued for the font step: set 0, size 1, the "font" font; Rise counts from the bottom
// of the screen.
void WriteText(float Rise, const std::string &Text, const KaCVec3D &Colour)
{
    if (SharedData->WriteOnScreen == nullptr)
        return;
    KaCVec2D Position(20.0f, Rise);
    SharedData->WriteOnScreen(Position, Text, 0, 1.0f, "font", Colour);
}

// One line of the display, formatted into a cleared buffer of 255 characters.
template <class... Counts>
void WriteCount(float Rise, const KaCVec3D &Colour, const char *Format, Counts... Values)
{
    char Buffer[255] = {};
    std::snprintf(Buffer, sizeof(Buffer), Format, Values...);
    WriteText(Rise, Buffer, Colour);
}

void PlaySound(const char *Name)
{
    KaCManagerSound *Sounds = GET_MANAGER_SOUND;
    if (Sounds != nullptr)
        Sounds->PlaySound(Name);
}

void MakeCurrent(KaId EntityId)
{
    KaCManagerEntity *Entities = GET_MANAGER_ENTITY;
    if (Entities != nullptr)
        Entities->SetCurrentObject(EntityId);
}

// Both spheres need a position: one without meets nothing.
bool Meet(const KaCGizmoSphere &First, const KaCGizmoSphere &Second)
{
    return TestCollisionSphereSphere(&First, &Second);
}

void EndShot(KaCGameLaser &Laser)
{
    Laser.Active = false;
    if (KaCEntity *Entity = Laser.GetEntity())
        Entity->SetActif(false);
}
}

void KaCGameEngine::PlayStep()
{
    try
    {
        ShowView();
        EndExplosions();
        Steer();
        MoveShip();
        UpdateLasers();
        Fire();
        TestCollisions();
        WriteDisplay();
    }
    catch (...)
    {
        WriteText(ScreenHeight() - 150.0f, "ERROR RUN GAME ", KaCVec3D(1.0f, 0.0f, 0.0f));
    }
}

// The cockpit view (GAME_CAM current) shows the sights and the interface without the ship;
// every other camera, or none, shows the ship without them.
void KaCGameEngine::ShowView()
{
    KaCManagerCamera *Cameras = GET_MANAGER_CAMERA;
    const KaCCamera *Current = Cameras != nullptr ? Cameras->GetCurrentObject() : nullptr;
    const bool Cockpit = Current != nullptr && Ship.GameCamId != -1 && Current->GetId() == Ship.GameCamId;
    if (KaCEntity *Entity = Ship.GetEntity())
        Entity->SetDrawMesh(!Cockpit);
    ShowSight(RightSightId, Cockpit);
    ShowSight(LeftSightId, Cockpit);
    KaCManagerInterface *Interfaces = GET_MANAGER_INTERFACE;
    KaCInterface *Interface = Interfaces != nullptr ? Interfaces->GetObject(InterfaceId) : nullptr;
    if (Interface != nullptr)
        Interface->SetVisible(Cockpit);
}

void KaCGameEngine::EndExplosions()
{
    const unsigned int Time = Now();
    for (KaCGameExplosion &Explosion : Explosions)
        if (Explosion.Active && Time - Explosion.StartTime > GAME_EXPLOSION_LIFETIME)
        {
            Explosion.Active = false;
            if (KaCEntity *Entity = Explosion.GetEntity())
                Entity->SetActif(false);
        }
}

// Each held key turns the ship by one step a frame; the entity applies and clears the
// angles at its next draw.
void KaCGameEngine::Steer()
{
    KaCEntity *Entity = Ship.GetEntity();
    if (Entity == nullptr)
        return;
    const KaCVec3D Turns[STEERING_COUNT] = {
        KaCVec3D(0.0f, GAME_STEERING_STEP, 0.0f), KaCVec3D(0.0f, -GAME_STEERING_STEP, 0.0f),
        KaCVec3D(GAME_STEERING_STEP, 0.0f, 0.0f), KaCVec3D(-GAME_STEERING_STEP, 0.0f, 0.0f),
        KaCVec3D(0.0f, 0.0f, GAME_STEERING_STEP), KaCVec3D(0.0f, 0.0f, -GAME_STEERING_STEP)};
    for (int Flag = 0; Flag < STEERING_COUNT; ++Flag)
        if (Steering[Flag])
        {
            Entity->Rotation += Turns[Flag];
            MakeCurrent(Ship.EntityId);
        }
}

// Speed-state units a frame along the ship's heading; no move at 0 or below.
void KaCGameEngine::MoveShip()
{
    if (Ship.SpeedState <= 0)
    {
        Ship.Motion.SetZero();
        return;
    }
    KaCEntity *Entity = Ship.GetEntity();
    if (Entity == nullptr)
        return;
    Ship.NextPosition = Entity->GetPositionValue();
    Ship.Motion = Entity->GetForward() * static_cast<float>(Ship.SpeedState);
    Ship.NextPosition += Ship.Motion;
    Entity->SetPosition(Ship.NextPosition);
}

void KaCGameEngine::UpdateLasers()
{
    int Flying = 0;
    for (const KaCGameLaser &Laser : Lasers)
        Flying += Laser.Active ? 1 : 0;
    WriteCount(ScreenHeight() - 180.0f, White, "Laser actif:%d", Flying);
    const unsigned int Time = Now();
    for (KaCGameLaser &Laser : Lasers)
        if (Time - Laser.ShotTime > GAME_LASER_LIFETIME)
            EndShot(Laser);
}

// Recharges while the key is up; with the key held, one shot of up to two lasers when
// there is power and the last shot is old enough. Power is checked once a shot, so a shot
// on the last unit still fires both lasers.
void KaCGameEngine::Fire()
{
    const unsigned int Time = Now();
    if (!Firing)
    {
        if (Ship.PowerState < GAME_POWER_MAXIMUM && Time - Ship.LastRechargeTime > Ship.RechargeDelay)
        {
            ++Ship.PowerState;
            Ship.LastRechargeTime = Time;
        }
        return;
    }
    if (Ship.PowerState <= 0 || Time - LastShotTime <= GAME_SHOT_INTERVAL)
        return;
    const KaCEntity *ShipEntity = Ship.GetEntity();
    if (ShipEntity == nullptr)
        return;
    PlaySound(GAME_SHOT_SOUND);
    LastShotTime = Time;
    int Shots = 0;
    for (KaCGameLaser &Laser : Lasers)
    {
        if (Laser.Active || Laser.GetEntity() == nullptr)
            continue;
        Shoot(Laser, *ShipEntity, Shots == 0 ? 1.0f : -1.0f);
        if (++Shots == GAME_LASERS_PER_SHOT)
            break;
    }
}

void KaCGameEngine::Shoot(KaCGameLaser &Laser, const KaCEntity &ShipEntity, float Side)
{
    KaCEntity *Entity = Laser.GetEntity();
    --Ship.PowerState;
    const KaCVec3D Forward = ShipEntity.GetForward();
    const KaCVec3D Muzzle = ShipEntity.GetPositionValue() + ShipEntity.GetStrafe() * (14.0f * Side) -
                            ShipEntity.GetUp() * 3.0f + Forward * 6.0f;
    Entity->Orientation = ShipEntity.Orientation;
    // Stored against the flight: the physics step moves an entity against its velocity.
    // With the ship's motion counted in, the laser flies at 150 + speed state squared.
    const KaCVec3D Velocity = (Forward * GAME_LASER_SPEED + Ship.Motion * static_cast<float>(Ship.SpeedState)) * -1.0f;
    Entity->SetPosition(Muzzle);
    Entity->SetVelocity(Velocity);
    Entity->SetActif(true);
    Entity->SetLayer(10);
    MakeCurrent(Laser.EntityId);
    Laser.Sphere.SetRadius(GAME_LASER_RADIUS);
    Laser.Sphere.AttachPosition(Entity->GetPosition());
    Laser.ShotTime = Now();
    Laser.Active = true;
}

void KaCGameEngine::Hit(const char *Text, float Height, const KaCVec3D &Place)
{
    WriteText(ScreenHeight() - Height, Text, White);
    StartExplosion(Place);
    PlaySound(GAME_HIT_SOUND);
}

void KaCGameEngine::TestCollisions()
{
    KaCManagerCamera *Cameras = GET_MANAGER_CAMERA;
    const KaCCamera *Camera = Cameras != nullptr ? Cameras->GetCurrentObject() : nullptr;
    if (Camera != nullptr && Camera->GetPosition() != nullptr)
        Ship.Sphere.SetPosition(Camera->GetPositionValue());
    Earth.Sphere.SetPosition(KaCVec3D(0.0f, 0.0f, 0.0f));

    // The ship inside the earth has no life, again in every frame it stays there.
    if (Meet(Earth.Sphere, Ship.Sphere))
        Ship.Life = 0;
    for (KaCGameMeteor &Meteor : Meteors)
        if (Meteor.Active && Meet(Meteor.Sphere, Earth.Sphere))
        {
            Hit("Earth Vs Meteor", 180.0f, Meteor.Sphere.GetPositionValue());
            Meteor.Reset();
            --Earth.Life;
        }
    // A reset meteor is tested again, at its new place, by the lasers that follow.
    for (KaCGameLaser &Laser : Lasers)
        for (KaCGameMeteor &Meteor : Meteors)
            if (Laser.Active && Meteor.Active && Meet(Meteor.Sphere, Laser.Sphere))
            {
                EndShot(Laser);
                Hit("Laser Vs Meteor", 180.0f, Laser.Sphere.GetPositionValue());
                Meteor.Reset();
                ++Score;
            }
    for (KaCGameLaser &Laser : Lasers)
        if (Laser.Active && Meet(Earth.Sphere, Laser.Sphere))
        {
            EndShot(Laser);
            Hit("Laser Vs terre", 160.0f, Laser.Sphere.GetPositionValue());
            --Earth.Life;
        }
    for (KaCGameMeteor &Meteor : Meteors)
        if (Meteor.Active && Meet(Meteor.Sphere, Ship.Sphere))
        {
            Hit("Ship Vs Meteor", 180.0f, Meteor.Sphere.GetPositionValue());
            Meteor.Reset();
            --Ship.Life;
        }
}

void KaCGameEngine::StartExplosion(KaCVec3D Position)
{
    for (KaCGameExplosion &Explosion : Explosions)
    {
        KaCEntity *Entity = Explosion.GetEntity();
        if (Explosion.Active || Entity == nullptr)
            continue;
        Entity->SetPosition(Position);
        Entity->SetActif(true);
        Explosion.Active = true;
        Explosion.StartTime = Now();
        return;
    }
}

void KaCGameEngine::WriteDisplay()
{
    const float Height = ScreenHeight();
    WriteCount(Height - 210.0f, White, "Life:%d ", Ship.Life);
    WriteCount(Height - 230.0f, White, "Power Level:%d State:%d ", Ship.PowerLevel, Ship.PowerState);
    WriteCount(Height - 240.0f, White, "Speed Level:%d State:%d ", Ship.SpeedLevel, Ship.SpeedState);
    WriteCount(Height - 255.0f, KaCVec3D(1.0f, 0.0f, 1.0f), "Earth Life:%d ", Earth.Life);
    WriteCount(Height - 265.0f, KaCVec3D(0.0f, 1.0f, 1.0f), "Score:%d ", Score);
}
