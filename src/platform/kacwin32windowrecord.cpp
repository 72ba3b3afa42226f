/*
 * Backs each window handle with a record that owns an X window standing for the client area and,
 * once a pixel format is attached, a child X window with that format's visual for GLX to draw
 * into. Create makes the top-level window and gives it its title and window manager hints. Map,
 * Unmap, SetTitle, QueryClientRect, HasFocus and the cursor calls talk to the server only while
 * the record is alive, that is while XWindow is not 0. Forget empties a record without taking it
 * out of the list from KaWin32Windows, so KaIsKnownWindow and KaIsLiveWindow can tell an emptied
 * handle from a live one. Calls that may raise protocol errors are bracketed by a KaCXErrorTrap,
 * whose Failed syncs with the server.
 */
#include "platform/kacwin32windowrecord.h"

#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/kacxdisplay.h"

namespace
{
// How long Map waits for a window manager to show a window.
const int MapWaitMilliseconds = 2000;

// The system colour brush of the window background is white; every other brush black.
unsigned long BackgroundPixel(Display *display, HBRUSH Brush)
{
    const int screen = DefaultScreen(display);
    // Win32 passes a system colour as its index plus one cast to a brush, so only the value 6
    // (COLOR_WINDOW + 1) picks white; null and every other value give black.
    const bool windowColour = reinterpret_cast<intptr_t>(Brush) == COLOR_WINDOW + 1;
    return windowColour ? WhitePixel(display, screen) : BlackPixel(display, screen);
}

// A popup has no caption or border: window managers that read Motif hints leave it bare.
void AskForNoDecoration(Display *display, ::Window XWindow)
{
    const long hints[5] = {2, 0, 0, 0, 0}; // flags: decorations; decorations: none
    // The property's type is the atom itself and its format is 32, so Xlib takes the five values
    // from an array of longs.
    const Atom motif = KaXAtom("_MOTIF_WM_HINTS");
    XChangeProperty(display, XWindow, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(hints), 5);
}

// Names the window's class for the window manager, asks for WM_DELETE_WINDOW so that closing the
// window arrives as a client message, and gives the creation position as user-specified so that a
// manager places the window there.
void SetWindowManagerHints(Display *display, ::Window XWindow, const std::string &ClassName, DWORD Style, int X,
                           int Y)
{
    XClassHint classHint;
    // XClassHint holds non-const char pointers, so the name is copied into a local string that
    // lives until XSetClassHint returns; the one copy serves as both name and class.
    std::string name = ClassName;
    classHint.res_name = &name[0];
    classHint.res_class = &name[0];
    XSetClassHint(display, XWindow, &classHint);
    Atom deleteWindow = KaXAtom("WM_DELETE_WINDOW");
    XSetWMProtocols(display, XWindow, &deleteWindow, 1);
    XSizeHints sizeHints = {};
    sizeHints.flags = USPosition;
    sizeHints.x = X;
    sizeHints.y = Y;
    XSetWMNormalHints(display, XWindow, &sizeHints);
    if (Style & WS_POPUP)
        AskForNoDecoration(display, XWindow);
}

// Builds a 1 by 1 cursor whose single pixel is clear in its mask, so nothing is drawn; it is made
// on the first call and the same cursor is answered ever after.
Cursor BlankCursor(Display *display, ::Window XWindow)
{
    static Cursor Blank = None;
    if (Blank == None)
    {
        static const char nothing[1] = {0};
        const Pixmap pixmap = XCreateBitmapFromData(display, XWindow, nothing, 1, 1);
        XColor black = {};
        Blank = XCreatePixmapCursor(display, pixmap, pixmap, &black, &black, 0, 0);
        // The cursor keeps what it needs of the pixmap, so the pixmap can be freed at once.
        XFreePixmap(display, pixmap);
    }
    return Blank;
}
}

KaCWin32Window::KaCWin32Window()
{
    // The device context points back at its own window, so a device context handle leads to the
    // record.
    DeviceContext.Window = this;
}

