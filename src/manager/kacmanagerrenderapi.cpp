#include "manager/kacmanagerrenderapi.h"

#include <SDL/SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacfilein.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "common/kacuserreport.h"
#include "manager/kacmanagerrenderapi_backend.h"

namespace
{
const char *const SettingsFile = "../Config/Render.cfg";

// What a window can have. A side of 0 takes the screen's. OpenGL drivers here draw at
// most 16384 pixels a side (Mesa's viewport limit), and SDL and GDI know colour depths
// from 8 to 32 bits.
const int MaxScreenSide = 16384;
const int MinScreenDepth = 8;
const int MaxScreenDepth = 32;

bool IsScreenSide(int Side)
{
    return Side >= 0 && Side <= MaxScreenSide;
}

void WriteLog(const std::string &Text)
{
    SharedData->Log << Text << std::endl;
}
}

KaCManagerRenderAPI *KaCManagerRenderAPI::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerRenderAPI>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerRenderAPI* KaCManagerRenderAPI::CreateSingleton(void)")
}

KaCManagerRenderAPI::KaCManagerRenderAPI()
KA_GUARD_BEGIN_WITH(KaCManager("KaCManagerRenderAPI"))
    RenderMode = RENDERMODE_WIN32;
    ScreenWidth = 1024;
    ScreenHeight = 768;
    ScreenDepth = 32;
    WindowLeft = 0;
    WindowTop = 0;
    Title = "Kalvadan Engine Beta 5";
    FullScreen = false;
KA_GUARD_END("KaCManagerRenderAPI::KaCManagerRenderAPI(void)")

// The render record reads through this manager's fields: once they are gone it goes back to
// its neutral values instead of pointing into freed memory.
KaCManagerRenderAPI::~KaCManagerRenderAPI()
{
    if (SharedData != nullptr && SharedData->RenderInfo.ReadsModeFrom(&RenderMode))
        SharedData->RenderInfo = KaCRenderInfo();
}

void KaCManagerRenderAPI::Init()
{
    KA_GUARD_BEGIN
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_RENDERAPI);
    // The record points at the constructor's values before the file is read: when the
    // file is missing, the kernel, the input and the clocks still read a valid record.
    FillRenderInfo();
    NoWindowReason = std::string(SettingsFile) + " could not be read";
    KaCFileIn In(SettingsFile);
    ReadSettings(In);
    // Set before it opens: the Win32 window procedure resizes through the manager while
    // the window is being made.
    if (RenderMode == RENDERMODE_SDL)
        Platform = MakeSDLBackEnd(*this);
    else if (RenderMode == RENDERMODE_WIN32)
        Platform = MakeWin32BackEnd(*this);
    else
        NoWindowReason = "RenderMode " + std::to_string(RenderMode) + " in " + SettingsFile +
                         " is neither 0 (SDL) nor 1 (Win32)";
    if (Platform)
    {
        RefuseImpossibleWindow();
        NoWindowReason = "the window could not be opened";
        Platform->Open();
        NoWindowReason.clear();
    }
    WriteInitLine();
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

// A size or depth that no window can have ends the start with one line saying what the
// file may hold, before any window is tried.
void KaCManagerRenderAPI::RefuseImpossibleWindow(void)
{
    KA_GUARD_BEGIN
    if (IsScreenSide(ScreenWidth) && IsScreenSide(ScreenHeight) && ScreenDepth >= MinScreenDepth &&
        ScreenDepth <= MaxScreenDepth)
        return;
    KaFatalStop("KaCManagerRenderAPI::ERROR " + std::string(SettingsFile) + " asks for a " +
                std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + " window of depth " +
                std::to_string(ScreenDepth) + ": ScreenWidth and ScreenHeight go from 0 (the screen's own) to " +
                std::to_string(MaxScreenSide) + ", ScreenDepth from " + std::to_string(MinScreenDepth) + " to " +
                std::to_string(MaxScreenDepth));
    KA_GUARD_END("void KaCManagerRenderAPI::RefuseImpossibleWindow(void)")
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

void KaCManagerRenderAPI::ShutDown()
{
    LeaveContext();
    KaCManager::ShutDown();
}

void KaCManagerRenderAPI::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (AnswerKernelMessage(MessagePtr->GetId()))
        return;
    switch (MessagePtr->GetId())
    {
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

// The line names SDL in either mode; only the SDL window changes its video mode.
void KaCManagerRenderAPI::ResizeWindow(int Width, int Height)
{
    KA_GUARD_BEGIN
    WriteLog(std::string(" Resizing SDL window : ") + SDL_GetError());
    if (Platform)
        Platform->Resize(Width, Height);
    KA_GUARD_END("void KaCManagerRenderAPI::ResizeWindow(int Width, int Height)")
}

// The title field keeps its value: only the window shows the new caption.
void KaCManagerRenderAPI::SetCaption(const std::string &Caption)
{
    KA_GUARD_BEGIN
    if (Platform)
        Platform->SetCaption(Caption);
    KA_GUARD_END("void KaCManagerRenderAPI::SetCaption(const std::string &Caption)")
}

void KaCManagerRenderAPI::KaSwapBuffers(void)
{
    KA_GUARD_BEGIN
    if (Platform)
        Platform->SwapBuffers();
    KA_GUARD_END("void KaCManagerRenderAPI::KaSwapBuffers(void)")
}

void KaCManagerRenderAPI::ReSizeScreen(void)
{
    KA_GUARD_BEGIN
    if (ScreenHeight == 0)
        ScreenHeight = 1;
    if (!Platform)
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

// The window itself stays until the process ends.
bool KaCManagerRenderAPI::LeaveContext(void)
{
    KA_GUARD_BEGIN
    if (Platform)
        Platform->Leave();
    return true;
    KA_GUARD_END("bool KaCManagerRenderAPI::LeaveContext(void)")
}

HWND KaCManagerRenderAPI::GetWindowHandle() const
{
    return Platform ? Platform->GetWindowHandle() : nullptr;
}

HDC KaCManagerRenderAPI::GetDeviceContext() const
{
    return Platform ? Platform->GetDeviceContext() : nullptr;
}

HGLRC KaCManagerRenderAPI::GetGLContext() const
{
    return Platform ? Platform->GetGLContext() : nullptr;
}
