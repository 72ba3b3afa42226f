/*
 * Thin Win32 entry points over the queue singleton: PeekMessageA reduces the flags to PM_REMOVE,
 * and PostQuitMessage records the quit request.
 */
#include "platform/kacwin32message.h"

#include "platform/kacwin32messagequeue.h"
#include "platform/kacwin32windowrecord.h"

BOOL PeekMessageA(MSG *Message, HWND Window, UINT FilterMin, UINT FilterMax, UINT RemoveFlags)
{
    const bool remove = (RemoveFlags & PM_REMOVE) != 0;
    return KaCWin32MessageQueue::Get().Peek(Message, Window, FilterMin, FilterMax, remove) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG *Message)
{
    return FALSE;
}

// A destroyed window still gets its WM_DESTROY: its record outlives the X window.
LRESULT DispatchMessageA(const MSG *Message)
{
    // A window without a procedure also answers 0.
    if (!Message || !KaIsKnownWindow(Message->hwnd) || !Message->hwnd->Procedure)
        return 0;
    return Message->hwnd->Procedure(Message->hwnd, Message->message, Message->wParam, Message->lParam);
}

void PostQuitMessage(int ExitCode)
{
    KaCWin32MessageQueue::Get().PostQuit(ExitCode);
}
