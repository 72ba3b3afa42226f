/*
 * Window classes, windows and related Win32 calls over Xlib. RegisterClassA keeps classes in a
 * list searched by name pointer. CreateWindowExA builds a KaCWin32Window from a class, appends it
 * to KaWin32Windows and delivers its first size and move directly. The other calls check handles
 * with KaIsLiveWindow or KaIsKnownWindow before touching the X window. Rects put the caption above
 * the client area, so sizes differ from the client only at the top by KaCaptionHeight(Style).
 * ShowCursor keeps a counter that CreateWindowExA also reads, hiding the cursor on every window
 * while it is below zero.
 */
#include "platform/kacwin32window.h"

#include <cstring>
#include <iostream>

#include "platform/kacwin32message.h"
#include "platform/kacwin32messagequeue.h"
#include "platform/kacwin32windowrecord.h"
#include "platform/kacxdisplay.h"

struct KaCWin32Module
{
};

struct KaCWin32Resource
{
    LPCSTR Name;
};

// Stock names are compared with strcmp, so any pointer to the same text matches.
const LPCSTR IDI_APPLICATION = "IDI_APPLICATION";
const LPCSTR IDC_ARROW = "IDC_ARROW";

namespace
{
KaCWin32Module ProgramModule;
KaCWin32Resource ApplicationIcon = {IDI_APPLICATION};
KaCWin32Resource ArrowCursor = {IDC_ARROW};
// ShowCursor(TRUE) adds 1 and FALSE subtracts 1; one FALSE from 0 gives -1 and hides the cursor.
int CursorCount = 0;

std::vector<KaCWin32Class> &Classes(void)
{
    static std::vector<KaCWin32Class> Registered;
    return Registered;
}

std::vector<KaCWin32Class>::iterator FindClass(LPCSTR Name)
{
    std::vector<KaCWin32Class> &classes = Classes();
    auto found = classes.begin();
    // Names are compared as pointers, not text, so an equal string elsewhere in memory finds
    // nothing; a null name finds nothing.
    while (Name && found != classes.end() && found->Name != Name)
        ++found;
    return Name ? found : classes.end();
}

bool SameName(LPCSTR Name, LPCSTR Stock)
{
    return Name && std::strcmp(Name, Stock) == 0;
}
}

HMODULE GetModuleHandleA(LPCSTR ModuleName)
{
    // Only the null name answers the program module; any named module is null.
    return ModuleName ? nullptr : &ProgramModule;
}

HICON LoadIconA(HINSTANCE Instance, LPCSTR Name)
{
    return !Instance && SameName(Name, IDI_APPLICATION) ? &ApplicationIcon : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE Instance, LPCSTR Name)
{
    return !Instance && SameName(Name, IDC_ARROW) ? &ArrowCursor : nullptr;
}

ATOM RegisterClassA(const WNDCLASSA *WindowClass)
{
    // Atoms start at 0xC000 and count up; unregistering gives none back.
    static ATOM NextAtom = 0xC000;
    if (!WindowClass || !WindowClass->lpszClassName || !WindowClass->lpfnWndProc)
        return 0;
    if (FindClass(WindowClass->lpszClassName) != Classes().end())
        return 0;
    KaCWin32Class registered;
    registered.Name = WindowClass->lpszClassName;
    registered.Style = WindowClass->style;
    registered.Procedure = WindowClass->lpfnWndProc;
    registered.Instance = WindowClass->hInstance;
    registered.Background = WindowClass->hbrBackground;
    Classes().push_back(registered);
    return NextAtom++;
}

BOOL UnregisterClassA(LPCSTR ClassName, HINSTANCE Instance)
{
    const auto found = FindClass(ClassName);
    if (found == Classes().end())
        return FALSE;
    // A class stays registered while any live window uses it.
    for (const auto &window : KaWin32Windows())
        if (window->IsAlive() && window->ClassName == found->Name)
            return FALSE;
    Classes().erase(found);
    return TRUE;
}

// The layer draws no menu bar, so Menu adds nothing.
BOOL AdjustWindowRect(RECT *Rect, DWORD Style, BOOL Menu)
{
    if (!Rect)
        return FALSE;
    // Only the top moves: with a 20-pixel caption, {0,0,640,480} becomes {0,-20,640,480}.
    Rect->top -= KaCaptionHeight(Style);
    return TRUE;
}

