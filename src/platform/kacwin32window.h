// Win32 windowing of the platform layer, over X: window classes, windows and their
// device contexts, the cursor, message boxes and the module handle. A window's X window
// is its client area; the caption bar above it is notional, 30 pixels for a style with
// a caption, so AdjustWindowRect, CreateWindowExA and GetWindowRect agree on it.
#ifndef KACWIN32WINDOW_H
#define KACWIN32WINDOW_H

#include "platform/kacwin32types.h"

typedef LRESULT(CALLBACK *WNDPROC)(HWND, UINT, WPARAM, LPARAM);

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;

constexpr int COLOR_WINDOW = 5;

constexpr UINT MB_OK = 0x0000;
constexpr int IDOK = 1;

// Height of the notional caption bar of a window whose style has a caption.
constexpr int KA_CAPTION_HEIGHT = 30;

struct WNDCLASSA
{
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// The system's stock icon and cursor, for LoadIconA and LoadCursorA with no instance.
extern const LPCSTR IDI_APPLICATION;
extern const LPCSTR IDC_ARROW;

HMODULE GetModuleHandleA(LPCSTR ModuleName);
HICON LoadIconA(HINSTANCE Instance, LPCSTR Name);
HCURSOR LoadCursorA(HINSTANCE Instance, LPCSTR Name);

// Zero when the class has no name or procedure, or its name is taken.
ATOM RegisterClassA(const WNDCLASSA *WindowClass);
// Fails while a window of the class still exists.
BOOL UnregisterClassA(LPCSTR ClassName, HINSTANCE Instance);

// Grows a client rectangle into the window rectangle of the style.
BOOL AdjustWindowRect(RECT *Rect, DWORD Style, BOOL Menu);
// Top-level windows only (no parent); null without an X server or a registered class.
HWND CreateWindowExA(DWORD ExStyle, LPCSTR ClassName, LPCSTR WindowName, DWORD Style, int X, int Y, int Width,
                     int Height, HWND Parent, HMENU Menu, HINSTANCE Instance, LPVOID Param);
BOOL ShowWindow(HWND Window, int Command);
BOOL UpdateWindow(HWND Window);
// Gives the window the keyboard focus; answers the window of this layer that had it.
HWND SetFocus(HWND Window);
BOOL SetWindowTextA(HWND Window, LPCSTR Text);
// The window rectangle (caption included) in screen pixels.
BOOL GetWindowRect(HWND Window, RECT *Rect);
LRESULT DefWindowProcA(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam);

// Each window owns one device context: GetDC answers the same one every time.
HDC GetDC(HWND Window);
int ReleaseDC(HWND Window, HDC DeviceContext);

// Writes "caption: text" to standard error and answers IDOK at once.
int MessageBoxA(HWND Owner, LPCSTR Text, LPCSTR Caption, UINT Type);

// The cursor shows over the layer's windows while the display count is 0 or more.
int ShowCursor(BOOL Show);
BOOL SetCursorPos(int X, int Y);

#endif
