// The space shooter's rules on a fixed clock: the constants, laser speed and the cost of a
// shot, recharging, lifetimes, hits driven by placing records by hand, the head-up
// display's lines, the rules' own quirks, and records whose entities did not load.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "gameengine/kacgameenginefixture.h"
#include "manager/kacentityscene.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "manager/managerobject/kacmanagergizmo.h"
#include "object/object3d/kaccamera.h"
#include "object/object3d/kacentity.h"
#include "support/writtentext.h"

namespace
{
unsigned int Clock = 0;

const WrittenText *Find(const std::string &Text)
{
    for (const WrittenText &Line : WrittenTexts)
        if (Line.Text == Text)
            return &Line;
    return nullptr;
}

std::string Ent(const std::string &Name)
{
    return "<Object name>" + Name + "<#Object name>\n<Object type>301<#Object type>\n<Lighted>0<#Lighted>\n"
           "<DrawAxis>1<#DrawAxis>\n<Apply Gravity>0<#Apply Gravity>\n<Static>0<#Static>\n<Mass>1<#Mass>\n"
           "<Position><X>0<#X><Y>0<#Y><Z>0<#Z><#Position>\n<Max Velocity><X>1<#X><Y>1<#Y><Z>1<#Z><#Max Velocity>\n"
           "<Max Acceleration><X>1<#X><Y>1<#Y><Z>1<#Z><#Max Acceleration>\n<Check Collision>1<#Check Collision>\n"
           "<Check Collision Main Gizmo>0<#Check Collision Main Gizmo>\n"
           "<Check Collision Sub Gizmo>0<#Check Collision Sub Gizmo>\n<Check Collision Mesh>0<#Check Collision Mesh>\n"
           "<Mesh Name>NONE<#Mesh Name>\n<HigestDistance>1<#HigestDistance>\n<Show Gizmo>0<#Show Gizmo>\n"
           "<Gizmo Type>SPHERE<#Gizmo Type>\n<Radius>3<#Radius>\n<Theta>6<#Theta>\n<Phi>6<#Phi>\n";
}

const char *const EntityFiles[] = {"ETORPILLE.ent", "EExplosion.ent", "EMeteor.ent", "Eearth.ent", "EShip.Ent"};

// The load manager's loads, except the one of FailingName that comes after
// LoadsBeforeFailure others of that name: it throws.
std::string FailingName;
int LoadsBeforeFailure = 0;

Kalvadan::KaId FailingLoad(const std::string &FileName)
{
    if (FileName == FailingName && LoadsBeforeFailure-- == 0)
        throw KaCException("load failed");
    return GET_MANAGER_LOAD->LoadFile(FileName);
}

class GamePlayTest : public GameEngineFixture
{
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        Place<KaCManagerGizmo>(MANAGER_GIZMO);
        Entities = Place<KaCManagerEntity>(MANAGER_ENTITY);
        SharedData->WriteOnScreen = RecordText;
        WrittenTexts.clear();
        Clock = 1000;
    }
    void TearDown() override
    {
        SharedData->WriteOnScreen = nullptr;
        GameEngineFixture::TearDown();
    }

    // Every entity file but the missing ones, then the game loaded up to the wait for the
    // start key, on the test's clock.
    void Load(const std::vector<std::string> &Missing = {}, KaCGameEngine::KaLoader Loader = nullptr)
    {
        for (const char *File : EntityFiles)
            if (std::find(Missing.begin(), Missing.end(), File) == Missing.end())
                Write(std::string("Data/Base/Entity/") + File, Ent(File));
        StartGame();
        Game->SetClock([] { return Clock; });
        if (Loader != nullptr)
            Game->SetLoader(Loader);
        LoadEverything();
        ASSERT_EQ(Game->GetState(), GAME_STATE_WAITING);
        // Axes as an entity's first draw leaves them: heading x, up y, strafe z.
        for (auto &Pair : *Entities->GetObjectMap())
        {
            Pair.second->Forward = Pair.second->Target = KaCVec3D(1, 0, 0);
            Pair.second->Up = KaCVec3D(0, 1, 0);
            Pair.second->Strafe = KaCVec3D(0, 0, 1);
        }
    }
    void Play()
    {
        Load();
        Send(KEYBOARD_DOWN_a);
        ASSERT_EQ(Game->GetState(), GAME_STATE_PLAYING);
    }

