// The Win32 message pump of the platform layer: the thread's queue of window messages,
// filled from the X events of the layer's windows (moves, sizes, close requests and
// destruction) and from SIGTERM or SIGINT, which close the windows like a user would.
#ifndef KACWIN32MESSAGE_H
#define KACWIN32MESSAGE_H

#include "platform/kacwin32types.h"

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;

// WM_SIZE's wParam.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// Reads what the X server has sent, then answers the first waiting message that passes
// the filters (a null window and 0, 0 take all); WM_QUIT comes once nothing else waits.
BOOL PeekMessageA(MSG *Message, HWND Window, UINT FilterMin, UINT FilterMax, UINT RemoveFlags);
// Key messages are never queued, so there is nothing to translate: always FALSE.
BOOL TranslateMessage(const MSG *Message);
// Calls the procedure of the message's window; 0 for a message without a window.
LRESULT DispatchMessageA(const MSG *Message);
void PostQuitMessage(int ExitCode);

#endif
