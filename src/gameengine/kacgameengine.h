// The demo space shooter's hook into the kernel. Created at start-up when
// "Autoexec.cfg" sets "GameEngine": it loads the game's content one group a frame
// behind the loading screen "def.lscr", then waits for a key under its last frame and
// plays. It sees every engine message after the managers, turns keys into steering,
// firing, speed and camera changes, and hands every message to its game managers.
#ifndef KACGAMEENGINE_H
#define KACGAMEENGINE_H

#include <string>

#include "common/kaobjecttype.h"
#include "flux/kacfluxlogfile.h"
#include "gameengine/kacgamerecord.h"
#include "math/kacvec3d.h"

class KaCEntity;
class KaCLoadingScreen;
class KaCManager;
class KaCMessage;

// The game's own manager table, one slot: the dialogue manager.
enum KaGameManagerSlot
{
    GAME_MANAGER_DIALOGUE = 0,
    GAME_MANAGER_COUNT
};

extern KaCManager *GameManagerTable[GAME_MANAGER_COUNT];

enum KaSteering
{
    STEERING_YAW_UP = 0,
    STEERING_YAW_DOWN,
    STEERING_PITCH_UP,
    STEERING_PITCH_DOWN,
    STEERING_ROLL_UP,
    STEERING_ROLL_DOWN,
    STEERING_COUNT
};

const int GAME_METEOR_COUNT = 8;
const int GAME_LASER_COUNT = 100;
const int GAME_EXPLOSION_COUNT = 10;

// States 0 to 4 load one group each; 5 waits for the start key; -1 plays.
const int GAME_STATE_WAITING = 5;
const int GAME_STATE_PLAYING = -1;

// The rules' constants; times are engine ticks of 10 ms.
const float GAME_STEERING_STEP = 2.0f;
const unsigned int GAME_EXPLOSION_LIFETIME = 80;
const unsigned int GAME_LASER_LIFETIME = 1000;
const unsigned int GAME_SHOT_INTERVAL = 10;
const int GAME_LASERS_PER_SHOT = 2;
const float GAME_LASER_SPEED = 150.0f;
const float GAME_LASER_RADIUS = 4.0f;
const int GAME_POWER_MAXIMUM = 100;
const char *const GAME_SHOT_SOUND = "SFS_27.WAV";
const char *const GAME_HIT_SOUND = "Explosion.wav";

class KaCGameEngine
{
public:
    // The engine clock in ticks of 10 ms; KaCManagerTime::GetTime unless a test sets another.
    typedef unsigned int (*KaClock)(void);
    // Loads a file by name and answers its id, -1 when nothing loaded; the load manager's
    // LoadFile unless a test sets another.
    typedef Kalvadan::KaId (*KaLoader)(const std::string &FileName);

    KaCGameEngine();
    // Frees the game managers; the kernel ends the game after its last frame.
    virtual ~KaCGameEngine();
    KaCGameEngine(const KaCGameEngine &) = delete;
    KaCGameEngine &operator=(const KaCGameEngine &) = delete;

    // Creates and starts the game managers (a failure ends the program with status 1),
    // binds F12 to a dialogue load and opens "Game.log".
    void Init();
    void ManagerCreate();
    // Loads the loading screen; the first Run starts the sequence.
    void LoadData();
    // One loading step a frame, then the play step (from the wait for the start key on);
    // answers 0.
    int Run();
    // Virtual so that another game can stand in behind the kernel's message hook.
    virtual void InputMessage(KaCMessage *MessagePtr);

    void BuildLaser();
    void BuildExplosion();
    void BuildMeteor();
    void BuildEarth();
    void BuildShip();

    // The play step's parts, in the order the step runs them.
    void MoveShip();
    void UpdateLasers();
    void Fire();
    void TestCollisions();
    // Shows the first free explosion at the place; nothing when all ten are busy.
    void StartExplosion(KaCVec3D Position);

    void SetClock(KaClock NewClock) { Clock = NewClock; }
    void SetLoader(KaLoader NewLoader) { Loader = NewLoader; }

    int GetState() const { return State; }
    bool GetSteering(KaSteering Flag) const { return Steering[Flag]; }
    bool GetFire() const { return Firing; }
    int GetScore() const { return Score; }
    const KaCGameShip &GetShip() const { return Ship; }
    const KaCGameEarth &GetEarth() const { return Earth; }
    const KaCGameMeteor &GetMeteor(int Index) const { return Meteors[Index]; }
    const KaCGameLaser &GetLaser(int Index) const { return Lasers[Index]; }
    const KaCGameExplosion &GetExplosion(int Index) const { return Explosions[Index]; }
    // For tests that set a record up before a step.
    KaCGameShip &GetShip() { return Ship; }
    KaCGameEarth &GetEarth() { return Earth; }
    KaCGameMeteor &GetMeteor(int Index) { return Meteors[Index]; }
    KaCGameLaser &GetLaser(int Index) { return Lasers[Index]; }
    KaCGameExplosion &GetExplosion(int Index) { return Explosions[Index]; }
    Kalvadan::KaId GetInterfaceId() const { return InterfaceId; }
    Kalvadan::KaId GetRightSightId() const { return RightSightId; }
    Kalvadan::KaId GetLeftSightId() const { return LeftSightId; }
    Kalvadan::KaId GetLoadingScreenId() const { return LoadingScreenId; }

private:
    void InitGameManagers();
    void ForwardToGameManagers(KaCMessage *MessagePtr);
    void StartOnKey(const KaCMessage &Message);
    void AnswerKey(int Id);
    // The loading step of the current state; false once loading is over.
    bool LoadStep();
    // The rules, once a frame from the wait for the start key on; a failure ends the
    // frame's step with a red line on screen.
    void PlayStep();
    void ShowView();
    void EndExplosions();
    void Steer();
    void WriteDisplay();
    // A laser from the ship's muzzle on Side (1 right, -1 left) along its heading.
    void Shoot(KaCGameLaser &Laser, const KaCEntity &ShipEntity, float Side);
    // The record's hit: an explosion at the place, the hit sound and a line on screen.
    void Hit(const char *Text, float Height, const KaCVec3D &Place);
    unsigned int Now() const { return Clock(); }
    Kalvadan::KaId LoadFile(const std::string &FileName) const { return Loader(FileName); }
    // The loading screen the game loaded, while its manager holds it; else null.
    KaCLoadingScreen *GetLoadingScreen() const;
    // Advances the loading screen by one frame.
    void NextLoadingFrame();
    // Shows or hides the sight of that id, when it loaded.
    static void ShowSight(Kalvadan::KaId SightId, bool Visible);
    // Switches the camera manager to the camera of that id; nothing for -1.
    static void SetCamera(Kalvadan::KaId CameraId);

    KaCGameMeteor Meteors[GAME_METEOR_COUNT];
    KaCGameLaser Lasers[GAME_LASER_COUNT];
    KaCGameExplosion Explosions[GAME_EXPLOSION_COUNT];
    KaCGameShip Ship;
    KaCGameEarth Earth;
    bool Steering[STEERING_COUNT] = {};
    bool Firing = false;
    // Opened by Init; the game writes nothing to it.
    KaCFluxLogFile GameLog;
    unsigned int LastShotTime = 0;
    int Score = 0;
    Kalvadan::KaId InterfaceId = -1;
    Kalvadan::KaId RightSightId = -1;
    Kalvadan::KaId LeftSightId = -1;
    Kalvadan::KaId LoadingScreenId = -1;
    int State = 0;
    KaClock Clock;
    KaLoader Loader;
};

#endif
