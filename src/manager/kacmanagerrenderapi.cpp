#include "manager/kacmanagerrenderapi.h"

#include <SDL/SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacfilein.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kacsingleton.h"

namespace
{
const char *const SettingsFile = "../Config/Render.cfg";
const char *const SDLTitleSuffix = " SDL OpenGl Rendering";

void WriteLog(const std::string &Text)
{
    SharedData->Log << Text << std::endl;
}
}

KaCManagerRenderAPI *KaCManagerRenderAPI::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return KaCreateSingleton<KaCManagerRenderAPI>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerRenderAPI* KaCManagerRenderAPI::CreateSingleton(void)")
}

KaCManagerRenderAPI::KaCManagerRenderAPI()
KA_GUARD_BEGIN
    RenderMode = RENDERMODE_WIN32;
    ScreenWidth = 1024;
    ScreenHeight = 768;
    ScreenDepth = 32;
    WindowLeft = 0;
    WindowTop = 0;
    Title = "Kalvadan Engine Beta 5";
    SDLVideoFlags = 0;
    Screen = nullptr;
    FullScreen = false;
KA_GUARD_END("KaCManagerRenderAPI::KaCManagerRenderAPI(void)")

// A destructor cannot pass a failure on: its record is written, then the program ends.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
KaCManagerRenderAPI::~KaCManagerRenderAPI()
{
    KA_GUARD_BEGIN
    typedef KaCSingletonState<KaCManagerRenderAPI> State;
    if (State::Instance == this)
    {
        State::Created = false;
        State::Instance = nullptr;
    }
    KA_GUARD_END("KaCManagerRenderAPI::~KaCManagerRenderAPI(void)")
}
#pragma GCC diagnostic pop

void KaCManagerRenderAPI::Init()
{
    KA_GUARD_BEGIN
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_RENDERAPI);
    // The record points at the constructor's values before the file is read: when the
    // file is missing, the kernel, the input and the clocks still read a valid record.
    FillRenderInfo();
    KaCFileIn In(SettingsFile);
    ReadSettings(In);
    if (RenderMode == RENDERMODE_SDL)
        InitSDL();
    else if (RenderMode == RENDERMODE_WIN32)
    {
        WriteLog("KaCManagerRenderAPI::Render mode 1 is not available in this build");
        throw KaCExpInitObjectError("Render mode 1 is not available in this build");
    }
    WriteLog("KaCManagerRenderAPI::INIT SUCESS");
    SharedData->FluxConsol << std::string("KaCManagerRenderAPI::INIT SUCESS");
    SharedData->FluxConsol.Endl();
    In.Close();
    KA_GUARD_END("void KaCManagerRenderAPI::Init(void)")
}

// A key the file no longer reaches keeps the constructor's value.
void KaCManagerRenderAPI::ReadSettings(KaCFileIn &In)
{
    KA_GUARD_BEGIN
    In.ReadInt("RenderMode", &RenderMode);
    In.ReadInt("ScreenWidth", &ScreenWidth);
    In.ReadInt("ScreenHeight", &ScreenHeight);
    In.ReadInt("ScreenDepth", &ScreenDepth);
    In.ReadBool("FullScreen", &FullScreen);
    KA_GUARD_END("void KaCManagerRenderAPI::ReadSettings(KaCFileIn &In)")
}

void KaCManagerRenderAPI::FillRenderInfo(void)
{
    KA_GUARD_BEGIN
    KaCRenderInfo &Info = SharedData->RenderInfo;
    Info.SetRenderMode(&RenderMode);
    Info.SetScreenWidth(&ScreenWidth);
    Info.SetScreenHeight(&ScreenHeight);
    Info.SetScreenDepth(&ScreenDepth);
    Info.SetWindowLeft(&WindowLeft);
    Info.SetWindowTop(&WindowTop);
    Info.SetTitle(&Title);
    KA_GUARD_END("void KaCManagerRenderAPI::FillRenderInfo(void)")
}

void KaCManagerRenderAPI::InitSDL(void)
{
    KA_GUARD_BEGIN
    // A failed start is only logged: the video-info query that follows ends the run.
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        WriteLog(std::string("Failed initializing SDL Video : ") + SDL_GetError());
    SetupPixelFormat();
    CreateRenderWindow();
    ReSizeScreen();
    KA_GUARD_END("void KaCManagerRenderAPI::InitSDL(void)")
}