    // One frame of the game at the given time, with the display noted afresh.
    void Step(unsigned int Time)
    {
        Clock = Time;
        WrittenTexts.clear();
        Game->Run();
    }

    KaCEntity *EntityOf(const KaCGameElement &Record) const { return Entities->GetObject(Record.EntityId); }
    KaCEntity *ShipEntity() const { return EntityOf(Game->GetShip()); }

    std::vector<int> ActiveLasers() const
    {
        std::vector<int> Active;
        for (int i = 0; i < GAME_LASER_COUNT; ++i)
            if (Game->GetLaser(i).Active)
                Active.push_back(i);
        return Active;
    }
    // Puts every meteor far from the lasers' and the ship's ways.
    void ParkMeteors()
    {
        for (int i = 0; i < GAME_METEOR_COUNT; ++i)
            EntityOf(Game->GetMeteor(i))->SetPosition(KaCVec3D(5000.0f, 3000.0f * i, 0.0f));
    }
    void SetCameraPosition(const KaCVec3D &Position)
    {
        GET_MANAGER_CAMERA->GetCurrentObject()->SetPosition(Position);
    }
    // The first inactive laser placed by hand and made active.
    KaCGameLaser &FlyLaser(int Index, const KaCVec3D &Position)
    {
        KaCGameLaser &Laser = Game->GetLaser(Index);
        EntityOf(Laser)->SetPosition(Position);
        EntityOf(Laser)->SetActif(true);
        Laser.Active = true;
        Laser.ShotTime = Clock;
        return Laser;
    }
    int ActiveExplosions() const
    {
        int Count = 0;
        for (int i = 0; i < GAME_EXPLOSION_COUNT; ++i)
            Count += Game->GetExplosion(i).Active ? 1 : 0;
        return Count;
    }

    KaCManagerEntity *Entities = nullptr;
};
}

