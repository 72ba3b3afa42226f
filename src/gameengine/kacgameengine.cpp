/*
 * Runs the game layer on top of the kernel's managers. Init creates the dialogue manager,
 * initialises every game manager slot and opens Game.log, and LoadData loads def.lscr and resets
 * the load step. Each Run then performs one LoadStep, five in all: interface and lasers,
 * explosions and sights, meteors, earth and ship, then the skybox; once LoadStep answers false,
 * Run calls PlayStep instead. InputMessage forwards each message to the game managers, starts play
 * on a key press once loading is done, and maps keys to steering, firing, speed and camera
 * settings.
 */
#include "gameengine/kacgameengine.h"

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "common/kacuserreport.h"
#include "gameengine/kacgamemanagerdialogue.h"
#include "manager/kacmanager.h"
#include "manager/kacmanagercontrol.h"
#include "manager/kacmanagerload.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagercamera.h"
#include "manager/managerobject/kacmanagerloadingscreen.h"
#include "manager/managerobject/kacmanagersprite.h"
#include "manager/managerobject/kacmanagertime.h"
#include "object/object3d/kaccamera.h"
#include "object/object3d/kacentity.h"

using namespace Kalvadan;

// One slot per game manager, filled by ManagerCreate, walked by initialisation and message
// forwarding, and deleted by the engine's destructor; empty slots stay null and are skipped
// everywhere.
KaCManager *GameManagerTable[GAME_MANAGER_COUNT] = {};

namespace
{
void WriteLog(const std::string &Text)
{
    SharedData->Log << Text << std::endl;
}

// -1, with the load manager's own line, when the file does not load.
KaId LoadWithManager(const std::string &FileName)
{
    KaCManagerLoad *Manager = GET_MANAGER_LOAD;
    // Without a load manager the id is -1 as well, the same answer as for a file that fails to
    // load.
    return Manager != nullptr ? Manager->LoadFile(FileName) : -1;
}

unsigned int EngineClock()
{
    return static_cast<unsigned int>(KaCManagerTime::GetTime());
}

KaId CameraId(const std::string &Name)
{
    KaCManagerCamera *Cameras = GET_MANAGER_CAMERA;
    KaCCamera *Camera = Cameras != nullptr ? Cameras->GetObject(Name) : nullptr;
    // -1 when the camera manager or the named camera is missing; SetCamera then ignores it.
    return Camera != nullptr ? Camera->GetId() : -1;
}

// A laser's or an explosion's entity as the builders leave it: at the origin, not drawn
// until the rules fire or start it, no axes, no gizmos.
void HideShot(KaCEntity &Entity)
{
    Entity.SetDrawAxis(false);
    Entity.SetShowGizmo(false);
    Entity.SetPosition(KaCVec3D(0.0f, 0.0f, 0.0f));
    Entity.SetCheckCollision(false);
    Entity.SetActif(false);
    Entity.ClearGizmoIds();
}

// Runs one builder's loop; a failure names the builder and leaves the records not yet
// built in their constructor state.
template <class Build>
void BuildAll(const char *FailureLine, Build build)
{
    try
    {
        // Whatever the builder throws is caught here, so one builder's failure does not stop the
        // load step or the builders after it.
        build();
    }
    catch (...)
    {
        WriteLog(FailureLine);
    }
}
}

// The engine's clock reads the time manager and its loads go through the load manager, via the two
// helpers above.
KaCGameEngine::KaCGameEngine() : Clock(EngineClock), Loader(LoadWithManager)
{
}

KaCGameEngine::~KaCGameEngine()
{
    // Deletes each game manager and nulls its slot, so the table holds no dangling pointers
    // afterwards.
    for (KaCManager *&Manager : GameManagerTable)
    {
        delete Manager;
        Manager = nullptr;
    }
}

void KaCGameEngine::Init()
{
    KA_GUARD_BEGIN
    ManagerCreate();
    InitGameManagers();
    KaCManagerControl *Control = GET_MANAGER_CONTROL;
    if (Control != nullptr)
        Control->Bind(KaCMessage(KEYBOARD_UP_F12), KaCMessage(GAME_MANAGER_DIALOGUE_LOAD));
    GameLog.open("Game.log");
    Firing = false;
    LastShotTime = 0;
    Ship.SpeedState = 0;
    Score = 0;
    State = 0;
    KA_GUARD_END("void KaCGameEngine::Init(void)")
}

