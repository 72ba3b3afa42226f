#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL/SDL.h>
#include <signal.h>

#include "common/kacclosesignal.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "gameengine/kacgameengine.h"
#include "kackernel.h"
#include "manager/kacmanager.h"
#include "manager/kacmanagerphysics.h"
#include "manager/kacmanagertable.h"
#include "support/loglines.h"
#include "support/tempdir.h"
#include "support/enginetree.h"

namespace
{
std::vector<std::string> Seen;

// A manager that notes every message it is offered and can rewrite, push or fail.
class RecordingManager : public KaCManager
{
public:
    RecordingManager(const std::string &name, int level, std::vector<int> groups) : Label(name)
    {
        SetPriority(level);
        for (int group : groups)
            AddGroup(group);
    }
    void InputMessage(KaCMessage *MessagePtr) override
    {
        Seen.push_back(Label + ":" + std::to_string(MessagePtr->GetId()));
        if (MessagePtr->GetId() == SwallowId)
            MessagePtr->SetId(NO_MESSAGE);
        if (MessagePtr->GetId() == PushOnId)
            SharedData->FluxMessage.Push(KaCMessage(PushedId));
        if (MessagePtr->GetId() == FailOnId)
            throw KaCException("failed");
    }
    std::string Label;
    int SwallowId = -1, PushOnId = -1, PushedId = -1, FailOnId = -1;
};

// The game's loads when no load manager is in its slot: nothing loads.
Kalvadan::KaId LoadsNothing(const std::string &)
{
    return -1;
}

// A game that notes each message it is handed, leaves FLUX_EMPTY in place of any but
// KERNEL_QUIT, and fails; its own loading steps load nothing.
class FailingGame : public KaCGameEngine
{
public:
    FailingGame() { SetLoader(LoadsNothing); }

    void InputMessage(KaCMessage *MessagePtr) override
    {
        Seen.push_back("game:" + std::to_string(MessagePtr->GetId()));
        if (MessagePtr->GetId() != KERNEL_QUIT)
            MessagePtr->SetId(FLUX_EMPTY);
        throw KaCException("game failed");
    }
};

// The game's loads: nothing loads, and the interface, its first load, fails.
Kalvadan::KaId InterfaceFails(const std::string &FileName)
{
    if (FileName == "Iship.int")
        throw KaCException("no interface");
    return -1;
}

int PhysicsClockReads = 0;
int CountedClock()
{
    ++PhysicsClockReads;
    return 0;
}

class KaCKernelDispatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseEngineGlobals();
        Seen.clear();
        for (KaCManager *&slot : ManagerTable)
            slot = nullptr;
    }
    void TearDown() override
    {
        for (KaCManager *&slot : ManagerTable)
            slot = nullptr;
        // Frees the game when a test started one; the slots are empty by now.
        Kernel.DestroyManagers();
        SharedData->Log.close();
    }
    void Place(int slot, RecordingManager *manager) { ManagerTable[slot] = manager; }
    void Queue(std::initializer_list<int> ids)
    {
        for (int id : ids)
            SharedData->FluxMessage.Push(KaCMessage(id));
    }
    std::vector<std::string> Log() { return TempReadLines("Kernel.log"); }
    static std::vector<std::string> TempReadLines(const std::string &name)
    {
        std::ifstream in(name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    TempDir Dir;
    KaCKernel Kernel;
};
}

TEST_F(KaCKernelDispatch, LevelsThenSlotsThenTheRewrittenId)
{
    RecordingManager console("consol", 0, {GROUP_KERNEL, GROUP_KEYBOARD_DOWN});
    RecordingManager control("control", 1, {GROUP_KERNEL, GROUP_KEYBOARD_DOWN});
    RecordingManager load("load", 2, {GROUP_KERNEL, GROUP_MANAGER_LOAD});
    RecordingManager sky("sky", 2, {GROUP_KERNEL});
    console.SwallowId = KEYBOARD_DOWN_A;
    Place(MANAGER_CONSOL, &console);
    Place(MANAGER_CONTROL, &control);
    Place(MANAGER_LOAD, &load);
    Place(MANAGER_SKY, &sky);
    Queue({KEYBOARD_DOWN_A, MANAGER_LOAD_LOAD, 999999, NO_MESSAGE, KERNEL_QUIT, MANAGER_LOAD_LOAD});
    EXPECT_EQ(Kernel.Run(), 0);
    const std::vector<std::string> expected = {
        "consol:110001",  // swallowed at level 0: no one else sees it
        "load:590001",    // unknown id 999999 and NO_MESSAGE reach nobody
        "consol:300001", "control:300001", "load:300001", "sky:300001",
    };
    EXPECT_EQ(Seen, expected);
    EXPECT_EQ(SharedData->FluxMessage.GetSize(), 1) << "the message behind KERNEL_QUIT stays queued";
}