TEST_F(GamePlayTest, TheRulesConstantsAndTheBuiltRecords)
{
    EXPECT_EQ(GAME_STEERING_STEP, 2.0f);
    EXPECT_EQ(GAME_EXPLOSION_LIFETIME, 80u);
    EXPECT_EQ(GAME_LASER_LIFETIME, 1000u);
    EXPECT_EQ(GAME_SHOT_INTERVAL, 10u);
    EXPECT_EQ(GAME_LASERS_PER_SHOT, 2);
    EXPECT_EQ(GAME_LASER_SPEED, 150.0f);
    EXPECT_EQ(GAME_POWER_MAXIMUM, 100);
    EXPECT_STREQ(GAME_SHOT_SOUND, "SFS_27.WAV");
    EXPECT_STREQ(GAME_HIT_SOUND, "Explosion.wav");

    Load();
    const KaCGameShip &Ship = Game->GetShip();
    EXPECT_EQ(Ship.Life, 10);
    EXPECT_EQ(Ship.PowerLevel, 1);
    EXPECT_EQ(Ship.PowerState, 100);
    EXPECT_EQ(Ship.RechargeDelay, 40u);
    EXPECT_EQ(Ship.Sphere.GetRadius(), 10.0f);
    EXPECT_EQ(Game->GetEarth().Life, 100);
    EXPECT_EQ(Game->GetEarth().Sphere.GetRadius(), 95.0f);
    ExpectVec(ShipEntity()->GetPositionValue(), KaCVec3D(200, 100, 390), "ship");
    for (int i = 0; i < GAME_METEOR_COUNT; ++i)
    {
        const KaCGameMeteor &Meteor = Game->GetMeteor(i);
        EXPECT_TRUE(Meteor.Active);
        EXPECT_EQ(Meteor.Sphere.GetRadius(), 14.0f);
        EXPECT_EQ(Meteor.MinimumSpawnDistance, 500.0f);
        EXPECT_EQ(Meteor.MinimumSpeed, 10.0f);
        EXPECT_EQ(Meteor.MaximumSpeed, 100.0f);
        ExpectVec(Meteor.SpawnLowerCorner, KaCVec3D(300, -1000, -1000), "spawn box");
        ExpectVec(Meteor.SpawnUpperCorner, KaCVec3D(1000, 1000, 1000), "spawn box");
        // The sphere follows its entity's position.
        EXPECT_EQ(Meteor.Sphere.GetPosition(), EntityOf(Meteor)->GetPosition());
        ExpectVec(Meteor.Sphere.GetPositionValue(), KaCVec3D(300, 20.0f * i, 0), "meteor");
    }
    for (int i = 0; i < GAME_LASER_COUNT; ++i)
    {
        const KaCEntity *Laser = EntityOf(Game->GetLaser(i));
        ASSERT_NE(Laser, nullptr);
        EXPECT_FALSE(Laser->GetActif());
        EXPECT_FALSE(Laser->GetDrawAxis());
        EXPECT_FALSE(Laser->GetCheckCollision());
        EXPECT_TRUE(Laser->GetApplyGravity());
        EXPECT_TRUE(Laser->GetGizmoIds().empty());
        EXPECT_EQ(Game->GetLaser(i).Sphere.GetRadius(), 4.0f);
    }
    for (int i = 0; i < GAME_EXPLOSION_COUNT; ++i)
    {
        const KaCEntity *Explosion = EntityOf(Game->GetExplosion(i));
        EXPECT_FALSE(Explosion->GetActif());
        EXPECT_EQ(Explosion->GetLayer(), 10);
        EXPECT_FALSE(Explosion->GetApplyGravity());
    }
    // Both cameras follow the ship.
    EXPECT_EQ(GET_MANAGER_CAMERA->GetObject("GAME_CAM")->AttachedObject, ShipEntity());
    EXPECT_EQ(GET_MANAGER_CAMERA->GetObject("THIRD_CAM")->AttachedObject, ShipEntity());
}

// A builder that fails names itself once and stops: the records before the failing one
// keep their entities, it and those after it have none, and those after it keep their
// constructor's sphere; the loading sequence goes on.
TEST_F(GamePlayTest, ABuilderThatFailsSaysSoAndKeepsTheRecordsBuiltBeforeIt)
{
    typedef std::function<const KaCGameElement &(int)> RecordAt;
    const struct Case
    {
        const char *File;
        const char *Line;
        int Count;
        float BuiltRadius;
        RecordAt Record;
    } Cases[] = {
        {"ETORPILLE.ent", "Error BuildLaser", GAME_LASER_COUNT, 4.0f,
         [this](int i) -> const KaCGameElement & { return Game->GetLaser(i); }},
        {"EExplosion.ent", "Error BuildExplosion", GAME_EXPLOSION_COUNT, 1.0f,
         [this](int i) -> const KaCGameElement & { return Game->GetExplosion(i); }},
        {"EMeteor.ent", "Error BuildMeteor", GAME_METEOR_COUNT, 14.0f,
         [this](int i) -> const KaCGameElement & { return Game->GetMeteor(i); }},
    };
    const float ConstructorRadius[] = {10.0f, 10.0f, 14.0f};
    for (size_t Row = 0; Row < 3; ++Row)
    {
        const Case &c = Cases[Row];
        SCOPED_TRACE(c.File);
        FailingName = c.File;
        LoadsBeforeFailure = 3;
        const size_t Mark = Log().size();
        Load({}, FailingLoad);
        const std::vector<std::string> Lines = LogLinesAfter(Mark);
        for (const char *Failure : {"Error BuildLaser", "Error BuildExplosion", "Error BuildMeteor"})
            EXPECT_EQ(std::count(Lines.begin(), Lines.end(), Failure), Failure == std::string(c.Line) ? 1 : 0)
                << Failure;
        for (int i = 0; i < c.Count; ++i)
        {
            SCOPED_TRACE("record " + std::to_string(i));
            EXPECT_EQ(EntityOf(c.Record(i)) != nullptr, i < 3);
            if (i > 3)
                EXPECT_EQ(c.Record(i).Sphere.GetRadius(), ConstructorRadius[Row]);
            else
                EXPECT_EQ(c.Record(i).Sphere.GetRadius(), c.BuiltRadius);
        }
        EXPECT_NE(ShipEntity(), nullptr) << "the later steps still load";
    }
}