void KaCGameEngine::ManagerCreate()
{
    KA_GUARD_BEGIN
    try
    {
        // A singleton that cannot be created ends the program through KaFatalStop, with status 1.
        GameManagerTable[GAME_MANAGER_DIALOGUE] = KaCGameManagerDialogue::CreateSingleton();
    }
    catch (KaCExpSingletonCreation &)
    {
        KaFatalStop("KaCGameManagerDialogue::FATAL ERROR CreateSingleton FAILED");
    }
    KA_GUARD_END("void KaCGameEngine::ManagerCreate(void)")
}

void KaCGameEngine::InitGameManagers()
{
    for (int Slot = 0; Slot < GAME_MANAGER_COUNT; ++Slot)
    {
        if (GameManagerTable[Slot] == nullptr)
            continue;
        try
        {
            // Any exception from one manager's Init is fatal and names the slot, e.g. slot 2 stops
            // with GameManager:2::FATAL ERROR INIT FAILED.
            GameManagerTable[Slot]->Init();
        }
        catch (...)
        {
            KaFatalStop("GameManager:" + std::to_string(Slot) + "::FATAL ERROR INIT FAILED");
        }
    }
}

void KaCGameEngine::LoadData()
{
    KA_GUARD_BEGIN
    LoadingScreenId = LoadFile("def.lscr");
    State = 0;
    KA_GUARD_END("void KaCGameEngine::LoadData(void)")
}

int KaCGameEngine::Run()
{
    KA_GUARD_BEGIN
    if (!LoadStep())
        PlayStep();
    return 0;
    KA_GUARD_END("int KaCGameEngine::Run(void)")
}

// Every step, the first too, advances the loading screen and the state before its loads,
// so that a step that fails is not tried again in every frame.
bool KaCGameEngine::LoadStep()
{
    // State counts the steps: 0 to 4 each load one batch and move on, so five calls load
    // everything; any other value answers false.
    switch (State)
    {
    case 0:
        NextLoadingFrame();
        ++State;
        InterfaceId = LoadFile("Iship.int");
        BuildLaser();
        return true;
    case 1:
        NextLoadingFrame();
        ++State;
        BuildExplosion();
        LeftSightId = LoadFile("viseurspaceL.spr");
        RightSightId = LoadFile("viseurspaceR.spr");
        ShowSight(RightSightId, false);
        ShowSight(LeftSightId, false);
        return true;
    case 2:
        NextLoadingFrame();
        ++State;
        BuildMeteor();
        return true;
    case 3:
        NextLoadingFrame();
        ++State;
        BuildEarth();
        BuildShip();
        return true;
    case 4:
        NextLoadingFrame();
        ++State;
        LoadFile("spaceGame.skyb");
        return true;
    default:
        return false;
    }
}

KaCLoadingScreen *KaCGameEngine::GetLoadingScreen() const
{
    KaCManagerLoadingScreen *Screens = GET_MANAGER_LOADING_SCREEN;
    // Null when the loading-screen manager is absent or has no object for LoadingScreenId.
    return Screens != nullptr ? Screens->GetObject(LoadingScreenId) : nullptr;
}

void KaCGameEngine::NextLoadingFrame()
{
    KaCLoadingScreen *Screen = GetLoadingScreen();
    if (Screen != nullptr)
        Screen->Next();
}

void KaCGameEngine::ShowSight(KaId SightId, bool Visible)
{
    KaCManagerSprite *Sprites = GET_MANAGER_SPRITE;
    KaCSprite *Sight = Sprites != nullptr ? Sprites->GetObject(SightId) : nullptr;
    if (Sight != nullptr)
        Sight->SetVisible(Visible);
}

void KaCGameEngine::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    ForwardToGameManagers(MessagePtr);
    StartOnKey(*MessagePtr);
    AnswerKey(MessagePtr->GetId());
    KA_GUARD_END("void KaCGameEngine::InputMessage(KaCMessage *MessagePtr)")
}