bool KaCWin32Window::Create(const KaCWin32Class &Class, const char *Title, DWORD WindowStyle, const RECT &Client)
{
    Display *display = KaXDisplay();
    // Without a server no window is made and the record stays empty.
    if (!display)
        return false;
    X = Client.left;
    Y = Client.top;
    // X has no empty windows: a zero size becomes one pixel.
    Width = std::max<int>(1, Client.right - Client.left);
    // For example a rectangle from 10,20 to 10,500 gives Width 1 and Height 480.
    Height = std::max<int>(1, Client.bottom - Client.top);
    XSetWindowAttributes attributes = {};
    // StructureNotifyMask brings the MapNotify that Map waits for.
    attributes.event_mask = StructureNotifyMask | KeyPressMask | ButtonPressMask;
    attributes.background_pixel = BackgroundPixel(display, Class.Background);
    // The trap's Failed syncs with the server, so an error from XCreateWindow shows up here rather
    // than at some later call.
    const KaCXErrorTrap trap;
    const ::Window created = XCreateWindow(display, DefaultRootWindow(display), X, Y, Width, Height, 0,
                                           CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask,
                                           &attributes);
    if (trap.Failed() || created == 0)
        return false;
    // The fields are set only once the window exists, so a failed Create leaves XWindow at 0 and
    // the record not alive.
    XWindow = created;
    ClassName = Class.Name;
    Procedure = Class.Procedure;
    Style = WindowStyle;
    // SetTitle checks IsAlive, so it must come after XWindow is set.
    SetTitle(Title);
    SetWindowManagerHints(display, XWindow, ClassName, Style, X, Y);
    return true;
}

void KaCWin32Window::Map(void)
{
    Display *display = KaXDisplay();
    if (!display || !IsAlive())
        return;
    XMapWindow(display, XWindow);
    // The map request has to reach the server before the wait begins.
    XFlush(display);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(MapWaitMilliseconds);
    XEvent event;
    // Takes only this window's MapNotify off the queue and leaves other events in place. Each pass
    // waits up to 10 milliseconds for the connection to become readable; after
    // MapWaitMilliseconds, 2 seconds, it returns without a sign of failure, as when a window
    // manager never shows the window.
    while (!XCheckTypedWindowEvent(display, XWindow, MapNotify, &event))
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return;
        pollfd wait = {ConnectionNumber(display), POLLIN, 0};
        poll(&wait, 1, 10);
    }
}

void KaCWin32Window::Unmap(void)
{
    if (Display *display = KaXDisplay(); display && IsAlive())
        XUnmapWindow(display, XWindow);
}

void KaCWin32Window::SetTitle(const char *Title)
{
    if (Display *display = KaXDisplay(); display && IsAlive())
        XStoreName(display, XWindow, Title ? Title : "");
}

// The size comes from the attributes; the position comes from translating the window's origin to
// the root, because the attributes' x and y are relative to the parent, which a window manager may
// have changed. A 640 by 480 window whose origin is at 100,50 on the root gives {100, 50, 740,
// 530}.
bool KaCWin32Window::QueryClientRect(RECT &Client) const
{
    Display *display = KaXDisplay();
    if (!display || !IsAlive())
        return false;
    const KaCXErrorTrap trap;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, XWindow, &attributes))
        return false;
    int rootX = 0;
    int rootY = 0;
    ::Window child;
    // Failed syncs, so an error from either request, such as a window destroyed meanwhile, turns
    // into false.
    if (!XTranslateCoordinates(display, XWindow, attributes.root, 0, 0, &rootX, &rootY, &child) || trap.Failed())
        return false;
    Client = {rootX, rootY, rootX + attributes.width, rootY + attributes.height};
    return true;
}

// Without a window manager the focus may be PointerRoot: the window then has the
// keyboard while the pointer is over it.
bool KaCWin32Window::HasFocus(void) const
{
    Display *display = KaXDisplay();
    if (!display || !IsAlive())
        return false;
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // The drawing child counts as the window: focus on it is focus here.
    if (focus == XWindow || (GLWindow != 0 && focus == GLWindow))
        return true;
    // Any other focus window, None included, means that this window does not have the keyboard.
    if (focus != PointerRoot)
        return false;
    ::Window root, child;
    int rootX, rootY, windowX, windowY;
    unsigned int mask;
    if (!XQueryPointer(display, XWindow, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask))
        return false;
    // The pointer position is relative to XWindow and is checked against the Width and Height last
    // stored, so x = Width is just outside.
    return windowX >= 0 && windowY >= 0 && windowX < Width && windowY < Height;
}