// The first key press turns the ship once by 100 degrees about y, at its next draw, and
// gives it 8 lives; later presses do neither.
TEST_F(GamePlayTest, TheStartKeyTurnsTheShipAndSetsItsLife)
{
    Load();
    ShipEntity()->Rotation = KaCVec3D(1, 7, 3);
    Send(KEYBOARD_DOWN_a);
    ExpectVec(ShipEntity()->Rotation, KaCVec3D(1, 100, 3), "the start key");
    EXPECT_EQ(Game->GetShip().Life, 8);
    ShipEntity()->Rotation = KaCVec3D(0, 0, 0);
    Game->GetShip().Life = 5;
    Send(KEYBOARD_DOWN_b);
    ExpectVec(ShipEntity()->Rotation, KaCVec3D(0, 0, 0), "a later key");
    EXPECT_EQ(Game->GetShip().Life, 5);
}

// A step that fails writes "ERROR RUN GAME " in red and skips the rest of itself (no turn,
// no display); the next frame plays again.
TEST_F(GamePlayTest, AFailingPlayStepSaysSoAndTheNextFramePlays)
{
    Play();
    ParkMeteors();
    ShipEntity()->Rotation = KaCVec3D(0, 0, 0);
    Send(KEYBOARD_DOWN_s);
    Game->SetClock([]() -> unsigned int { throw KaCException("no clock"); });
    Step(3000);
    ASSERT_EQ(WrittenTexts.size(), 1u);
    const WrittenText &Error = WrittenTexts[0];
    EXPECT_EQ(Error.Text, "ERROR RUN GAME ");
    EXPECT_EQ(Error.X, 20.0f);
    EXPECT_EQ(Error.Y, 768.0f - 150.0f);
    EXPECT_EQ(Error.Red, 1.0f);
    EXPECT_EQ(Error.Green, 0.0f);
    EXPECT_EQ(Error.Blue, 0.0f);
    ExpectVec(ShipEntity()->Rotation, KaCVec3D(0, 0, 0), "no turn after the failure");

    Game->SetClock([] { return Clock; });
    Step(3001);
    EXPECT_EQ(Find("ERROR RUN GAME "), nullptr);
    EXPECT_NE(Find("Life:8 "), nullptr);
    ExpectVec(ShipEntity()->Rotation, KaCVec3D(0, 2, 0), "s held");
}

struct SpeedCase
{
    int SpeedState;
    float ShipStep;
    float LaserSpeed;
};

void PrintTo(const SpeedCase &c, std::ostream *Out)
{
    *Out << "speed state " << c.SpeedState;
}

class GameSpeedTest : public GamePlayTest, public ::testing::WithParamInterface<SpeedCase>
{
};

