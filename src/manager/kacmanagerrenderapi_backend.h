// The render API manager's platform half: one back end a render mode (SDL in
// kacmanagerrenderapi_sdl.cpp, Win32 on the platform layer in kacmanagerrenderapi_win32.cpp),
// made once at Init. The manager keeps the settings and the messages; the back end
// owns the window, the context and their handles.
#ifndef KACMANAGERRENDERAPI_BACKEND_H
#define KACMANAGERRENDERAPI_BACKEND_H

#include <memory>
#include <string>

#include "manager/kacmanagerrenderapi.h"

class KaCManagerRenderAPI::BackEnd
{
public:
    explicit BackEnd(KaCManagerRenderAPI &Manager) : Manager(Manager) {}
    // Releases nothing: the window and the context stay until LeaveContext.
    virtual ~BackEnd() = default;
    BackEnd(const BackEnd &) = delete;
    BackEnd &operator=(const BackEnd &) = delete;

    // Opens the window and makes its context current, the viewport included.
    virtual void Open(void) = 0;
    // The new size of message 390001, after the manager's log line.
    virtual void Resize(int Width, int Height) = 0;
    // The window shows Caption; the title field is not changed.
    virtual void SetCaption(const std::string &Caption) = 0;
    virtual void SwapBuffers(void) = 0;
    // Releases what Open made; a second call releases nothing twice.
    virtual void Leave(void) = 0;

    virtual HWND GetWindowHandle(void) const { return nullptr; }
    virtual HDC GetDeviceContext(void) const { return nullptr; }
    virtual HGLRC GetGLContext(void) const { return nullptr; }

protected:
    KaCManagerRenderAPI &Manager;
};

#endif
