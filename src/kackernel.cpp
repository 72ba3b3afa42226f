#include "kackernel.h"

#include <SDL/SDL.h>

#include <chrono>
#include <iostream>

#include "common/kaccallstack.h"
#include "common/kacclosesignal.h"
#include "common/kacexception.h"
#include "common/kacfilein.h"
#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "common/kacuserreport.h"
#include "gameengine/kacgameengine.h"
#include "manager/kacmanager.h"
#include "manager/kacmanagerconsol.h"
#include "manager/kacmanagercontrol.h"
#include "manager/kacmanagerfinalrender.h"
#include "manager/kacmanagerfog.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagerinputcommand.h"
#include "manager/kacmanagerload.h"
#include "manager/kacmanagernetwork.h"
#include "manager/kacmanageroutput.h"
#include "manager/kacmanagerphysics.h"
#include "manager/kacmanagerpvs.h"
#include "manager/kacmanagerrenderapi.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanageractionarea.h"
#include "manager/managerobject/kacmanageranimation.h"
#include "manager/managerobject/kacmanagercamera.h"
#include "manager/managerobject/kacmanagercg.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "manager/managerobject/kacmanagerfont.h"
#include "manager/managerobject/kacmanagerglshader.h"
#include "manager/managerobject/kacmanagerinterface.h"
#include "manager/managerobject/kacmanagergizmo.h"
#include "manager/managerobject/kacmanagerlight.h"
#include "manager/managerobject/kacmanagermap.h"
#include "manager/managerobject/kacmanagerloadingscreen.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "manager/managerobject/kacmanagermesh.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "manager/managerobject/kacmanagerparticleengine.h"
#include "manager/managerobject/kacmanagershader.h"
#include "manager/managerobject/kacmanagersky.h"
#include "manager/managerobject/kacmanagersound.h"
#include "manager/managerobject/kacmanagersoundarea.h"
#include "manager/managerobject/kacmanagersprite.h"
#include "manager/managerobject/kacmanagertexture.h"
#include "manager/managerobject/kacmanagertime.h"
#include "manager/managerobject/kacmanagervideo.h"
#include "manager/managerobject/kacmanagerwindowgui.h"