void KaCWin32Window::SetCursorHidden(bool Hidden)
{
    // The wish is kept even when no window exists, so AttachPixelFormat can apply it to a drawing
    // child made later.
    CursorHidden = Hidden;
    Display *display = KaXDisplay();
    if (!display || !IsAlive())
        return;
    // Each of the two windows that exists gets the cursor; a 0 slot is a window not made yet.
    for (const ::Window window : {XWindow, GLWindow})
    {
        if (window == 0)
            continue;
        if (Hidden)
            XDefineCursor(display, window, BlankCursor(display, XWindow));
        else
            XUndefineCursor(display, window);
    }
}

bool KaCWin32Window::AttachPixelFormat(int Index, GLXFBConfig FormatConfig)
{
    Display *display = KaXDisplay();
    if (!display || !IsAlive())
        return false;
    // The frame buffer config's visual sets the child's depth and visual; a window whose visual
    // differs from its parent's needs its own colormap of that visual and a border pixel, even at
    // border width 0.
    XVisualInfo *visual = glXGetVisualFromFBConfig(display, FormatConfig);
    if (!visual)
        return false;
    const KaCXErrorTrap trap;
    XSetWindowAttributes attributes = {};
    attributes.colormap = XCreateColormap(display, XWindow, visual->visual, AllocNone);
    // With no background pixmap the server leaves the child's contents alone on exposure instead
    // of clearing them.
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    const ::Window drawing =
        XCreateWindow(display, XWindow, 0, 0, Width, Height, 0, visual->depth, InputOutput, visual->visual,
                      CWColormap | CWBackPixmap | CWBorderPixel, &attributes);
    // The visual info from GLX is no longer needed once the window request is made.
    XFree(visual);
    if (trap.Failed() || drawing == 0)
    {
        // The colormap is made before the window, so a failed creation frees it here.
        XFreeColormap(display, attributes.colormap);
        return false;
    }
    // The child is mapped at once, so it shows whenever its parent is mapped.
    XMapWindow(display, drawing);
    GLWindow = drawing;
    GLColormap = attributes.colormap;
    Config = FormatConfig;
    PixelFormat = Index;
    // Puts the blank cursor on the new child as well.
    if (CursorHidden)
        SetCursorHidden(true);
    return true;
}

// Takes its size from the record's Width and Height, so it follows whatever was last stored there;
// the max keeps X from a zero size, as Create does.
void KaCWin32Window::FitDrawingWindow(void)
{
    if (Display *display = KaXDisplay(); display && IsAlive() && GLWindow != 0)
        XResizeWindow(display, GLWindow, std::max(1, Width), std::max(1, Height));
}

// Destroys no X window: it frees only the colormap the record made and empties the window ids.
// Config and PixelFormat keep their values.
void KaCWin32Window::Forget(void)
{
    Display *display = KaXDisplay();
    if (display && GLColormap != 0)
        XFreeColormap(display, GLColormap);
    XWindow = 0;
    GLWindow = 0;
    GLColormap = 0;
}

// A function-local static, so the list exists from the first call whatever the order of static
// initialisation.
std::vector<std::unique_ptr<KaCWin32Window>> &KaWin32Windows(void)
{
    static std::vector<std::unique_ptr<KaCWin32Window>> Windows;
    return Windows;
}

// Matches top-level X windows only, not drawing children; 0 is refused because every emptied
// record holds 0.
KaCWin32Window *KaFindWin32Window(::Window XWindow)
{
    if (XWindow == 0)
        return nullptr;
    for (const auto &window : KaWin32Windows())
        if (window->XWindow == XWindow)
            return window.get();
    return nullptr;
}

// Compares addresses and never reads through the handle, so a handle not in the list is refused
// before KaIsLiveWindow calls IsAlive on it.
bool KaIsKnownWindow(HWND Window)
{
    if (!Window)
        return false;
    const auto &windows = KaWin32Windows();
    return std::any_of(windows.begin(), windows.end(),
                       [Window](const std::unique_ptr<KaCWin32Window> &w) { return w.get() == Window; });
}

bool KaIsLiveWindow(HWND Window)
{
    return KaIsKnownWindow(Window) && Window->IsAlive();
}

// WS_CAPTION is two bits and both must be set: WS_OVERLAPPEDWINDOW gives 30, WS_POPUP gives 0.
int KaCaptionHeight(DWORD Style)
{
    return (Style & WS_CAPTION) == WS_CAPTION ? KA_CAPTION_HEIGHT : 0;
}