void KaCGameEngine::ForwardToGameManagers(KaCMessage *MessagePtr)
{
    for (int Slot = 0; Slot < GAME_MANAGER_COUNT; ++Slot)
    {
        if (GameManagerTable[Slot] == nullptr)
            continue;
        try
        {
            GameManagerTable[Slot]->InputMessage(MessagePtr);
        }
        catch (...)
        {
            // A manager that throws is logged by its slot number, and the remaining managers still
            // get the message.
            SharedData->Log << "KaCGameEngine::ERROR in InputMessage process GameManager:" << Slot << std::endl;
        }
    }
}

// The first key pressed while the last loading frame waits starts the game; the same
// press then goes through the key table like any other.
void KaCGameEngine::StartOnKey(const KaCMessage &Message)
{
    // Only ids in the key-down group count, so a key release does not start play.
    if (State != GAME_STATE_WAITING || MessageTable->GetGroup(Message.GetId()) != GROUP_KEYBOARD_DOWN)
        return;
    KaCLoadingScreen *Screen = GetLoadingScreen();
    if (Screen != nullptr)
        Screen->SetVisible(false);
    SetCamera(Ship.GameCamId);
    // One turn of 100 degrees about y at the ship's next draw.
    if (KaCEntity *Entity = Ship.GetEntity())
        Entity->Rotation.y = 100.0f;
    State = GAME_STATE_PLAYING;
    // Play starts with 8 lives, not the 10 that BuildShip set.
    Ship.Life = 8;
}

void KaCGameEngine::AnswerKey(int Id)
{
    struct KaCGameKey
    {
        int Id;
        bool *Flag;
        bool Value;
    };
    // Each entry sets one flag to true on a press and back to false on the release, e.g. s down
    // sets yaw-up and s up clears it; space and joystick button 0 share the Firing flag.
    const KaCGameKey Keys[] = {
        {KEYBOARD_DOWN_s, &Steering[STEERING_YAW_UP], true},   {KEYBOARD_UP_s, &Steering[STEERING_YAW_UP], false},
        {KEYBOARD_DOWN_f, &Steering[STEERING_YAW_DOWN], true}, {KEYBOARD_UP_f, &Steering[STEERING_YAW_DOWN], false},
        {KEYBOARD_DOWN_c, &Steering[STEERING_PITCH_UP], true}, {KEYBOARD_UP_c, &Steering[STEERING_PITCH_UP], false},
        {KEYBOARD_DOWN_x, &Steering[STEERING_PITCH_DOWN], true},
        {KEYBOARD_UP_x, &Steering[STEERING_PITCH_DOWN], false},
        {KEYBOARD_DOWN_d, &Steering[STEERING_ROLL_UP], true},  {KEYBOARD_UP_d, &Steering[STEERING_ROLL_UP], false},
        {KEYBOARD_DOWN_e, &Steering[STEERING_ROLL_DOWN], true},
        {KEYBOARD_UP_e, &Steering[STEERING_ROLL_DOWN], false},
        {KEYBOARD_DOWN_SPACE, &Firing, true},                  {JOYSTICK_BUTTON_0_DOWN, &Firing, true},
        {KEYBOARD_UP_SPACE, &Firing, false},                   {JOYSTICK_BUTTON_0_UP, &Firing, false},
    };
    for (const KaCGameKey &Key : Keys)
        if (Key.Id == Id)
        {
            *Key.Flag = Key.Value;
            // A matched id ends the lookup, so the switch below only sees ids that are not in the
            // table.
            return;
        }
    switch (Id)
    {
    case KEYBOARD_DOWN_y:
        WriteLog("increase speed");
        // SpeedState has no bounds here: repeated presses go on counting up or down.
        ++Ship.SpeedState;
        break;
    case KEYBOARD_DOWN_h:
        WriteLog("decrease speed");
        --Ship.SpeedState;
        break;
    case KEYBOARD_UP_i:
        SetCamera(Ship.GameCamId);
        break;
    case KEYBOARD_UP_k:
        SetCamera(Ship.ThirdCamId);
        break;
    case KERNEL_QUIT:
        // Quit is only logged here.
        WriteLog("KaCGameEngine::ShutDown");
        break;
    default:
        break;
    }
}