namespace
{
const int LevelCount = 5;
// How often a long drain looks at the window for a close.
const std::chrono::milliseconds WindowCheckInterval(100);
const char *const AutoExecFile = "../Config/Autoexec.cfg";

template <class Class>
KaCManager *Create()
{
    return Class::CreateSingleton();
}

// One row per manager, in creation order. A slot whose manager is not part of this
// build stays empty; the start-up and the frame loop skip it.
struct KaCManagerCreation
{
    KaManagerSlot Slot;
    KaCManager *(*CreateSingleton)();
    const char *FailureLine;
};

const KaCManagerCreation ManagerCreations[] = {
    {MANAGER_ID, Create<KaCManagerId>, "ManagerId::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_RENDER_API, Create<KaCManagerRenderAPI>, "ManagerRenderAPI::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_INPUTCOMMAND, Create<KaCManagerInputCommand>, "ManagerInputCommand::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_OUTPUT, Create<KaCManagerOutput>, "ManagerOutput::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_CONTROL, Create<KaCManagerControl>, "ManagerControl::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_CONSOL, Create<KaCManagerConsol>, "ManagerConsol::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_NETWORK, Create<KaCManagerNetwork>, "KaCManagerNetwork::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_PVS, Create<KaCManagerPVS>, "KaCManagerPVS::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_PHYSICS, Create<KaCManagerPhysics>, "KaCManagerPhysics::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_FINALRENDER, Create<KaCManagerFinalRender>, "KaCManagerFinalRender::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_LOAD, Create<KaCManagerLoad>, "KaCManagerLoad::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_FOG, Create<KaCManagerFog>, "KaCManagerFog::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_TIME, Create<KaCManagerTime>, "ManagerTime::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_OBJECTPATH, Create<KaCManagerObjectPath>,
     "KaCManagerObjectPath::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_ANIMATION, Create<KaCManagerAnimation>, "KaCManagerAnimation::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_TEXTURE, Create<KaCManagerTexture>, "ManagerTexture::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_FONT, Create<KaCManagerFont>, "ManagerFont::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_MATERIAL, Create<KaCManagerMaterial>, "KaCManagerMaterial::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_SOUND, Create<KaCManagerSound>, "KaCManagerSound::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_SHADER, Create<KaCManagerShader>, "KaCManagerShader::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_GLSHADER, Create<KaCManagerGlShader>, "KaCManagerGlShader::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_CG, Create<KaCManagerCG>, "KaCManagerCG::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_INTERFACE, Create<KaCManagerInterface>, "ManagerInterface::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_LOADING_SCREEN, Create<KaCManagerLoadingScreen>, "ManagerLoadingScreen::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_SPRITE, Create<KaCManagerSprite>, "ManagerSprite::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_VIDEO, Create<KaCManagerVideo>, "ManagerVideo::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_WINDOW_OBJECT, Create<KaCManagerWindowGUI>, "ManagerWindowObject::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_CAMERA, Create<KaCManagerCamera>, "KaCManagerCamera::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_ENTITY, Create<KaCManagerEntity>, "KaCManagerEntity::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_GIZMO, Create<KaCManagerGizmo>, "KaCManagerGizmo::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_LIGHT, Create<KaCManagerLight>, "KaCManagerLight::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_MAP, Create<KaCManagerMap>, "KaCManagerMap::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_MESH, Create<KaCManagerMesh>, "KaCManagerMesh::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_PARTICULEENGINE, Create<KaCManagerPatricleEngine>,
     "KaCManagerPatricleEngine::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_SKY, Create<KaCManagerSky>, "KaCManagerSky::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_SOUND_AREA, Create<KaCManagerSoundArea>, "KaCManagerSoundArea::FATAL ERROR CreateSingleton FAILED"},
    {MANAGER_ACTION_AREA, Create<KaCManagerActionArea>, "KaCManagerActionArea::FATAL ERROR CreateSingleton FAILED"},
};
static_assert(sizeof(ManagerCreations) / sizeof(ManagerCreations[0]) == MANAGER_COUNT,
              "every slot has its creation row");

void WriteLog(const char *Text)
{
    SharedData->Log << Text << std::endl;
}

// Runs one per-frame call of the manager in `Slot` when the slot is filled; a failure
// is logged with the step's line and the frame goes on.
template <class Class, class Call>
void FrameStep(KaManagerSlot Slot, const char *FailureLine, Call call)
{
    Class *manager = static_cast<Class *>(ManagerTable[Slot]);
    if (!manager)
        return;
    try
    {
        call(manager);
    }
    catch (...)
    {
        WriteLog(FailureLine);
    }
}

// A kernel line that goes to the log and is appended to the console's current line.
void WriteLogAndConsole(const char *Text)
{
    WriteLog(Text);
    SharedData->FluxConsol << std::string(Text);
}
}

KaCKernel::KaCKernel()
{
    SetId(0);
    SetName("Kernel");
}

void KaCKernel::Init()
{
    KA_GUARD_BEGIN
    KaCCallStack::Start();
    SharedData = KaCSharedData::CreateSingleton();
    SharedData->Log.open("Kernel.log", std::ios::out);
    MessageTable = new KaCMessageTable();
    MessageTable->Fill();
    WriteLogAndConsole("KaCKernel::ManagerCreate");
    ManagerCreate();
    WriteLogAndConsole("KaCKernel::Starting init process");
    InitManagers();
    WriteLogAndConsole("KaCKernel::INIT SUCESS");
    SharedData->FluxConsol.Endl();
    ReadAutoExec();
    if (GameEngineFlag)
        StartGameEngine();
    ReportNoWindow();
    KA_GUARD_END("void KaCKernel::Init(void)")
}

// A run without a window shows nothing at all: whoever started it is told once.
void KaCKernel::ReportNoWindow()
{
    const KaCManagerRenderAPI *RenderAPI = GET_MANAGER_RENDER_API;
    if (RenderAPI && !RenderAPI->GetNoWindowReason().empty())
        KaTellUser("KaCKernel:: no window, " + RenderAPI->GetNoWindowReason() +
                   ", the engine runs without one until it quits or Ctrl+C ends it");
}