// A number without a name goes to the group its sender filed it under; unfiled, or
// rewritten by an earlier manager, it reaches no one.
TEST_F(KaCKernelDispatch, AnUnnamedNumberGoesToTheGroupItWasFiledUnder)
{
    RecordingManager control("control", 1, {GROUP_KERNEL, GROUP_MANAGER_RENDERAPI});
    RecordingManager render("render", 2, {GROUP_KERNEL, GROUP_MANAGER_RENDERAPI});
    control.SwallowId = 390002;
    Place(MANAGER_CONTROL, &control);
    Place(MANAGER_RENDER_API, &render);
    for (const int id : {390001, 390002})
    {
        KaCMessage filed(id);
        filed.SetGroup(GROUP_MANAGER_RENDERAPI);
        SharedData->FluxMessage.Push(filed);
    }
    Queue({390001, KERNEL_QUIT});
    EXPECT_EQ(Kernel.Run(), 0);
    const std::vector<std::string> expected = {"control:390001", "render:390001", "control:390002",
                                               "control:300001", "render:300001"};
    EXPECT_EQ(Seen, expected);
}

TEST_F(KaCKernelDispatch, PushedDuringTheDrainIsHandledAfterWhatWasQueued)
{
    RecordingManager load("load", 2, {GROUP_KERNEL, GROUP_MANAGER_LOAD, GROUP_MANAGER_OUTPUT});
    load.PushOnId = MANAGER_LOAD_LOAD;
    load.PushedId = KERNEL_QUIT;
    Place(MANAGER_LOAD, &load);
    Queue({MANAGER_LOAD_LOAD, MANAGER_OUTPUT_TOGGLE_FPS});
    EXPECT_EQ(Kernel.Run(), 0);
    const std::vector<std::string> expected = {"load:590001", "load:360006", "load:300001"};
    EXPECT_EQ(Seen, expected);
}

TEST_F(KaCKernelDispatch, PushedFluxEmptyEndsTheFrameAndTheRestFollows)
{
    RecordingManager load("load", 2, {GROUP_KERNEL, GROUP_MANAGER_LOAD});
    Place(MANAGER_LOAD, &load);
    Queue({MANAGER_LOAD_LOAD, FLUX_EMPTY, MANAGER_LOAD_LOAD, KERNEL_QUIT});
    EXPECT_EQ(Kernel.Run(), 0);
    const std::vector<std::string> expected = {"load:590001", "load:590001", "load:300001"};
    EXPECT_EQ(Seen, expected);
}

TEST_F(KaCKernelDispatch, AFailingManagerIsLoggedAndTheMessageGoesOn)
{
    RecordingManager entity("entity", 2, {GROUP_KERNEL, GROUP_MANAGER_LOAD});
    RecordingManager sky("sky", 2, {GROUP_KERNEL, GROUP_MANAGER_LOAD});
    entity.FailOnId = MANAGER_LOAD_LOAD;
    Place(MANAGER_ENTITY, &entity);
    Place(MANAGER_SKY, &sky);
    Queue({MANAGER_LOAD_LOAD, KERNEL_QUIT});
    EXPECT_EQ(Kernel.Run(), 0);
    const std::vector<std::string> expected = {"entity:590001", "sky:590001", "entity:300001", "sky:300001"};
    EXPECT_EQ(Seen, expected);
    const std::vector<std::string> log = Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "KaCKernel::ERROR in InputMessage process Manager:26"), log.end());
}

TEST_F(KaCKernelDispatch, AManagerThatRewritesToQuitEndsTheRun)
{
    RecordingManager load("load", 2, {GROUP_MANAGER_LOAD});
    load.PushOnId = -1;
    Place(MANAGER_LOAD, &load);
    struct Quitter : RecordingManager
    {
        using RecordingManager::RecordingManager;
        void InputMessage(KaCMessage *MessagePtr) override
        {
            RecordingManager::InputMessage(MessagePtr);
            MessagePtr->SetId(KERNEL_QUIT);
        }
    } quitter("quit", 2, {GROUP_MANAGER_OUTPUT});
    Place(MANAGER_SKY, &quitter);
    Queue({MANAGER_OUTPUT_TOGGLE_FPS, MANAGER_LOAD_LOAD});
    EXPECT_EQ(Kernel.Run(), 0);
    const std::vector<std::string> expected = {"quit:360006"};
    EXPECT_EQ(Seen, expected);
}

