/*
 * Drives the game engine through its fixture. Tests start the game, send message ids, run frames
 * and compare log lines written after a mark taken just before each step. The loading sequence is
 * traced by the load manager's "Loading file" lines: one group of files per frame for five frames,
 * after which the game waits for a key. Without content files, ids stay -1 while the ship and
 * target records keep the values the game sets itself. GameOverlayTest copies the shipped loading
 * screen, cockpit and sights and places their managers, to check what is visible in each state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/kacmessagevocabulary.h"
#include "gameengine/kacgameenginefixture.h"
#include "manager/managerobject/kacmanagerinterface.h"
#include "manager/managerobject/kacmanagerloadingscreen.h"
#include "manager/managerobject/kacmanagersprite.h"
#include "object/object3d/kaccamera.h"

namespace
{
// LoadedSince strips this prefix and keeps the rest of the line. For example, "KaCManagerLoad
// Loading file :def.lscr" yields "def.lscr".
const std::string LoadLine = "KaCManagerLoad Loading file :";

std::vector<std::string> Repeated(const std::string &Name, int Count)
{
    return std::vector<std::string>(static_cast<size_t>(Count), Name);
}

// First is taken by value, so the caller's list is untouched. The result is First followed by
// Then.
std::vector<std::string> Join(std::vector<std::string> First, const std::vector<std::string> &Then)
{
    First.insert(First.end(), Then.begin(), Then.end());
    return First;
}

class GameEngineTest : public GameEngineFixture
{
protected:
    // The names the load manager was asked for since Mark, in order.
    std::vector<std::string> LoadedSince(size_t Mark) const
    {
        std::vector<std::string> Names;
        // rfind with position 0 only tries a match at offset 0, which makes it a prefix test.
        for (const std::string &Line : LogLinesAfter(Mark))
            if (Line.rfind(LoadLine, 0) == 0)
                Names.push_back(Line.substr(LoadLine.size()));
        return Names;
    }
};

TEST_F(GameEngineTest, StartUpLoadsTheLoadingScreenAndOpensAnEmptyGameLog)
{
    // The mark is taken before StartGame so that the start-up loads are counted.
    const size_t Mark = Log().size();
    StartGame();
    EXPECT_EQ(LoadedSince(Mark), std::vector<std::string>{"def.lscr"});
    EXPECT_EQ(Game->GetState(), 0);
    ASSERT_TRUE(std::filesystem::exists("Game.log"));
    Send(KEYBOARD_DOWN_y);
    Send(KERNEL_QUIT);
    // Game.log exists from start-up and stays empty through a speed key and quit.
    EXPECT_EQ(std::filesystem::file_size("Game.log"), 0u);
}

// One group a frame, in order; the state counts the frames; after the fifth the
// sequence waits and loads nothing more.
TEST_F(GameEngineTest, TheLoadingSequenceLoadsOneGroupAFrame)
{
    StartGame();
    // Seven frames in all. Frame 1 loads the cockpit and 100 torpedoes, frame 2 loads 10
    // explosions and both sights, and the counts match the record indexes used below. Frames 6 and
    // 7 load nothing, and the state stays at 5.
    const struct Step
    {
        std::vector<std::string> Loaded;
        int State;
    } Steps[] = {
        {Join({"Iship.int"}, Repeated("ETORPILLE.ent", 100)), 1},
        {Join(Repeated("EExplosion.ent", 10), {"viseurspaceL.spr", "viseurspaceR.spr"}), 2},
        {Repeated("EMeteor.ent", 8), 3},
        {{"Eearth.ent", "EShip.Ent"}, 4},
        {{"spaceGame.skyb"}, 5},
        {{}, 5},
        {{}, 5},
    };
    for (size_t Frame = 0; Frame < sizeof(Steps) / sizeof(Steps[0]); ++Frame)
    {
        SCOPED_TRACE("frame " + std::to_string(Frame + 1));
        const size_t Mark = Log().size();
        EXPECT_EQ(Game->Run(), 0);
        EXPECT_EQ(LoadedSince(Mark), Steps[Frame].Loaded);
        EXPECT_EQ(Game->GetState(), Steps[Frame].State);
    }
}

// None of the content exists here: every id stays -1 and the records keep what the
// builders set without an entity.
TEST_F(GameEngineTest, FilesThatDoNotLoadLeaveTheirIdsEmpty)
{
    StartGame();
    LoadEverything();
    EXPECT_EQ(Game->GetLoadingScreenId(), -1);
    EXPECT_EQ(Game->GetInterfaceId(), -1);
    EXPECT_EQ(Game->GetLeftSightId(), -1);
    EXPECT_EQ(Game->GetRightSightId(), -1);
    // Index 99 is the last of 100 lasers, 9 the last of 10 explosions and 7 the last of 8 meteors.
    // Their radii of 4, 1 and 14 match the entity files' radii, here set with no file loaded.
    EXPECT_EQ(Game->GetLaser(99).EntityId, -1);
    EXPECT_FLOAT_EQ(Game->GetLaser(99).Sphere.GetRadius(), 4.0f);
    EXPECT_FLOAT_EQ(Game->GetExplosion(9).Sphere.GetRadius(), 1.0f);
    EXPECT_TRUE(Game->GetMeteor(7).Active);
    EXPECT_FLOAT_EQ(Game->GetMeteor(7).Sphere.GetRadius(), 14.0f);
    EXPECT_FLOAT_EQ(Game->GetEarth().Sphere.GetRadius(), 95.0f);
    EXPECT_EQ(Game->GetEarth().Life, 100);
    const KaCGameShip &Ship = Game->GetShip();
    EXPECT_EQ(Ship.Life, 10);
    EXPECT_EQ(Ship.PowerLevel, 1);
    EXPECT_EQ(Ship.PowerState, 100);
    EXPECT_EQ(Ship.RechargeDelay, 40u);
    // Camera ids are looked up by name in the camera manager. GAME_CAM must exist, so that id is
    // not -1.
    EXPECT_EQ(Ship.GameCamId, GET_MANAGER_CAMERA->GetObjectId("GAME_CAM"));
    EXPECT_EQ(Ship.ThirdCamId, GET_MANAGER_CAMERA->GetObjectId("THIRD_CAM"));
    EXPECT_NE(Ship.GameCamId, -1);
}

TEST_F(GameEngineTest, TheFirstKeyPressWhileWaitingStartsTheGameAndStillSteers)
{
    StartGame();
    Send(KEYBOARD_DOWN_s);
    EXPECT_EQ(Game->GetState(), 0) << "a key while loading starts nothing";
    Send(KEYBOARD_UP_s);
    LoadEverything();
    const Kalvadan::KaId Before = CurrentCameraId();
    Send(KEYBOARD_UP_f);
    // Only a press starts the game. A release while waiting changes neither the state nor the
    // camera.
    EXPECT_EQ(Game->GetState(), GAME_STATE_WAITING) << "a release does not start the game";
    EXPECT_EQ(CurrentCameraId(), Before);
    Send(KEYBOARD_DOWN_s);
    EXPECT_EQ(Game->GetState(), GAME_STATE_PLAYING);
    // Life drops from 10 to 8 at the start, and the camera switches to the ship's game camera.
    EXPECT_EQ(Game->GetShip().Life, 8);
    EXPECT_EQ(CurrentCameraId(), Game->GetShip().GameCamId);
    EXPECT_TRUE(Game->GetSteering(STEERING_YAW_UP)) << "the starting press is a game key too";
    Send(KEYBOARD_DOWN_f);
    EXPECT_EQ(Game->GetShip().Life, 8) << "only the first press starts";
}

TEST_F(GameEngineTest, KeysSetAndClearTheirFlagsInEveryState)
{
    StartGame();
    const struct Row
    {
        int Down;
        int Up;
        KaSteering Flag;
    } Rows[] = {
        {KEYBOARD_DOWN_s, KEYBOARD_UP_s, STEERING_YAW_UP},    {KEYBOARD_DOWN_f, KEYBOARD_UP_f, STEERING_YAW_DOWN},
        {KEYBOARD_DOWN_c, KEYBOARD_UP_c, STEERING_PITCH_UP},  {KEYBOARD_DOWN_x, KEYBOARD_UP_x, STEERING_PITCH_DOWN},
        {KEYBOARD_DOWN_d, KEYBOARD_UP_d, STEERING_ROLL_UP},   {KEYBOARD_DOWN_e, KEYBOARD_UP_e, STEERING_ROLL_DOWN},
    };
    // Each release comes before the next press, so exactly one of the STEERING_COUNT flags is set
    // after each press.
    for (const Row &Key : Rows)
    {
        SCOPED_TRACE(Key.Flag);
        Send(Key.Down);
        for (int Flag = 0; Flag < STEERING_COUNT; ++Flag)
            EXPECT_EQ(Game->GetSteering(static_cast<KaSteering>(Flag)), Flag == Key.Flag);
        Send(Key.Up);
        EXPECT_FALSE(Game->GetSteering(Key.Flag));
    }
    const struct FireRow
    {
        int Id;
        bool Fire;
    } Fire[] = {{KEYBOARD_DOWN_SPACE, true}, {KEYBOARD_UP_SPACE, false}, {JOYSTICK_BUTTON_0_DOWN, true},
                {JOYSTICK_BUTTON_0_UP, false}};
    // The space bar and joystick button 0 drive the same fire flag in both directions.
    for (const FireRow &Key : Fire)
    {
        Send(Key.Id);
        EXPECT_EQ(Game->GetFire(), Key.Fire) << Key.Id;
    }
}

TEST_F(GameEngineTest, SpeedKeysCountAndSayWhatTheyDo)
{
    StartGame();
    const size_t Mark = Log().size();
    Send(KEYBOARD_DOWN_y);
    Send(KEYBOARD_DOWN_y);
    Send(KEYBOARD_DOWN_h);
    Send(KEYBOARD_UP_y);
    // Two increases and one decrease net to 1. A release of y neither counts nor logs anything.
    EXPECT_EQ(Game->GetShip().SpeedState, 1);
    EXPECT_EQ(LogLinesAfter(Mark), (std::vector<std::string>{"increase speed", "increase speed", "decrease speed"}));
}

TEST_F(GameEngineTest, CameraKeysSwitchOnlyOnceTheShipKnowsItsCameras)
{
    StartGame();
    const Kalvadan::KaId First = CurrentCameraId();
    // Camera keys act on release. Before loading, the ship has no camera ids, so the current
    // camera stays put.
    Send(KEYBOARD_UP_i);
    Send(KEYBOARD_UP_k);
    EXPECT_EQ(CurrentCameraId(), First) << "no camera is known before the ship is built";
    LoadEverything();
    Send(KEYBOARD_UP_k);
    EXPECT_EQ(CurrentCameraId(), Game->GetShip().ThirdCamId);
    Send(KEYBOARD_UP_i);
    EXPECT_EQ(CurrentCameraId(), Game->GetShip().GameCamId);
}

TEST_F(GameEngineTest, F12IsBoundToADialogueLoadWithoutParameter)
{
    StartGame();
    KaCMessage Released(KEYBOARD_UP_F12);
    // The release goes straight to the control manager. It must push exactly one dialogue load
    // message, with no parameter.
    ManagerTable[MANAGER_CONTROL]->InputMessage(&Released);
    const std::vector<KaCMessage> Pushed = Messages();
    ASSERT_EQ(Pushed.size(), 1u);
    EXPECT_EQ(Pushed[0].GetId(), GAME_MANAGER_DIALOGUE_LOAD);
    EXPECT_EQ(Pushed[0].GetNumberParameter(), 0);
}

// The load the briefing's zone pushes, for a file the pack does not hold: each load
// writes the count line and one line that names the file, and the game goes on.
TEST_F(GameEngineTest, AMissingDialogueFileIsNamedAtEachLoad)
{
    StartGame();
    // Two loads in a row each log both lines, so a failed load leaves nothing that changes the
    // next one. The speed key afterwards shows the game still takes input.
    for (int Press = 0; Press < 2; ++Press)
    {
        const size_t Mark = Log().size();
        KaCMessage Load(GAME_MANAGER_DIALOGUE_LOAD);
        Load.AddParameter(std::string("Briefing.dlg"));
        Game->InputMessage(&Load);
        EXPECT_EQ(LogLinesAfter(Mark),
                  (std::vector<std::string>{"KaCGameManagerDialogue Load Dialogue number param:1",
                                            "KaCGameManagerDialogue::ERROR Load Dialogue Briefing.dlg->"
                                            "KaCManagerObjectPath::GetObjectFilePath:: File not found :Briefing.dlg"}));
    }
    Send(KEYBOARD_DOWN_y);
    EXPECT_EQ(Game->GetShip().SpeedState, 1);
}

TEST_F(GameEngineTest, QuitWritesTheShutDownLines)
{
    StartGame();
    const size_t Mark = Log().size();
    Send(KERNEL_QUIT);
    // The dialogue manager shuts down before the engine does.
    EXPECT_EQ(LogLinesAfter(Mark),
              (std::vector<std::string>{"KaCGameManagerDialogue::ShutDown", "KaCGameEngine::ShutDown"}))
        << "the game's manager first";
}
}

namespace
{
// The shipped loading screen, cockpit and sights, with their managers in their slots.
class GameOverlayTest : public GameEngineFixture
{
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        // The managers must be in their slots before StartGame, because the loading frames create
        // objects through them.
        Place<KaCManagerInterface>(MANAGER_INTERFACE);
        Place<KaCManagerSprite>(MANAGER_SPRITE);
        Place<KaCManagerLoadingScreen>(MANAGER_LOADING_SCREEN);
        for (const char *File : {"LoadingScreen/def.lscr", "Interface/Iship.int", "Sprite/viseurspaceL.spr",
                                 "Sprite/viseurspaceR.spr"})
        {
            const std::filesystem::path Target = Folder.GetPath() / "Data/Base" / File;
            std::filesystem::create_directories(Target.parent_path());
            std::filesystem::copy_file(std::filesystem::path(KALVADAN_SOURCE_DIR) / "Data/Base" / File, Target);
        }
    }
    // Looks up the loading screen through the id the game keeps for it.
    KaCLoadingScreen *Screen() const { return GET_MANAGER_LOADING_SCREEN->GetObject(Game->GetLoadingScreenId()); }
    bool SightsShown() const
    {
        return GET_MANAGER_SPRITE->GetObject(Game->GetLeftSightId())->GetVisible() &&
               GET_MANAGER_SPRITE->GetObject(Game->GetRightSightId())->GetVisible();
    }
    bool SightsHidden() const
    {
        return !GET_MANAGER_SPRITE->GetObject(Game->GetLeftSightId())->GetVisible() &&
               !GET_MANAGER_SPRITE->GetObject(Game->GetRightSightId())->GetVisible();
    }
    bool CockpitShown() const { return GET_MANAGER_INTERFACE->GetObject(Game->GetInterfaceId())->GetVisible(); }
};

TEST_F(GameOverlayTest, TheLoadingScreenShowsFramesOneToFiveThenWaitsForAKey)
{
    StartGame();
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->GetCurrentFrame(), 0);
    for (int Frame = 1; Frame <= 7; ++Frame)
    {
        SCOPED_TRACE("frame " + std::to_string(Frame));
        Game->Run();
        // The frame follows the run count up to 5 and then holds, so frames 6 and 7 still show 5.
        EXPECT_EQ(Screen()->GetCurrentFrame(), std::min(Frame, 5));
        EXPECT_TRUE(Screen()->GetVisible());
        // The sights load in frame 2 and must already be hidden that same frame.
        if (Frame == 2)
        {
            EXPECT_TRUE(SightsHidden()) << "hidden as soon as they load";
        }
    }
    EXPECT_NE(Game->GetInterfaceId(), -1);
    EXPECT_TRUE(SightsHidden()) << "no cockpit view while the first camera is current";
    EXPECT_FALSE(CockpitShown());

    Send(KEYBOARD_UP_a);
    EXPECT_TRUE(Screen()->GetVisible());
    // A release of a leaves the screen up. The press hides it and moves to the game camera.
    Send(KEYBOARD_DOWN_a);
    EXPECT_FALSE(Screen()->GetVisible());
    EXPECT_EQ(CurrentCameraId(), Game->GetShip().GameCamId);
    // The sights and cockpit appear only on the next frame, not at the key itself.
    Game->Run();
    EXPECT_TRUE(SightsShown());
    EXPECT_TRUE(CockpitShown());
    EXPECT_EQ(Screen()->GetCurrentFrame(), 5);

    // Switching to the third camera hides the sights and cockpit again after one frame.
    Send(KEYBOARD_UP_k);
    Game->Run();
    EXPECT_TRUE(SightsHidden());
    EXPECT_FALSE(CockpitShown());
}
}