// The ship moves speed-state units a frame along its heading; the two lasers of a shot
// leave the muzzles beside it and fly along the heading at 150, or 150 + state squared.
TEST_P(GameSpeedTest, LaserSpeedAndShipMotion)
{
    const SpeedCase &c = GetParam();
    Play();
    ParkMeteors();
    Game->GetShip().SpeedState = c.SpeedState;
    const KaCVec3D Before = ShipEntity()->GetPositionValue();
    Send(KEYBOARD_DOWN_SPACE);
    Step(2000);
    const KaCVec3D After = ShipEntity()->GetPositionValue();
    ExpectVec(After, Before + KaCVec3D(c.ShipStep, 0, 0), "ship");
    const std::vector<int> Fired = ActiveLasers();
    ASSERT_EQ(Fired.size(), 2u);
    const float Sides[] = {1.0f, -1.0f};
    for (int Shot = 0; Shot < 2; ++Shot)
    {
        const KaCEntity *Laser = EntityOf(Game->GetLaser(Fired[Shot]));
        // Stored against the flight: physics moves an entity against its velocity.
        ExpectVec(Laser->GetVelocity(), KaCVec3D(-c.LaserSpeed, 0, 0), "velocity");
        ExpectVec(Laser->GetPositionValue(), After + KaCVec3D(6, -3, 14 * Sides[Shot]), "muzzle");
        EXPECT_TRUE(Laser->GetActif());
        EXPECT_EQ(Laser->GetLayer(), 10);
        EXPECT_EQ(Game->GetLaser(Fired[Shot]).Sphere.GetPosition(), Laser->GetPosition());
    }
}

INSTANTIATE_TEST_SUITE_P(SpeedStates, GameSpeedTest,
                         ::testing::Values(SpeedCase{-3, 0, 150}, SpeedCase{0, 0, 150}, SpeedCase{1, 1, 151},
                                           SpeedCase{3, 3, 159}, SpeedCase{10, 10, 250}));

struct CostCase
{
    int Power;
    int Busy;
    int PowerAfter;
    size_t Fired;
    bool Counted;
};

void PrintTo(const CostCase &c, std::ostream *Out)
{
    *Out << "power " << c.Power << ", " << c.Busy << " lasers busy";
}

class GameShotCostTest : public GamePlayTest, public ::testing::WithParamInterface<CostCase>
{
};

// Two lasers and two power units a shot; the power is checked once a shot, so one unit
// still pays for both; with one laser free the shot costs one; with none it costs nothing
// but still counts as a shot.
TEST_P(GameShotCostTest, WhatAShotCosts)
{
    const CostCase &c = GetParam();
    Play();
    ParkMeteors();
    Game->GetShip().PowerState = c.Power;
    for (int i = 0; i < c.Busy; ++i)
        FlyLaser(i, KaCVec3D(-3000.0f, 0, 0));
    Send(KEYBOARD_DOWN_SPACE);
    Step(2000);
    EXPECT_EQ(Game->GetShip().PowerState, c.PowerAfter);
    EXPECT_EQ(ActiveLasers().size(), c.Busy + c.Fired);
    // A counted shot starts the interval: nothing more until more than 10 ticks have
    // passed; a shot without power was none, so the next frame shoots.
    Game->GetShip().PowerState = 100;
    Step(2010);
    EXPECT_EQ(Game->GetShip().PowerState, c.Counted ? 100 : 98);
}

INSTANTIATE_TEST_SUITE_P(Shots, GameShotCostTest,
                         ::testing::Values(CostCase{100, 0, 98, 2, true}, CostCase{2, 0, 0, 2, true},
                                           CostCase{1, 0, -1, 2, true}, CostCase{0, 0, 0, 0, false},
                                           CostCase{-1, 0, -1, 0, false}, CostCase{5, 99, 4, 1, true},
                                           CostCase{50, 100, 50, 0, true}));

TEST_F(GamePlayTest, ShotsComeEveryElevenTicksAcrossTheClocksWrap)
{
    Play();
    ParkMeteors();
    Send(KEYBOARD_DOWN_SPACE);
    const unsigned int Start = UINT_MAX - 15;
    Step(Start);
    EXPECT_EQ(Game->GetShip().PowerState, 98);
    Step(Start + 10);
    EXPECT_EQ(Game->GetShip().PowerState, 98) << "10 ticks are not enough";
    Step(Start + 11);
    EXPECT_EQ(Game->GetShip().PowerState, 96) << "the clock wrapped to " << Start + 11;
}