void KaCKernel::ManagerCreate()
{
    KA_GUARD_BEGIN
    for (const KaCManagerCreation &creation : ManagerCreations)
    {
        if (!creation.CreateSingleton)
            continue;
        try
        {
            ManagerTable[creation.Slot] = creation.CreateSingleton();
        }
        catch (KaCExpSingletonCreation &failure)
        {
            // The physics manager's exception carries its own line.
            KaFatalStop(failure.Text.empty() ? creation.FailureLine : failure.Text);
        }
    }
    KA_GUARD_END("void KaCKernel::ManagerCreate(void)")
}

void KaCKernel::InitManagers()
{
    for (int slot = 0; slot < MANAGER_COUNT; ++slot)
    {
        KaCManager *manager = ManagerTable[slot];
        if (!manager)
            continue;
        try
        {
            manager->SetKernel(this);
            manager->Init();
            manager->SetActive(true);
        }
        catch (...)
        {
            SharedData->Log << "Manager:" << GetManagerName(slot) << "::ERROR INIT FAILED MANAGER DISABLE"
                            << std::endl;
        }
    }
}

void KaCKernel::ReadAutoExec()
{
    KA_GUARD_BEGIN
    WriteLog("KaCKernel:: Start Autoexec");
    KaCFileIn In(AutoExecFile);
    In.SetSkipBlankLines(true);
    In.ReadBool("GameEngine", &GameEngineFlag);
    KaCMessage Action;
    while (In.ReadMessage("Action", &Action))
    {
        SharedData->FluxMessage.Push(Action);
        Action.Reset();
    }
    In.Close();
    KA_GUARD_END("void KaCKernel::ReadAutoExec(void)")
}

// A game that fails to start is never called again; the engine runs on without it.
void KaCKernel::StartGameEngine()
{
    try
    {
        GameEngine = new KaCGameEngine();
        GameEngine->Init();
        GameEngine->LoadData();
    }
    catch (...)
    {
        WriteLog("KaCKernel::Error init game engine");
        GameEngineFlag = false;
    }
}

void KaCKernel::SetGameEngine(KaCGameEngine *Game)
{
    delete GameEngine;
    GameEngine = Game;
    GameEngineFlag = Game != nullptr;
}

int KaCKernel::Run()
{
    KA_GUARD_BEGIN
    WriteLog("KaCKernel::Launch engine");
    while (RunFrame())
    {
    }
    return 0;
    KA_GUARD_END("int KaCKernel::Run(void)")
}

bool KaCKernel::RunFrame()
{
    KA_GUARD_BEGIN
    KaCMessage Message;
    PollManagers();
    Drain(Message);
    StepFrame();
    return Message.GetId() != KERNEL_QUIT;
    KA_GUARD_END("bool KaCKernel::RunFrame(void)")
}

// Reverse slot order: the object managers go before the id manager that their objects
// tell of their end. The window and its context are gone already (KERNEL_QUIT).
void KaCKernel::DestroyManagers()
{
    KA_GUARD_BEGIN
    // The game first: its dialogues and windows are filed with the managers below.
    delete GameEngine;
    GameEngine = nullptr;
    GameEngineFlag = false;
    for (int slot = MANAGER_COUNT - 1; slot >= 0; --slot)
    {
        delete ManagerTable[slot];
        ManagerTable[slot] = nullptr;
    }
    KA_GUARD_END("void KaCKernel::DestroyManagers(void)")
}

// Input, network and time managers push what happened since the last frame.
void KaCKernel::PollManagers()
{
    FrameStep<KaCManagerInputCommand>(MANAGER_INPUTCOMMAND, "KaCKernel::ManagerInputCommand ERROR in check Message process",
                                      [](KaCManagerInputCommand *m) { m->CheckMessage(); });
    FrameStep<KaCManagerNetwork>(MANAGER_NETWORK, "KaCKernel::KaCManagerNetwork ERROR in check Message process",
                                 [](KaCManagerNetwork *m) { m->CheckMessage(); });
    FrameStep<KaCManagerTime>(MANAGER_TIME, "KaCKernel::KaCManagerTime ERROR in check Message process",
                              [](KaCManagerTime *m) { m->CheckMessage(); });
}