void KaCManagerRenderAPI::SetupPixelFormat(void)
{
    KA_GUARD_BEGIN
    if (!SDL_GetVideoInfo())
        FatalSDLFailure("Failed getting Video Info : ");
    SDLVideoFlags = SDL_OPENGL;
    static const struct
    {
        SDL_GLattr Attribute;
        bool IsDepth;
        int Value;
    } Attributes[] = {
        {SDL_GL_DOUBLEBUFFER, false, 1},     {SDL_GL_DEPTH_SIZE, true, 0},
        {SDL_GL_STENCIL_SIZE, false, 0},     {SDL_GL_ACCUM_RED_SIZE, false, 0},
        {SDL_GL_ACCUM_GREEN_SIZE, false, 0}, {SDL_GL_ACCUM_BLUE_SIZE, false, 0},
        {SDL_GL_ACCUM_ALPHA_SIZE, false, 0},
    };
    for (const auto &attribute : Attributes)
        SDL_GL_SetAttribute(attribute.Attribute, attribute.IsDepth ? ScreenDepth : attribute.Value);
    KA_GUARD_END("void KaCManagerRenderAPI::SetupPixelFormat(void)")
}

void KaCManagerRenderAPI::CreateRenderWindow(void)
{
    KA_GUARD_BEGIN
    Title += SDLTitleSuffix;
    Screen = SDL_SetVideoMode(ScreenWidth, ScreenHeight, ScreenDepth, SDLVideoFlags);
    if (!Screen)
        FatalSDLFailure("Failed to Create Window : ");
    SDL_WM_SetCaption(Title.c_str(), Title.c_str());
    KA_GUARD_END("void KaCManagerRenderAPI::CreateRenderWindow(void)")
}

void KaCManagerRenderAPI::FatalSDLFailure(const char *Text)
{
    WriteLog(std::string(Text) + SDL_GetError());
    SDL_Quit();
    std::exit(1);
}

void KaCManagerRenderAPI::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    switch (MessagePtr->GetId())
    {
    case KERNEL_QUIT:
        LeaveContext();
        WriteLog("KaCManagerRenderAPI::ShutDown");
        break;
    case RENDERAPI_RESIZE_WINDOW:
        ResizeWindow(MessagePtr->GetParameterNumberAsInt(0), MessagePtr->GetParameterNumberAsInt(1));
        break;
    case RENDERAPI_SET_CAPTION:
        SetCaption(MessagePtr->GetParameterNumberAsString(0));
        break;
    default:
        break;
    }
    KA_GUARD_END("void KaCManagerRenderAPI::InputMessage(KaCMessage *MessagePtr)")
}

void KaCManagerRenderAPI::ResizeWindow(int Width, int Height)
{
    KA_GUARD_BEGIN
    WriteLog(std::string(" Resizing SDL window : ") + SDL_GetError());
    if (RenderMode != RENDERMODE_SDL)
        return;
    Screen = SDL_SetVideoMode(Width, Height, ScreenDepth, SDLVideoFlags);
    ReSizeScreen(Width, Height);
    if (!Screen)
        WriteLog(std::string(" Failed resizing SDL window : ") + SDL_GetError());
    KA_GUARD_END("void KaCManagerRenderAPI::ResizeWindow(int Width, int Height)")
}

// The title field keeps its value: only the window shows the new caption.
void KaCManagerRenderAPI::SetCaption(const std::string &Caption)
{
    KA_GUARD_BEGIN
    if (RenderMode == RENDERMODE_SDL)
        SDL_WM_SetCaption(Caption.c_str(), nullptr);
    KA_GUARD_END("void KaCManagerRenderAPI::SetCaption(const std::string &Caption)")
}

// Without a video surface (SDL quit at KERNEL_QUIT, or a failed resize) there is
// nothing to swap, and SDL would dereference its missing screen.
void KaCManagerRenderAPI::KaSwapBuffers(void)
{
    KA_GUARD_BEGIN
    if (RenderMode == RENDERMODE_SDL && Screen && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_GL_SwapBuffers();
    KA_GUARD_END("void KaCManagerRenderAPI::KaSwapBuffers(void)")
}

void KaCManagerRenderAPI::ReSizeScreen(void)
{
    KA_GUARD_BEGIN
    if (ScreenHeight == 0)
        ScreenHeight = 1;
    if (RenderMode != RENDERMODE_SDL && RenderMode != RENDERMODE_WIN32)
        return;
    glViewport(0, 0, ScreenWidth, ScreenHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, double(ScreenWidth) / double(ScreenHeight), 1.0, 150.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    KA_GUARD_END("void KaCManagerRenderAPI::ReSizeScreen(void)")
}

void KaCManagerRenderAPI::ReSizeScreen(int Width, int Height)
{
    KA_GUARD_BEGIN
    ScreenWidth = Width;
    ScreenHeight = Height;
    ReSizeScreen();
    KA_GUARD_END("void KaCManagerRenderAPI::ReSizeScreen(int Width, int Height)")
}

bool KaCManagerRenderAPI::LeaveContext(void)
{
    KA_GUARD_BEGIN
    if (RenderMode == RENDERMODE_SDL)
    {
        SDL_Quit();
        Screen = nullptr;
    }
    return true;
    KA_GUARD_END("bool KaCManagerRenderAPI::LeaveContext(void)")
}