// One unit every more-than-40 ticks while the key is up, never above 100, none while it
// is held.
TEST_F(GamePlayTest, PowerRechargesWhileTheKeyIsUp)
{
    Play();
    ParkMeteors();
    Game->GetShip().PowerState = 98;
    Game->GetShip().LastRechargeTime = 3000;
    Step(3040);
    EXPECT_EQ(Game->GetShip().PowerState, 98);
    Step(3041);
    EXPECT_EQ(Game->GetShip().PowerState, 99);
    EXPECT_EQ(Game->GetShip().LastRechargeTime, 3041u);
    Step(3082);
    EXPECT_EQ(Game->GetShip().PowerState, 100);
    Step(3200);
    EXPECT_EQ(Game->GetShip().PowerState, 100);
    Game->GetShip().PowerState = 0;
    Send(KEYBOARD_DOWN_SPACE);
    Step(3300);
    EXPECT_EQ(Game->GetShip().PowerState, 0) << "no recharge and no shot while the key is held";
}

TEST_F(GamePlayTest, LasersAndExplosionsLiveTheirTicksAndNoMore)
{
    Play();
    ParkMeteors();
    Clock = 4000;
    FlyLaser(7, KaCVec3D(-3000.0f, 0, 0));
    Game->StartExplosion(KaCVec3D(1, 2, 3));
    ASSERT_EQ(ActiveExplosions(), 1);
    EXPECT_TRUE(EntityOf(Game->GetExplosion(0))->GetActif());
    ExpectVec(EntityOf(Game->GetExplosion(0))->GetPositionValue(), KaCVec3D(1, 2, 3), "explosion");
    Step(4080);
    EXPECT_EQ(ActiveExplosions(), 1);
    Step(4081);
    EXPECT_EQ(ActiveExplosions(), 0);
    EXPECT_FALSE(EntityOf(Game->GetExplosion(0))->GetActif());
    Step(5000);
    EXPECT_TRUE(Game->GetLaser(7).Active);
    ASSERT_NE(Find("Laser actif:1"), nullptr);
    Step(5001);
    EXPECT_FALSE(Game->GetLaser(7).Active);
    EXPECT_FALSE(EntityOf(Game->GetLaser(7))->GetActif());
    Step(5002);
    EXPECT_NE(Find("Laser actif:0"), nullptr);
}

struct HitCase
{
    const char *Line;
    float Rise;
    bool Laser;
    bool Meteor;
    bool OnShip;
    KaCVec3D Place;
    int Score, ShipLife, EarthLife;
};

void PrintTo(const HitCase &c, std::ostream *Out)
{
    *Out << c.Line;
}

class GameHitTest : public GamePlayTest, public ::testing::WithParamInterface<HitCase>
{
};

