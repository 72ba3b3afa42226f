// Runtime trees for the game's tests. GameTreeFixture: the id and object path managers
// with the game's content kinds in one pack, a 1024 x 768 screen and a mouse (no window),
// and Place to put a manager in its slot for the test. GameEngineFixture adds the load,
// camera and control managers and a game engine started the way the kernel starts it.
#ifndef TESTS_GAMEENGINE_KACGAMEENGINEFIXTURE_H
#define TESTS_GAMEENGINE_KACGAMEENGINEFIXTURE_H

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gameengine/kacgameengine.h"
#include "support/datapackfixture.h"
#include "manager/kacmanagercontrol.h"
#include "manager/kacmanagerinputcommand.h"
#include "manager/kacmanagerload.h"
#include "manager/managerobject/kacmanagercamera.h"

class GameTreeFixture : public DataPackFixture
{
protected:
    void SetUp() override
    {
        DataPackFixture::SetUp();
        WriteOnePack("Base", {Entry(201, "../Data/Base/Interface/", "int"), Entry(202, "../Data/Base/LoadingScreen/", "lscr"),
                              Entry(203, "../Data/Base/Sprite/", "spr"), Entry(301, "../Data/Base/Entity/", "ent"),
                              Entry(332, "../Data/Base/Sky/", "skyb"), Entry(1001, "../Data/Base/Dialogue/", "dlg")});
        ASSERT_TRUE(InitPaths());
        SharedData->RenderInfo.SetScreenWidth(&ScreenWidth);
        SharedData->RenderInfo.SetScreenHeight(&ScreenHeight);
        SharedData->InputInfo.SetMouseState(&Mouse);
    }

    void TearDown() override
    {
        for (size_t i = Placed.size(); i-- > 0;)
        {
            ManagerTable[Placed[i].Slot] = Placed[i].Saved;
            Placed[i].Manager.reset();
        }
        SharedData->RenderInfo = KaCRenderInfo();
        SharedData->InputInfo = KaCInputInfo();
        DataPackFixture::TearDown();
    }

    // The manager stays in the slot until the test ends; Init runs when asked.
    template <class Manager>
    Manager *Place(KaManagerSlot Slot, bool RunInit = true)
    {
        Manager *Made = new Manager();
        Placed.push_back({Slot, ManagerTable[Slot], std::unique_ptr<KaCManager>(Made)});
        ManagerTable[Slot] = Made;
        if (RunInit)
            Made->Init();
        return Made;
    }

    // The log lines written after Mark (a length of the log).
    std::vector<std::string> LogLinesAfter(size_t Mark) const
    {
        std::vector<std::string> Lines;
        std::istringstream Stream(Log().substr(Mark));
        for (std::string Line; std::getline(Stream, Line);)
            Lines.push_back(Line);
        return Lines;
    }

    int ScreenWidth = 1024;
    int ScreenHeight = 768;
    KaCMouseState Mouse;

private:
    struct KaCPlaced
    {
        KaManagerSlot Slot;
        KaCManager *Saved;
        std::unique_ptr<KaCManager> Manager;
    };
    std::vector<KaCPlaced> Placed;
};

class GameEngineFixture : public GameTreeFixture
{
protected:
    void SetUp() override
    {
        GameTreeFixture::SetUp();
        Place<KaCManagerLoad>(MANAGER_LOAD, false);
        Place<KaCManagerCamera>(MANAGER_CAMERA);
        Place<KaCManagerControl>(MANAGER_CONTROL);
        ConsoleLines();
    }

    void TearDown() override
    {
        Game.reset();
        GameTreeFixture::TearDown();
    }

    // As the kernel starts it: created, Init, LoadData.
    void StartGame()
    {
        Game.reset(new KaCGameEngine());
        Game->Init();
        Game->LoadData();
    }

    // The frames the loading sequence takes, up to the wait for the start key.
    void LoadEverything()
    {
        for (int Frame = 0; Frame < 5; ++Frame)
            Game->Run();
    }

    void Send(int Id)
    {
        KaCMessage Message(Id);
        Game->InputMessage(&Message);
    }

    Kalvadan::KaId CurrentCameraId() const
    {
        KaCCamera *Camera = GET_MANAGER_CAMERA->GetCurrentObject();
        return Camera != nullptr ? Camera->GetId() : -1;
    }

    std::unique_ptr<KaCGameEngine> Game;
};

#endif
