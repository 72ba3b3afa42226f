// The render API manager (slot MANAGER_RENDER_API): opens the window and OpenGL context
// from "../Config/Render.cfg" (SDL, or Win32 with WGL on the platform layer), publishes
// the screen settings through the render record, answers KERNEL_QUIT, resize (390001)
// and caption (390002), and swaps every frame.
#ifndef KACMANAGERRENDERAPI_H
#define KACMANAGERRENDERAPI_H

#include <cstdint>
#include <string>

#include "manager/kacmanager.h"
#include "platform/kacwin32window.h"

class KaCFileIn;
struct SDL_Surface;

// Neither has a name in the message table: only code can send them.
constexpr int RENDERAPI_RESIZE_WINDOW = 390001;
constexpr int RENDERAPI_SET_CAPTION = 390002;

class KaCManagerRenderAPI : public KaCManager
{
public:
    static KaCManagerRenderAPI *CreateSingleton(void);

    KaCManagerRenderAPI();
    ~KaCManagerRenderAPI() override;

    void Init() override;
    void Reset() override {}
    void Reload() override {}
    void InputMessage(KaCMessage *MessagePtr) override;

    void KaSwapBuffers(void);
    void ReSizeScreen(void);
    void ReSizeScreen(int Width, int Height);
    bool LeaveContext(void);
    // The Win32 display switch; the argument is not consulted.
    void SetFullScreen(bool state);
    void ToggleFullScreen(void);
    static LRESULT CALLBACK RenderWindowProc(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam);

    int GetRenderMode() const { return RenderMode; }
    int GetScreenWidth() const { return ScreenWidth; }
    int GetScreenHeight() const { return ScreenHeight; }
    int GetScreenDepth() const { return ScreenDepth; }
    const std::string &GetTitle() const { return Title; }
    bool GetFullScreen() const { return FullScreen; }
    // Read by the input command manager for its devices' cooperative levels.
    HWND GetWindowHandle() const { return WindowHandle; }
    HDC GetDeviceContext() const { return DeviceContext; }
    HGLRC GetGLContext() const { return GLContext; }

private:
    void ReadSettings(KaCFileIn &In);
    void FillRenderInfo(void);
    void InitSDL(void);
    void InitWin32(void);
    void SetupPixelFormat(void);
    void SetupSDLPixelFormat(void);
    void SetupWin32PixelFormat(void);
    void CreateRenderWindow(void);
    void CreateSDLWindow(void);
    void CreateWin32Window(void);
    void RegisterWindowClass(void);
    void WindowMoved(HWND Window);
    // Logs the failed call and ends Init: the window or context is missing.
    [[noreturn]] void FailWin32Call(const char *Call);
    void ResizeWindow(int Width, int Height);
    void SetCaption(const std::string &Caption);
    // Logs Text with SDL's error text, quits SDL and ends the program with status 1.
    [[noreturn]] void FatalSDLFailure(const char *Text);

    int RenderMode;
    int ScreenWidth;
    int ScreenHeight;
    int ScreenDepth;
    int WindowLeft;
    int WindowTop;
    std::string Title;
    uint32_t SDLVideoFlags;
    SDL_Surface *Screen;
    HWND WindowHandle;
    HDC DeviceContext;
    HGLRC GLContext;
    HINSTANCE ModuleInstance;
    bool FullScreen;
};

#endif