// The game step, the physics step and the render pass, after the drain. Physics runs
// whatever its active flag says, also in the frame that ends the loop.
void KaCKernel::StepFrame()
{
    if (GameEngineFlag)
    {
        try
        {
            GameEngine->Run();
        }
        catch (...)
        {
            WriteLog("KaCKernel::GameEngine ERROR in Run process");
        }
    }
    FrameStep<KaCManagerPhysics>(MANAGER_PHYSICS, "KaCKernel::KaCManagerPhysics ERROR in Physics process",
                                 [](KaCManagerPhysics *m) { m->Apply(); });
    FrameStep<KaCManagerOutput>(MANAGER_OUTPUT, "KaCKernel::ManagerOutput ERROR in Render process",
                                [](KaCManagerOutput *m) { m->Render(); });
}

// A close request is taken before every message, so that it ends even a drain that
// runs long: the quit goes through at once, ahead of whatever is still queued.
KaCMessage KaCKernel::NextMessage()
{
    if (KaTakeCloseRequest() || WindowCloseWaiting())
        return KaCMessage(KERNEL_QUIT, MESSAGE_ORIGIN_INPUT);
    return SharedData->FluxMessage.Pop();
}

// The input manager reads the window once a frame, before the drain; a drain that runs
// long looks at it again every so often for a close.
bool KaCKernel::WindowCloseWaiting()
{
    const auto Now = std::chrono::steady_clock::now();
    if (Now < NextWindowCheck)
        return false;
    NextWindowCheck = Now + WindowCheckInterval;
    KaCManagerInputCommand *Input = static_cast<KaCManagerInputCommand *>(ManagerTable[MANAGER_INPUTCOMMAND]);
    try
    {
        return Input != nullptr && Input->CloseWaiting();
    }
    catch (...)
    {
        return false;
    }
}

void KaCKernel::Drain(KaCMessage &Message)
{
    NextWindowCheck = std::chrono::steady_clock::now() + WindowCheckInterval;
    for (;;)
    {
        Message = NextMessage();
        const int id = Message.GetId();
        if (id != FLUX_EMPTY && id != NO_MESSAGE)
            Handle(Message);
        if (Message.GetId() == FLUX_EMPTY || Message.GetId() == KERNEL_QUIT)
            return;
    }
}

// While the message is handled its chain is the queue's handling chain: what the
// handling pushes, and every object it loads, descends from it.
void KaCKernel::Handle(KaCMessage &Message)
{
    SharedData->FluxMessage.SetHandlingChain(Message.GetChain());
    Dispatch(Message);
    if (GameEngineFlag)
    {
        try
        {
            GameEngine->InputMessage(&Message);
        }
        catch (...)
        {
            WriteLog("KaCKernel GameEngine in InputMessage process");
        }
    }
    try
    {
        InputMessage(&Message);
    }
    catch (...)
    {
        WriteLog("KaCKernel ERROR in InputMessage process");
    }
    SharedData->FluxMessage.SetHandlingChain(KaCLoadChain());
}

// Offers the message level by level, slot by slot; the group is looked up again for
// every manager, since an earlier one may have rewritten the id. A number the table
// does not know goes to the group its sender filed it under (the render API's resize
// and caption), which rewriting the id resets.
void KaCKernel::Dispatch(KaCMessage &Message)
{
    for (int level = 0; level < LevelCount; ++level)
        for (int slot = 0; slot < MANAGER_COUNT; ++slot)
        {
            KaCManager *manager = ManagerTable[slot];
            if (!manager)
                continue;
            try
            {
                const int known = MessageTable->GetGroup(Message.GetId());
                if (manager->GetPriority() == level && manager->HasGroup(known != 0 ? known : Message.GetGroup()))
                    manager->InputMessage(&Message);
            }
            catch (...)
            {
                SharedData->Log << "KaCKernel::ERROR in InputMessage process Manager:" << slot << std::endl;
            }
        }
}

void KaCKernel::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (MessagePtr->GetId() == KERNEL_QUIT)
    {
        if (SharedData->RenderInfo.GetRenderMode() == RENDERMODE_SDL)
            SDL_Quit();
        return;
    }
    MessagePtr->SetId(NO_MESSAGE);
    KA_GUARD_END("void KaCKernel::InputMessage(KaCMessage *MessagePtr)")
}
