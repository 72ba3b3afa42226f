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
#include "platform/kacwgl.h"
#include "platform/kacwin32display.h"
#include "platform/kacwin32message.h"

namespace
{
const char *const SettingsFile = "../Config/Render.cfg";
const char *const SDLTitleSuffix = " SDL OpenGl Rendering";
const char *const Win32TitleSuffix = " Win32 OpenGl Rendering";
const char *const WindowClassName = "KalvadanEngine";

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
    WindowHandle = nullptr;
    DeviceContext = nullptr;
    GLContext = nullptr;
    ModuleInstance = GetModuleHandleA(nullptr);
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
        InitWin32();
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

// The window, its device context and the context are checked as they come: without
// one of them nothing could draw, and Init must not report success.
void KaCManagerRenderAPI::InitWin32(void)
{
    KA_GUARD_BEGIN
    CreateRenderWindow();
    DeviceContext = GetDC(WindowHandle);
    if (!DeviceContext)
        FailWin32Call("GetDC");
    SetupPixelFormat();
    GLContext = wglCreateContext(DeviceContext);
    if (!GLContext)
        FailWin32Call("wglCreateContext");
    if (!wglMakeCurrent(DeviceContext, GLContext))
        FailWin32Call("wglMakeCurrent");
    ReSizeScreen();
    KA_GUARD_END("void KaCManagerRenderAPI::InitWin32(void)")
}

void KaCManagerRenderAPI::FailWin32Call(const char *Call)
{
    const std::string text = std::string("FAILED ") + Call;
    WriteLog("KaCManagerRenderAPI::" + text);
    throw KaCExpInitObjectError(text);
}

void KaCManagerRenderAPI::SetupPixelFormat(void)
{
    KA_GUARD_BEGIN
    if (RenderMode == RENDERMODE_SDL)
        SetupSDLPixelFormat();
    else if (RenderMode == RENDERMODE_WIN32)
        SetupWin32PixelFormat();
    KA_GUARD_END("void KaCManagerRenderAPI::SetupPixelFormat(void)")
}

void KaCManagerRenderAPI::SetupSDLPixelFormat(void)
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
    KA_GUARD_END("void KaCManagerRenderAPI::SetupSDLPixelFormat(void)")
}

// Either failure is shown and creation goes on; the context that follows tells.
void KaCManagerRenderAPI::SetupWin32PixelFormat(void)
{
    KA_GUARD_BEGIN
    PIXELFORMATDESCRIPTOR Descriptor = {};
    Descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    Descriptor.nVersion = 1;
    Descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    Descriptor.iPixelType = PFD_TYPE_RGBA;
    Descriptor.cColorBits = static_cast<BYTE>(ScreenDepth);
    Descriptor.cDepthBits = static_cast<BYTE>(ScreenDepth);
    Descriptor.iLayerType = PFD_MAIN_PLANE;
    const int Format = ChoosePixelFormat(DeviceContext, &Descriptor);
    if (Format == 0)
        MessageBoxA(nullptr, "ChoosePixelFormat failed", "Error", MB_OK);
    if (!SetPixelFormat(DeviceContext, Format, &Descriptor))
        MessageBoxA(nullptr, "SetPixelFormat failed", "Error", MB_OK);
    KA_GUARD_END("void KaCManagerRenderAPI::SetupWin32PixelFormat(void)")
}

void KaCManagerRenderAPI::CreateRenderWindow(void)
{
    KA_GUARD_BEGIN
    if (RenderMode == RENDERMODE_SDL)
        CreateSDLWindow();
    else if (RenderMode == RENDERMODE_WIN32)
        CreateWin32Window();
    KA_GUARD_END("void KaCManagerRenderAPI::CreateRenderWindow(void)")
}

void KaCManagerRenderAPI::CreateSDLWindow(void)
{
    KA_GUARD_BEGIN
    Title += SDLTitleSuffix;
    Screen = SDL_SetVideoMode(ScreenWidth, ScreenHeight, ScreenDepth, SDLVideoFlags);
    if (!Screen)
        FatalSDLFailure("Failed to Create Window : ");
    SDL_WM_SetCaption(Title.c_str(), Title.c_str());
    KA_GUARD_END("void KaCManagerRenderAPI::CreateSDLWindow(void)")
}

// The client area is the screen size: the window rectangle is grown around it.
void KaCManagerRenderAPI::CreateWin32Window(void)
{
    KA_GUARD_BEGIN
    Title += Win32TitleSuffix;
    RegisterWindowClass();
    DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (FullScreen)
    {
        Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        ToggleFullScreen();
        ShowCursor(FALSE);
    }
    RECT Rect = {0, 0, ScreenWidth, ScreenHeight};
    AdjustWindowRect(&Rect, Style, FALSE);
    WindowHandle = CreateWindowExA(0, WindowClassName, Title.c_str(), Style, 0, 0, Rect.right - Rect.left,
                                   Rect.bottom - Rect.top, nullptr, nullptr, ModuleInstance, nullptr);
    if (!WindowHandle)
        FailWin32Call("CreateWindowExA");
    ShowWindow(WindowHandle, SW_SHOWNORMAL);
    UpdateWindow(WindowHandle);
    SetFocus(WindowHandle);
    KA_GUARD_END("void KaCManagerRenderAPI::CreateWin32Window(void)")
}