// Like Win32, the new window hears its size and place before CreateWindowExA returns.
HWND CreateWindowExA(DWORD ExStyle, LPCSTR ClassName, LPCSTR WindowName, DWORD Style, int X, int Y, int Width,
                     int Height, HWND Parent, HMENU Menu, HINSTANCE Instance, LPVOID Param)
{
    const auto found = FindClass(ClassName);
    // Child windows are refused: any parent gives null.
    if (Parent || found == Classes().end())
        return nullptr;
    // X, Y is the outer corner and the client starts below the caption: X=100, Y=50, Width=640,
    // Height=480 give {100, 50+caption, 740, 530}.
    const RECT client = {X, Y + KaCaptionHeight(Style), X + Width, Y + Height};
    auto record = std::make_unique<KaCWin32Window>();
    if (!record->Create(*found, WindowName, Style, client))
        return nullptr;
    const HWND window = record.get();
    KaWin32Windows().push_back(std::move(record));
    KaCWin32MessageQueue::CatchCloseSignals();
    // A window created while the cursor is hidden hides it too.
    if (CursorCount < 0)
        window->SetCursorHidden(true);
    if (Style & WS_VISIBLE)
        window->Map();
    // The procedure is called directly, not through the queue: size first, then move.
    window->Procedure(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(window->Width), WORD(window->Height)));
    window->Procedure(window, WM_MOVE, 0, MAKELPARAM(WORD(window->X), WORD(window->Y)));
    return window;
}

// Answers whether the window was visible before.
BOOL ShowWindow(HWND Window, int Command)
{
    if (!KaIsLiveWindow(Window))
        return FALSE;
    XWindowAttributes attributes = {};
    // Viewable and unviewable map states both count as visible.
    const bool wasVisible =
        XGetWindowAttributes(KaXDisplay(), Window->XWindow, &attributes) && attributes.map_state != IsUnmapped;
    // Every command other than SW_HIDE maps the window.
    if (Command == SW_HIDE)
        Window->Unmap();
    else
        Window->Map();
    return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND Window)
{
    if (!KaIsLiveWindow(Window))
        return FALSE;
    // Flushes only, without waiting for the server.
    XFlush(KaXDisplay());
    return TRUE;
}

HWND SetFocus(HWND Window)
{
    HWND previous = nullptr;
    // The first window in the list that has focus; a null Window answers it without moving focus.
    for (const auto &window : KaWin32Windows())
        if (!previous && window->HasFocus())
            previous = window.get();
    if (!Window)
        return previous;
    if (!KaIsLiveWindow(Window))
        return nullptr;
    const KaCXErrorTrap trap;
    // An X error during the call answers null rather than the previous window.
    XSetInputFocus(KaXDisplay(), Window->XWindow, RevertToPointerRoot, CurrentTime);
    return trap.Failed() ? nullptr : previous;
}

// Like its Win32 namesake, the caption has changed when the call returns.
BOOL SetWindowTextA(HWND Window, LPCSTR Text)
{
    if (!KaIsLiveWindow(Window))
        return FALSE;
    Window->SetTitle(Text);
    // XSync waits until the server has handled the title, unlike the flush of UpdateWindow.
    XSync(KaXDisplay(), False);
    return TRUE;
}

BOOL GetWindowRect(HWND Window, RECT *Rect)
{
    RECT client;
    if (!Rect || !KaIsLiveWindow(Window) || !Window->QueryClientRect(client))
        return FALSE;
    *Rect = client;
    // The window rect is the client rect with the caption added on top.
    Rect->top -= KaCaptionHeight(Window->Style);
    return TRUE;
}

LRESULT DefWindowProcA(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam)
{
    return 0;
}

HDC GetDC(HWND Window)
{
    // Each window has exactly one device context, held in its record; ReleaseDC answers 1 only for
    // that pointer, even after destruction.
    return KaIsLiveWindow(Window) ? &Window->DeviceContext : nullptr;
}

int ReleaseDC(HWND Window, HDC DeviceContext)
{
    return KaIsKnownWindow(Window) && DeviceContext == &Window->DeviceContext ? 1 : 0;
}

int MessageBoxA(HWND Owner, LPCSTR Text, LPCSTR Caption, UINT Type)
{
    // The text goes to standard error, with "Error" for a null caption; the answer is always IDOK.
    std::cerr << (Caption ? Caption : "Error") << ": " << (Text ? Text : "") << std::endl;
    return IDOK;
}

int ShowCursor(BOOL Show)
{
    // Every window follows the new count and the count is answered, so FALSE from 0 answers -1.
    CursorCount += Show ? 1 : -1;
    for (const auto &window : KaWin32Windows())
        window->SetCursorHidden(CursorCount < 0);
    if (Display *display = KaXDisplay())
        XFlush(display);
    return CursorCount;
}

// The pointer stops at the screen's edges: the DirectInput mouse counts on from where
// it really is.
BOOL SetCursorPos(int X, int Y)
{
    Display *display = KaXDisplay();
    if (!display)
        return FALSE;
    const ::Window root = DefaultRootWindow(display);
    // Coordinates are absolute on the root window.
    XWarpPointer(display, None, root, 0, 0, 0, 0, X, Y);
    ::Window rootReturn, child;
    int rootX, rootY, windowX, windowY;
    unsigned int mask;
    if (!XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY, &mask))
        return FALSE;
    // The position is read back after the warp, so the recorded point is where the pointer really
    // stopped.
    KaXPointer() = {true, rootX, rootY};
    return TRUE;
}
