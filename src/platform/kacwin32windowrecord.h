// The record behind a window handle: the X window that stands for the client area, the
// window's class and style, the geometry last reported to its procedure, and the child
// window that GLX draws into once a pixel format is set (an X window cannot change its
// visual). The layer's windows live for the run, so a handle never dangles.
#ifndef KACWIN32WINDOWRECORD_H
#define KACWIN32WINDOWRECORD_H

#include <X11/Xlib.h>
#include <GL/glx.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kacwin32window.h"

class KaCWin32DeviceContext
{
public:
    KaCWin32Window *Window = nullptr;
};

struct KaCWin32Class
{
    std::string Name;
    UINT Style = 0;
    WNDPROC Procedure = nullptr;
    HINSTANCE Instance = nullptr;
    HBRUSH Background = nullptr;
};

class KaCWin32Window
{
public:
    KaCWin32Window();

    // Creates the X window for a client rectangle in root pixels.
    bool Create(const KaCWin32Class &Class, const char *Title, DWORD Style, const RECT &Client);
    bool IsAlive() const { return XWindow != 0; }
    // Maps the window and waits a little for the server (or a window manager) to show it.
    void Map(void);
    void Unmap(void);
    void SetTitle(const char *Title);
    // The client rectangle in root pixels, asked of the server.
    bool QueryClientRect(RECT &Client) const;
    bool HasFocus(void) const;
    void SetCursorHidden(bool Hidden);
    // Gives the window a drawing child with the visual of the pixel format.
    bool AttachPixelFormat(int Index, GLXFBConfig Config);
    // Keeps the drawing child as large as the client area.
    void FitDrawingWindow(void);
    // The X window is gone (destroyed by anyone): the record stays, empty.
    void Forget(void);

    ::Window XWindow = 0;
    ::Window GLWindow = 0;
    Colormap GLColormap = 0;
    GLXFBConfig Config = nullptr;
    int PixelFormat = 0;
    std::string ClassName;
    WNDPROC Procedure = nullptr;
    DWORD Style = 0;
    // Client area in root pixels, as last reported to the procedure.
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool Minimised = false;
    bool CursorHidden = false;
    KaCWin32DeviceContext DeviceContext;
};

// Every window the layer made, in creation order.
std::vector<std::unique_ptr<KaCWin32Window>> &KaWin32Windows(void);
// The record of a top-level X window, or null.
KaCWin32Window *KaFindWin32Window(::Window XWindow);
// A handle this layer gave out (its X window may be gone).
bool KaIsKnownWindow(HWND Window);
// A handle this layer gave out, whose X window still exists.
bool KaIsLiveWindow(HWND Window);
// Height of the notional frame above the client area for a style.
int KaCaptionHeight(DWORD Style);

#endif