// Hits driven by placing the records: each counts, shows its line, starts an explosion
// where it happened and sends the meteor to a new start 500 or more from the origin.
TEST_P(GameHitTest, HitsCountExplodeAndSendTheMeteorBack)
{
    const HitCase &c = GetParam();
    Play();
    ParkMeteors();
    SetCameraPosition(KaCVec3D(2000, 0, 0));
    Clock = 6000;
    KaCGameMeteor &Meteor = Game->GetMeteor(3);
    if (c.Meteor)
        EntityOf(Meteor)->SetPosition(c.Place);
    if (c.Laser)
        FlyLaser(5, c.Place + KaCVec3D(0, 0, 3));
    if (c.OnShip)
        SetCameraPosition(c.Place);
    Step(6001);
    EXPECT_EQ(Game->GetScore(), c.Score);
    EXPECT_EQ(Game->GetShip().Life, c.ShipLife);
    EXPECT_EQ(Game->GetEarth().Life, c.EarthLife);
    const WrittenText *Line = Find(c.Line);
    ASSERT_NE(Line, nullptr);
    EXPECT_EQ(Line->X, 20.0f);
    EXPECT_EQ(Line->Y, 768.0f - c.Rise);
    ASSERT_EQ(ActiveExplosions(), 1);
    const KaCVec3D Blast = EntityOf(Game->GetExplosion(0))->GetPositionValue();
    ExpectVec(Blast, c.Laser ? c.Place + KaCVec3D(0, 0, 3) : c.Place, "explosion");
    if (c.Laser)
    {
        EXPECT_FALSE(Game->GetLaser(5).Active);
        EXPECT_FALSE(EntityOf(Game->GetLaser(5))->GetActif());
    }
    const KaCVec3D Start = EntityOf(Meteor)->GetPositionValue();
    if (c.Meteor)
    {
        EXPECT_GE(Start.Length(), 500.0f);
        EXPECT_GE(Start.x, 300.0f);
        // Away from the origin, so that physics brings it towards the earth.
        const KaCVec3D Velocity = EntityOf(Meteor)->GetVelocity();
        EXPECT_GT(Velocity.Dot(Start), 0.0f);
        EXPECT_NEAR(Velocity.Normalized().Dot(Start.Normalized()), 1.0f, 1e-4f);
        EXPECT_GE(Velocity.Length(), 10.0f - 1e-3f);
        EXPECT_LE(Velocity.Length(), 100.0f + 1e-3f);
        EXPECT_EQ(Entities->GetCurrentObject(), EntityOf(Meteor));
        EXPECT_TRUE(Meteor.Active) << "a reset leaves the active flag";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hits, GameHitTest,
    ::testing::Values(HitCase{"Laser Vs Meteor", 180, true, true, false, KaCVec3D(300, 0, 0), 1, 8, 100},
                      HitCase{"Earth Vs Meteor", 180, false, true, false, KaCVec3D(60, 0, 0), 0, 8, 99},
                      HitCase{"Laser Vs terre", 160, true, false, false, KaCVec3D(0, 50, 0), 0, 8, 99},
                      HitCase{"Ship Vs Meteor", 180, false, true, true, KaCVec3D(200, 100, 390), 0, 7, 100}));

TEST_F(GamePlayTest, AHitWithEveryExplosionBusyStillCounts)
{
    Play();
    ParkMeteors();
    Clock = 6000;
    for (int i = 0; i < GAME_EXPLOSION_COUNT; ++i)
        Game->StartExplosion(KaCVec3D(0, 0, 0));
    ASSERT_EQ(ActiveExplosions(), GAME_EXPLOSION_COUNT);
    const KaCVec3D Before = EntityOf(Game->GetMeteor(0))->GetPositionValue();
    FlyLaser(0, Before);
    Step(6001);
    EXPECT_EQ(Game->GetScore(), 1);
    EXPECT_NE(Find("Laser Vs Meteor"), nullptr);
    EXPECT_GE(EntityOf(Game->GetMeteor(0))->GetPositionValue().Length(), 500.0f);
    for (int i = 0; i < GAME_EXPLOSION_COUNT; ++i)
        ExpectVec(EntityOf(Game->GetExplosion(i))->GetPositionValue(), KaCVec3D(0, 0, 0), "busy explosion");
}

// Five lines at fixed heights from the bottom of a 600-high screen, in the display's colours.
TEST_F(GamePlayTest, TheHeadUpDisplayAtAGivenHeight)
{
    ScreenHeight = 600;
    Play();
    ParkMeteors();
    SetCameraPosition(KaCVec3D(2000, 0, 0));
    Game->GetShip().SpeedState = 2;
    Step(7000);
    struct Line
    {
        const char *Text;
        float Y;
        float R, G, B;
    };
    const Line Lines[] = {{"Life:8 ", 390, 1, 1, 1},
                          {"Power Level:1 State:100 ", 370, 1, 1, 1},
                          {"Speed Level:0 State:2 ", 360, 1, 1, 1},
                          {"Earth Life:100 ", 345, 1, 0, 1},
                          {"Score:0 ", 335, 0, 1, 1},
                          {"Laser actif:0", 420, 1, 1, 1}};
    for (const Line &l : Lines)
    {
        SCOPED_TRACE(l.Text);
        const WrittenText *w = Find(l.Text);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->X, 20.0f);
        EXPECT_EQ(w->Y, l.Y);
        EXPECT_EQ(w->Red, l.R);
        EXPECT_EQ(w->Green, l.G);
        EXPECT_EQ(w->Blue, l.B);
        EXPECT_EQ(w->Set, 0);
        EXPECT_EQ(w->Size, 1.0f);
        EXPECT_EQ(w->Font, "font");
    }
    EXPECT_EQ(WrittenTexts.size(), 6u);
}

