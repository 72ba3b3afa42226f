// A runtime tree for the game engine: the id, object path, load, camera and control
// managers in their slots (no window), the game's content kinds in one pack, and a
// game engine built and started the way the kernel does it.
#ifndef TESTS_GAMEENGINE_KACGAMEENGINEFIXTURE_H
#define TESTS_GAMEENGINE_KACGAMEENGINEFIXTURE_H

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gameengine/kacgameengine.h"
#include "manager/kacdatapackfixture.h"
#include "manager/kacmanagercontrol.h"
#include "manager/kacmanagerload.h"
#include "manager/managerobject/kacmanagercamera.h"

class GameEngineFixture : public DataPackFixture
{
protected:
    void SetUp() override
    {
        DataPackFixture::SetUp();
        WriteOnePack("Base", {Entry(201, "../Data/Base/Interface/", "int"), Entry(202, "../Data/Base/LoadingScreen/", "lscr"),
                              Entry(203, "../Data/Base/Sprite/", "spr"), Entry(301, "../Data/Base/Entity/", "ent"),
                              Entry(332, "../Data/Base/Sky/", "skyb"), Entry(1001, "../Data/Base/Dialogue/", "dlg")});
        ASSERT_TRUE(InitPaths());
        Place(MANAGER_LOAD, new KaCManagerLoad());
        Place(MANAGER_CAMERA, new KaCManagerCamera());
        Place(MANAGER_CONTROL, new KaCManagerControl());
        ManagerTable[MANAGER_CAMERA]->Init();
        ManagerTable[MANAGER_CONTROL]->Init();
        ConsoleLines();
    }

    void TearDown() override
    {
        Game.reset();
        for (size_t i = Placed.size(); i-- > 0;)
        {
            ManagerTable[Placed[i].Slot] = Placed[i].Saved;
            Placed[i].Manager.reset();
        }
        DataPackFixture::TearDown();
    }

    void Place(KaManagerSlot Slot, KaCManager *Manager)
    {
        Placed.push_back({Slot, ManagerTable[Slot], std::unique_ptr<KaCManager>(Manager)});
        ManagerTable[Slot] = Manager;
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

    // The log lines written after Mark (a length of the log).
    std::vector<std::string> LogLinesAfter(size_t Mark) const
    {
        std::vector<std::string> Lines;
        std::istringstream Stream(Log().substr(Mark));
        for (std::string Line; std::getline(Stream, Line);)
            Lines.push_back(Line);
        return Lines;
    }

    std::unique_ptr<KaCGameEngine> Game;

private:
    struct KaCPlaced
    {
        KaManagerSlot Slot;
        KaCManager *Saved;
        std::unique_ptr<KaCManager> Manager;
    };
    std::vector<KaCPlaced> Placed;
};

#endif