// A class left from an earlier start keeps its registration: the result is not tested.
void KaCManagerRenderAPI::RegisterWindowClass(void)
{
    KA_GUARD_BEGIN
    WNDCLASSA WindowClass = {};
    WindowClass.style = CS_HREDRAW | CS_VREDRAW;
    WindowClass.lpfnWndProc = RenderWindowProc;
    WindowClass.cbClsExtra = 0;
    WindowClass.cbWndExtra = 0;
    WindowClass.hInstance = ModuleInstance;
    WindowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    WindowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    WindowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
    WindowClass.lpszMenuName = nullptr;
    WindowClass.lpszClassName = WindowClassName;
    RegisterClassA(&WindowClass);
    KA_GUARD_END("void KaCManagerRenderAPI::RegisterWindowClass(void)")
}

// Once FullScreen is set the call does nothing; a refused switch ends the run through
// the quit request.
void KaCManagerRenderAPI::SetFullScreen(bool state)
{
    KA_GUARD_BEGIN
    if (FullScreen)
        return;
    DEVMODEA Settings = {};
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &Settings))
    {
        MessageBoxA(nullptr, "Could Not Enum Display Settings", "Error", MB_OK);
        return;
    }
    Settings.dmPelsWidth = static_cast<DWORD>(ScreenWidth);
    Settings.dmPelsHeight = static_cast<DWORD>(ScreenHeight);
    if (ChangeDisplaySettingsA(&Settings, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL)
    {
        MessageBoxA(nullptr, "Display Mode Not Compatible", "Error", MB_OK);
        PostQuitMessage(0);
    }
    KA_GUARD_END("void KaCManagerRenderAPI::SetFullScreen(bool state)")
}

void KaCManagerRenderAPI::ToggleFullScreen(void)
{
    KA_GUARD_BEGIN
    FullScreen = !FullScreen;
    SetFullScreen(FullScreen);
    KA_GUARD_END("void KaCManagerRenderAPI::ToggleFullScreen(void)")
}

LRESULT CALLBACK KaCManagerRenderAPI::RenderWindowProc(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam)
{
    KA_GUARD_BEGIN
    KaCManagerRenderAPI *Manager = KaCSingletonState<KaCManagerRenderAPI>::Instance;
    switch (Message)
    {
    case WM_CLOSE:
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_MOVE:
        if (Manager)
            Manager->WindowMoved(Window);
        return DefWindowProcA(Window, Message, wParam, lParam);
    case WM_SIZE:
        if (Manager && !Manager->FullScreen)
            Manager->ReSizeScreen(LOWORD(lParam), HIWORD(lParam));
        return 0;
    default:
        return DefWindowProcA(Window, Message, wParam, lParam);
    }
    KA_GUARD_END("LRESULT CALLBACK KaCManagerRenderAPI::RenderWindowProc(HWND Window, UINT Message, "
                 "WPARAM wParam, LPARAM lParam)")
}

// The outer corner, which the DirectInput mouse measures its window position from.
void KaCManagerRenderAPI::WindowMoved(HWND Window)
{
    KA_GUARD_BEGIN
    RECT Rect;
    if (GetWindowRect(Window, &Rect))
    {
        WindowLeft = Rect.left;
        WindowTop = Rect.top;
    }
    KA_GUARD_END("void KaCManagerRenderAPI::WindowMoved(HWND Window)")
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
    if (RenderMode == RENDERMODE_WIN32)
        SetWindowTextA(WindowHandle, Caption.c_str());
    else if (RenderMode == RENDERMODE_SDL)
        SDL_WM_SetCaption(Caption.c_str(), nullptr);
    KA_GUARD_END("void KaCManagerRenderAPI::SetCaption(const std::string &Caption)")
}

// Without a video surface (SDL quit at KERNEL_QUIT, or a failed resize) there is
// nothing to swap, and SDL would dereference its missing screen.
void KaCManagerRenderAPI::KaSwapBuffers(void)
{
    KA_GUARD_BEGIN
    if (RenderMode == RENDERMODE_WIN32)
        SwapBuffers(DeviceContext);
    else if (RenderMode == RENDERMODE_SDL && Screen && SDL_WasInit(SDL_INIT_VIDEO))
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

// The handles are cleared as they are released, so a second quit releases nothing twice.
// The window itself stays until the process ends.
bool KaCManagerRenderAPI::LeaveContext(void)
{
    KA_GUARD_BEGIN
    if (RenderMode == RENDERMODE_WIN32)
    {
        if (GLContext)
        {
            wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(GLContext);
            GLContext = nullptr;
        }
        if (DeviceContext)
        {
            ReleaseDC(WindowHandle, DeviceContext);
            DeviceContext = nullptr;
        }
        if (FullScreen)
        {
            ChangeDisplaySettingsA(nullptr, 0);
            ShowCursor(TRUE);
        }
        UnregisterClassA(WindowClassName, ModuleInstance);
    }
    else if (RenderMode == RENDERMODE_SDL)
    {
        SDL_Quit();
        Screen = nullptr;
    }
    return true;
    KA_GUARD_END("bool KaCManagerRenderAPI::LeaveContext(void)")
}
