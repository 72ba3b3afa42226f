// Render mode 1: the engine's own window class and window, a GDI pixel format and a WGL
// context on the platform layer; the window procedure, and the display switch of the
// full screen.
#include "manager/kacmanagerrenderapi_backend.h"

#include <cstdint>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacshareddata.h"
#include "platform/kacwgl.h"
#include "platform/kacwin32display.h"
#include "platform/kacwin32message.h"

namespace
{
const char *const Win32TitleSuffix = " Win32 OpenGl Rendering";
const char *const WindowClassName = "KalvadanEngine";

void WriteLog(const std::string &Text)
{
    SharedData->Log << Text << std::endl;
}

// Logs the failed call and ends Init: the window or context is missing.
[[noreturn]] void FailWin32Call(const char *Call)
{
    const std::string text = std::string("FAILED ") + Call;
    WriteLog("KaCManagerRenderAPI::" + text);
    throw KaCExpInitObjectError(text);
}
}

class KaCManagerRenderAPI::Win32BackEnd : public KaCManagerRenderAPI::BackEnd
{
public:
    explicit Win32BackEnd(KaCManagerRenderAPI &Manager)
        : BackEnd(Manager), ModuleInstance(GetModuleHandleA(nullptr))
    {
    }

    void Open(void) override;
    // The window procedure follows the window's size; this message only logs.
    void Resize(int, int) override {}
    void SetCaption(const std::string &Caption) override;
    void SwapBuffers(void) override;
    void Leave(void) override;

    HWND GetWindowHandle(void) const override { return WindowHandle; }
    HDC GetDeviceContext(void) const override { return DeviceContext; }
    HGLRC GetGLContext(void) const override { return GLContext; }

private:
    void SetupPixelFormat(void);
    void CreateRenderWindow(void);
    void RegisterWindowClass(void);
    void TakeDisplaySides(void);

    HWND WindowHandle = nullptr;
    HDC DeviceContext = nullptr;
    HGLRC GLContext = nullptr;
    HINSTANCE ModuleInstance;
};

std::unique_ptr<KaCManagerRenderAPI::BackEnd> KaCManagerRenderAPI::MakeWin32BackEnd(KaCManagerRenderAPI &Manager)
{
    return std::make_unique<Win32BackEnd>(Manager);
}

// The window, its device context and the context are checked as they come: without
// one of them nothing could draw, and Init must not report success.
void KaCManagerRenderAPI::Win32BackEnd::Open(void)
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
    Manager.ReSizeScreen();
    KA_GUARD_END("void KaCManagerRenderAPI::Win32BackEnd::Open(void)")
}

// Either failure is shown and creation goes on; the context that follows tells.
void KaCManagerRenderAPI::Win32BackEnd::SetupPixelFormat(void)
{
    KA_GUARD_BEGIN
    PIXELFORMATDESCRIPTOR Descriptor = {};
    Descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    Descriptor.nVersion = 1;
    Descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    Descriptor.iPixelType = PFD_TYPE_RGBA;
    Descriptor.cColorBits = static_cast<BYTE>(Manager.ScreenDepth);
    Descriptor.cDepthBits = static_cast<BYTE>(Manager.ScreenDepth);
    Descriptor.iLayerType = PFD_MAIN_PLANE;
    const int Format = ChoosePixelFormat(DeviceContext, &Descriptor);
    if (Format == 0)
        MessageBoxA(nullptr, "ChoosePixelFormat failed", "Error", MB_OK);
    if (!SetPixelFormat(DeviceContext, Format, &Descriptor))
        MessageBoxA(nullptr, "SetPixelFormat failed", "Error", MB_OK);
    KA_GUARD_END("void KaCManagerRenderAPI::Win32BackEnd::SetupPixelFormat(void)")
}

// The client area is the screen size: the window rectangle is grown around it.
void KaCManagerRenderAPI::Win32BackEnd::CreateRenderWindow(void)
{
    KA_GUARD_BEGIN
    Manager.Title += Win32TitleSuffix;
    TakeDisplaySides();
    RegisterWindowClass();
    DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (Manager.FullScreen)
    {
        Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        Manager.ToggleFullScreen();
        ShowCursor(FALSE);
    }
    RECT Rect = {0, 0, Manager.ScreenWidth, Manager.ScreenHeight};
    AdjustWindowRect(&Rect, Style, FALSE);
    WindowHandle = CreateWindowExA(0, WindowClassName, Manager.Title.c_str(), Style, 0, 0, Rect.right - Rect.left,
                                   Rect.bottom - Rect.top, nullptr, nullptr, ModuleInstance, nullptr);
    if (!WindowHandle)
        FailWin32Call("CreateWindowExA");
    ShowWindow(WindowHandle, SW_SHOWNORMAL);
    UpdateWindow(WindowHandle);
    SetFocus(WindowHandle);
    KA_GUARD_END("void KaCManagerRenderAPI::Win32BackEnd::CreateRenderWindow(void)")
}

// A side of 0 takes the display's, as SDL's video mode does.
void KaCManagerRenderAPI::Win32BackEnd::TakeDisplaySides(void)
{
    KA_GUARD_BEGIN
    DEVMODEA Current = {};
    if ((Manager.ScreenWidth != 0 && Manager.ScreenHeight != 0) ||
        !EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &Current))
        return;
    if (Manager.ScreenWidth == 0)
        Manager.ScreenWidth = static_cast<int>(Current.dmPelsWidth);
    if (Manager.ScreenHeight == 0)
        Manager.ScreenHeight = static_cast<int>(Current.dmPelsHeight);
    KA_GUARD_END("void KaCManagerRenderAPI::Win32BackEnd::TakeDisplaySides(void)")
}

// A class left from an earlier start keeps its registration: the result is not tested.
void KaCManagerRenderAPI::Win32BackEnd::RegisterWindowClass(void)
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
    KA_GUARD_END("void KaCManagerRenderAPI::Win32BackEnd::RegisterWindowClass(void)")
}

void KaCManagerRenderAPI::Win32BackEnd::SetCaption(const std::string &Caption)
{
    KA_GUARD_BEGIN
    SetWindowTextA(WindowHandle, Caption.c_str());
    KA_GUARD_END("void KaCManagerRenderAPI::Win32BackEnd::SetCaption(const std::string &Caption)")
}

void KaCManagerRenderAPI::Win32BackEnd::SwapBuffers(void)
{
    KA_GUARD_BEGIN
    ::SwapBuffers(DeviceContext);
    KA_GUARD_END("void KaCManagerRenderAPI::Win32BackEnd::SwapBuffers(void)")
}

// The handles are cleared as they are released, so a second quit releases nothing twice.
void KaCManagerRenderAPI::Win32BackEnd::Leave(void)
{
    KA_GUARD_BEGIN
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
    if (Manager.FullScreen)
    {
        ChangeDisplaySettingsA(nullptr, 0);
        ShowCursor(TRUE);
    }
    UnregisterClassA(WindowClassName, ModuleInstance);
    KA_GUARD_END("void KaCManagerRenderAPI::Win32BackEnd::Leave(void)")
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