void KaCGameEngine::SetCamera(KaId CameraId)
{
    KaCManagerCamera *Cameras = GET_MANAGER_CAMERA;
    // -1, the missing-camera id from CameraId, leaves the current camera unchanged.
    if (Cameras != nullptr && CameraId != -1)
        Cameras->SetCurrentObject(CameraId);
}

void KaCGameEngine::BuildLaser()
{
    BuildAll("Error BuildLaser", [this]() {
        for (KaCGameLaser &Laser : Lasers)
        {
            Laser.Sphere.SetRadius(GAME_LASER_RADIUS);
            Laser.Active = false;
            Laser.ShotTime = Now();
            Laser.EntityId = LoadFile("ETORPILLE.ent");
            if (KaCEntity *Entity = Laser.GetEntity())
            {
                Laser.Sphere.AttachPosition(Entity->GetPosition());
                HideShot(*Entity);
                // Gravity is on for lasers and off for explosions, which also draw on layer 10.
                Entity->SetApplyGravity(true);
            }
        }
    });
}

void KaCGameEngine::BuildExplosion()
{
    BuildAll("Error BuildExplosion", [this]() {
        for (KaCGameExplosion &Explosion : Explosions)
        {
            Explosion.Sphere.SetRadius(1.0f);
            Explosion.Active = false;
            Explosion.StartTime = Now();
            Explosion.EntityId = LoadFile("EExplosion.ent");
            if (KaCEntity *Entity = Explosion.GetEntity())
            {
                Explosion.Sphere.AttachPosition(Entity->GetPosition());
                HideShot(*Entity);
                Entity->SetApplyGravity(false);
                Entity->SetLayer(10);
            }
        }
    });
}

void KaCGameEngine::BuildMeteor()
{
    BuildAll("Error BuildMeteor", [this]() {
        for (int i = 0; i < GAME_METEOR_COUNT; ++i)
        {
            KaCGameMeteor &Meteor = Meteors[i];
            Meteor.Active = true;
            Meteor.EntityId = LoadFile("EMeteor.ent");
            if (KaCEntity *Entity = Meteor.GetEntity())
            {
                // Meteors line up along y, 20 apart at x 300, so meteor 3 sits at (300, 60, 0).
                Entity->SetPosition(KaCVec3D(300.0f, 20.0f * i, 0.0f));
                Meteor.Sphere.AttachPosition(Entity->GetPosition());
            }
        }
    });
}

void KaCGameEngine::BuildEarth()
{
    KA_GUARD_BEGIN
    Earth.EntityId = LoadFile("Eearth.ent");
    // Placed at the origin each frame by the collision pass, not linked to the entity.
    Earth.Sphere.SetRadius(95.0f);
    Earth.Life = 100;
    KA_GUARD_END("void KaCGameEngine::BuildEarth(void)")
}

void KaCGameEngine::BuildShip()
{
    KA_GUARD_BEGIN
    // Placed each frame at the current camera's position by the collision pass.
    Ship.Sphere.SetRadius(10.0f);
    Ship.Life = 10;
    Ship.PowerLevel = 1;
    Ship.PowerState = 100;
    Ship.SpeedLevel = 0;
    Ship.SpeedState = 0;
    Ship.RechargeDelay = 40;
    Ship.LastRechargeTime = 0;
    Ship.EntityId = LoadFile("EShip.Ent");
    KaCEntity *Entity = Ship.GetEntity();
    if (Entity != nullptr)
        *Entity->GetPosition() = KaCVec3D(200.0f, 100.0f, 390.0f);
    // Looked up by name among the cameras already loaded; a name that is not found gives -1.
    Ship.GameCamId = CameraId("GAME_CAM");
    Ship.ThirdCamId = CameraId("THIRD_CAM");
    // Both cameras follow the ship.
    KaCManagerCamera *Cameras = GET_MANAGER_CAMERA;
    // Each camera that is found gets the ship attached; a missing one is skipped.
    for (const KaId Id : {Ship.ThirdCamId, Ship.GameCamId})
    {
        KaCCamera *Camera = Cameras != nullptr ? Cameras->GetObject(Id) : nullptr;
        if (Camera != nullptr)
            Camera->AttachedObject = Entity;
    }
    KA_GUARD_END("void KaCGameEngine::BuildShip(void)")
}
