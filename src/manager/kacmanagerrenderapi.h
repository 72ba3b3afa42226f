// The render API manager (slot MANAGER_RENDER_API): opens the window and OpenGL context
// from "../Config/Render.cfg" (SDL, or Win32 with WGL on the platform layer), publishes
// the screen settings through the render record, answers KERNEL_QUIT, resize (390001)
// and caption (390002), and swaps every frame. A size or depth no window can have ends
// the start; why a run has no window is kept for the kernel to tell.
#ifndef KACMANAGERRENDERAPI_H
#define KACMANAGERRENDERAPI_H

#include <memory>
#include <string>

#include "common/kacmessage.h"
#include "manager/kacmanager.h"
#include "platform/kacwin32window.h"

class KaCFileIn;

// Neither has a name in the message table: only code can send them.
constexpr int RENDERAPI_RESIZE_WINDOW = 390001;
constexpr int RENDERAPI_SET_CAPTION = 390002;

// The table gives a number it does not know no group, so the sender files the resize
// and caption messages under the manager's group; the kernel delivers by that group.
inline KaCMessage KaRenderAPIMessage(int Id, int Origin = MESSAGE_ORIGIN_DEFAULT)
{
    KaCMessage Message(Id, Origin);
    Message.SetGroup(GROUP_MANAGER_RENDERAPI);
    return Message;
}

class KaCManagerRenderAPI : public KaCManager
{
public:
    static KaCManagerRenderAPI *CreateSingleton(void);

    KaCManagerRenderAPI();
    // Out of line: the back end is a complete type only there.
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
    // Why the run has no window; empty once the window is open.
    const std::string &GetNoWindowReason() const { return NoWindowReason; }
    // Read by the input command manager for its devices' cooperative levels; null
    // outside Win32 mode.
    HWND GetWindowHandle() const;
    HDC GetDeviceContext() const;
    HGLRC GetGLContext() const;

protected:
    // Leaves the GL context before the ShutDown line.
    void ShutDown() override;

private:
    // Each platform's half of the manager, made once at Init for render mode 0 or 1.
    class BackEnd;
    class SDLBackEnd;
    class Win32BackEnd;
    static std::unique_ptr<BackEnd> MakeSDLBackEnd(KaCManagerRenderAPI &Manager);
    static std::unique_ptr<BackEnd> MakeWin32BackEnd(KaCManagerRenderAPI &Manager);

    void ReadSettings(KaCFileIn &In);
    void RefuseImpossibleWindow(void);
    void FillRenderInfo(void);
    void WindowMoved(HWND Window);
    void ResizeWindow(int Width, int Height);
    void SetCaption(const std::string &Caption);

    int RenderMode;
    int ScreenWidth;
    int ScreenHeight;
    int ScreenDepth;
    int WindowLeft;
    int WindowTop;
    std::string Title;
    bool FullScreen;
    std::string NoWindowReason = "the render API manager did not start";
    // Null while no window is wanted: before Init, or a render mode other than 0 and 1.
    std::unique_ptr<BackEnd> Platform;
};

#endif