// A close signal that comes while the queue drains ends the drain at the next message:
// the quit goes through ahead of what is still queued, which stays there; with nothing
// to drain it is the frame's first message. A signal handled before Run ends the run
// however much is queued.
TEST_F(KaCKernelDispatch, ACloseSignalEndsTheDrainAtTheNextMessage)
{
    KaCatchCloseSignals();
    struct Signalling : RecordingManager
    {
        using RecordingManager::RecordingManager;
        void InputMessage(KaCMessage *MessagePtr) override
        {
            RecordingManager::InputMessage(MessagePtr);
            if (MessagePtr->GetId() == MANAGER_OUTPUT_TOGGLE_FPS)
                raise(Signal);
        }
        int Signal = SIGTERM;
    };
    Signalling load("load", 2, {GROUP_KERNEL, GROUP_MANAGER_LOAD, GROUP_MANAGER_OUTPUT});
    Place(MANAGER_LOAD, &load);
    for (const int Signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(Signal);
        Seen.clear();
        load.Signal = Signal;
        Queue({MANAGER_LOAD_LOAD, MANAGER_OUTPUT_TOGGLE_FPS, MANAGER_LOAD_LOAD, MANAGER_LOAD_LOAD});
        EXPECT_EQ(Kernel.Run(), 0);
        const std::vector<std::string> expected = {"load:590001", "load:360006", "load:300001"};
        EXPECT_EQ(Seen, expected);
        EXPECT_EQ(SharedData->FluxMessage.GetSize(), 2);
        while (SharedData->FluxMessage.GetSize() > 0)
            SharedData->FluxMessage.Pop();
    }
    Seen.clear();
    raise(SIGTERM);
    Queue({MANAGER_LOAD_LOAD});
    EXPECT_EQ(Kernel.Run(), 0);
    EXPECT_EQ(Seen, std::vector<std::string>{"load:300001"});
}

// The game sees each message after every manager, as they left it, and writes its
// shut-down line on KERNEL_QUIT; without "GameEngine" it is never made.
TEST_F(KaCKernelDispatch, TheGameSeesEachMessageAfterTheManagers)
{
    for (const bool Wanted : {true, false})
    {
        SCOPED_TRACE(Wanted ? "GameEngine 1" : "GameEngine 0");
        const std::string Flag = Wanted ? "1" : "0";
        Dir.Write("run" + Flag + "/Config/Autoexec.cfg", "<GameEngine>" + Flag + "<#GameEngine>\n");
        std::filesystem::create_directories(Dir.GetPath() / ("run" + Flag) / "bin");
        std::filesystem::current_path(Dir.GetPath() / ("run" + Flag) / "bin");
        UseEngineGlobals();
        KaCKernel GameKernel;
        GameKernel.ReadAutoExec();
        if (GameKernel.GetGameEngineFlag())
            GameKernel.StartGameEngine();
        RecordingManager sky("sky", 2, {GROUP_KERNEL, GROUP_KEYBOARD_DOWN});
        sky.SwallowId = KEYBOARD_DOWN_h;
        Place(MANAGER_SKY, &sky);
        Queue({KEYBOARD_DOWN_y, KEYBOARD_DOWN_h, KERNEL_QUIT});
        EXPECT_EQ(GameKernel.Run(), 0);
        ManagerTable[MANAGER_SKY] = nullptr;
        const std::vector<std::string> log = TempReadLines("Kernel.log");
        const auto Count = [&log](const char *Line) { return std::count(log.begin(), log.end(), Line); };
        EXPECT_EQ(Count("increase speed"), Wanted ? 1 : 0);
        EXPECT_EQ(Count("decrease speed"), 0) << "a manager swallowed it before the game";
        EXPECT_EQ(Count("KaCGameEngine::ShutDown"), Wanted ? 1 : 0);
        EXPECT_EQ(std::filesystem::exists("Game.log"), Wanted);
        GameKernel.DestroyManagers();
        std::filesystem::current_path(Dir.GetPath());
    }
}

