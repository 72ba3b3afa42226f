// The thread message queue behind PeekMessageA: posted window messages in order, the
// quit request, and the reading of X events into messages. Translate holds the rule
// from one X event to the messages it stands for, so it can be checked on its own.
#ifndef KACWIN32MESSAGEQUEUE_H
#define KACWIN32MESSAGEQUEUE_H

#include <X11/Xlib.h>

#include <csignal>
#include <deque>

#include "platform/kacwin32message.h"
#include "platform/kacwin32windowrecord.h"

class KaCWin32MessageQueue
{
public:
    static KaCWin32MessageQueue &Get(void);

    void Post(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam);
    void PostQuit(int ExitCode);
    bool Peek(MSG *Message, HWND Window, UINT FilterMin, UINT FilterMax, bool Remove);
    // From then on SIGTERM and SIGINT close every window: each whose handler is the
    // default gets the queue's (a handler of the program's own is left alone).
    static void CatchCloseSignals(void);

    // The messages one X event of Window stands for (at most two), in the order they
    // are delivered; Window's recorded geometry follows the event. A configure event
    // carries root coordinates here.
    static int Translate(const XEvent &Event, KaCWin32Window &Window, MSG Out[2]);

private:
    void ReadXEvents(void);
    void HandleXEvent(XEvent &Event, KaCWin32Window &Window);
    void CloseEveryWindow(void);

    std::deque<MSG> Posted;
    bool QuitPosted = false;
    int QuitCode = 0;
};

#endif