// The rules as they stand: power below 0, speed without bound, no life near the earth in
// every frame, and the play step running under the loading screen while the game waits.
TEST_F(GamePlayTest, TheRulesOwnQuirks)
{
    Load();
    SetCameraPosition(KaCVec3D(2000, 0, 0));
    Step(8000);
    EXPECT_NE(Find("Life:10 "), nullptr) << "the display runs while the game waits for a key";
    for (int i = 0; i < 120; ++i)
        Send(KEYBOARD_DOWN_y);
    EXPECT_EQ(Game->GetShip().SpeedState, 120);
    for (int i = 0; i < 125; ++i)
        Send(KEYBOARD_DOWN_h);
    EXPECT_EQ(Game->GetShip().SpeedState, -5);

    Send(KEYBOARD_DOWN_a);
    ParkMeteors();
    SetCameraPosition(KaCVec3D(0, 104, 0));
    for (int Frame = 0; Frame < 3; ++Frame)
    {
        Game->GetShip().Life = 5;
        Step(8100 + Frame);
        EXPECT_EQ(Game->GetShip().Life, 0) << "frame " << Frame;
    }
    SetCameraPosition(KaCVec3D(0, 106, 0));
    Game->GetShip().Life = 5;
    Step(8200);
    EXPECT_EQ(Game->GetShip().Life, 5) << "beyond 95 + 10";
}

TEST_F(GamePlayTest, SteeringTurnsTwoDegreesAFrameAndTheCockpitHidesTheShip)
{
    Play();
    ParkMeteors();
    ShipEntity()->Rotation = KaCVec3D(0, 0, 0);
    Send(KEYBOARD_DOWN_s);
    for (int Frame = 0; Frame < 10; ++Frame)
        Step(9000 + Frame);
    ExpectVec(ShipEntity()->Rotation, KaCVec3D(0, 20, 0), "s held");
    EXPECT_EQ(Entities->GetCurrentObject(), ShipEntity());
    ShipEntity()->Rotation = KaCVec3D(0, 0, 0);
    Send(KEYBOARD_DOWN_f);
    Send(KEYBOARD_DOWN_c);
    Send(KEYBOARD_DOWN_e);
    Step(9100);
    ExpectVec(ShipEntity()->Rotation, KaCVec3D(2, 0, -2), "s and f cancel");

    EXPECT_FALSE(ShipEntity()->GetDrawMesh()) << "GAME_CAM is current since the start key";
    Send(KEYBOARD_UP_k);
    Step(9200);
    EXPECT_TRUE(ShipEntity()->GetDrawMesh());
    Send(KEYBOARD_UP_i);
    Step(9300);
    EXPECT_FALSE(ShipEntity()->GetDrawMesh());
}

// Records without entities are skipped: no shot, move, explosion or hit needs them.
TEST_F(GamePlayTest, RecordsWhoseEntitiesDidNotLoadAreLeftAlone)
{
    Load({"ETORPILLE.ent", "EExplosion.ent", "EShip.Ent"});
    Send(KEYBOARD_DOWN_a);
    Send(KEYBOARD_DOWN_SPACE);
    Send(KEYBOARD_DOWN_s);
    Game->GetShip().SpeedState = 4;
    // Within reach of the last meteor only.
    SetCameraPosition(EntityOf(Game->GetMeteor(7))->GetPositionValue() + KaCVec3D(0, 10, 0));
    Step(10000);
    EXPECT_EQ(Find("ERROR RUN GAME "), nullptr);
    EXPECT_EQ(Game->GetShip().PowerState, 100) << "no ship, no shot";
    EXPECT_TRUE(ActiveLasers().empty());
    EXPECT_EQ(Game->GetShip().Life, 7) << "the hit still counts";
    EXPECT_EQ(ActiveExplosions(), 0);
    EXPECT_NE(Find("Life:7 "), nullptr);
}