// After the game's hook fails the kernel's handler still takes the message as the game
// left it: FLUX_EMPTY becomes NO_MESSAGE, so the drain goes on to the quit in the same
// frame, and the quit still quits SDL and ends the run.
TEST_F(KaCKernelDispatch, AFailingGameHookIsLoggedAndTheKernelStillHandlesTheMessage)
{
    RecordingManager load("load", 2, {GROUP_KERNEL, GROUP_MANAGER_LOAD});
    Place(MANAGER_LOAD, &load);
    Kernel.SetGameEngine(new FailingGame());
    int Mode = RENDERMODE_SDL;
    SharedData->RenderInfo.SetRenderMode(&Mode);
    ASSERT_EQ(SDL_Init(SDL_INIT_TIMER | SDL_INIT_NOPARACHUTE), 0);
    Queue({MANAGER_LOAD_LOAD, KERNEL_QUIT, MANAGER_LOAD_LOAD});
    const bool Again = Kernel.RunFrame();
    const Uint32 StillUp = SDL_WasInit(SDL_INIT_TIMER);
    SDL_Quit();
    SharedData->RenderInfo = KaCRenderInfo();
    EXPECT_FALSE(Again) << "the quit went through in the first frame";
    EXPECT_EQ(StillUp, 0u) << "the kernel's handler quit SDL after the game failed";
    const std::vector<std::string> expected = {"load:590001", "game:590001", "load:300001", "game:300001"};
    EXPECT_EQ(Seen, expected);
    EXPECT_EQ(SharedData->FluxMessage.GetSize(), 1) << "the message behind KERNEL_QUIT stays queued";
    EXPECT_EQ(CountOf(Log(), "KaCKernel GameEngine in InputMessage process"), 2);
}

// The real game whose first loading step fails: the kernel logs it, the physics step of
// that frame still runs, and the game loads on, one step a frame, until the quit.
TEST_F(KaCKernelDispatch, AFailingGameStepIsLoggedAndTheLoopGoesOn)
{
    KaCManagerPhysics Physics;
    Physics.SetClock(CountedClock);
    ManagerTable[MANAGER_PHYSICS] = &Physics;
    KaCGameEngine *Game = new KaCGameEngine();
    Game->SetLoader(InterfaceFails);
    Kernel.SetGameEngine(Game);
    PhysicsClockReads = 0;
    EXPECT_TRUE(Kernel.RunFrame());
    EXPECT_EQ(CountOf(Log(), "KaCKernel::GameEngine ERROR in Run process"), 1);
    EXPECT_GT(PhysicsClockReads, 0) << "the physics step after the failed game step";
    for (int Frame = 2; Frame <= 5; ++Frame)
        EXPECT_TRUE(Kernel.RunFrame()) << Frame;
    EXPECT_EQ(Game->GetState(), GAME_STATE_WAITING);
    EXPECT_EQ(CountOf(Log(), "KaCKernel::GameEngine ERROR in Run process"), 1) << "the later steps went through";
    Queue({KERNEL_QUIT});
    EXPECT_EQ(Kernel.Run(), 0);
}

TEST(KaCManagerBase, GroupsAndSlotNames)
{
    RecordingManager manager("m", 2, {GROUP_KERNEL, GROUP_MOUSE, GROUP_KERNEL});
    EXPECT_TRUE(manager.HasGroup(GROUP_KERNEL));
    manager.RemoveGroup(GROUP_KERNEL);
    EXPECT_TRUE(manager.HasGroup(GROUP_KERNEL)) << "the second entry stays";
    manager.RemoveGroup(GROUP_KERNEL);
    EXPECT_FALSE(manager.HasGroup(GROUP_KERNEL));
    manager.RemoveGroup(GROUP_JOYSTICK);
    EXPECT_TRUE(manager.HasGroup(GROUP_MOUSE));

    struct Case
    {
        int Slot;
        const char *Name;
    };
    const Case cases[] = {{0, "MANAGER_ID"},           {10, "MANAGER_TEXTURE"}, {27, "MANAGER_PARTICULEENGINE"},
                          {36, "MANAGER_FOG"},         {37, "ERROR UNKNOWN MANAGER"},
                          {-1, "ERROR UNKNOWN MANAGER"}};
    for (const Case &c : cases)
        EXPECT_EQ(GetManagerName(c.Slot), c.Name) << c.Slot;
}
