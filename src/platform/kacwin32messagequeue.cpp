/*
 * Turns X events and termination signals into Win32 messages for the singleton queue. Peek first
 * drains X through ReadXEvents, which passes each event of a known window to HandleXEvent. Key and
 * button presses go to the press latch. Other events pass through Translate, which updates the
 * window record's geometry and minimised flag and yields up to two messages appended to Posted. A
 * SIGTERM or SIGINT handler only sets a flag, and the next ReadXEvents turns it into a WM_CLOSE
 * for each live window, outside the signal handler. Peek answers the oldest posted message that
 * passes the filters, and WM_QUIT only when none does.
 */
#include "platform/kacwin32messagequeue.h"

#include <signal.h>

#include "platform/kacticks.h"
#include "platform/kacxdisplay.h"

namespace
{
// Written by the signal handler and read by ReadXEvents; sig_atomic_t and volatile keep that write
// well defined.
volatile std::sig_atomic_t CloseRequested = 0;

void RequestClose(int)
{
    CloseRequested = 1;
}

MSG MakeMessage(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam)
{
    MSG message = {};
    message.hwnd = Window;
    message.message = Message;
    message.wParam = wParam;
    message.lParam = lParam;
    // Stamped with the tick count when made; pt stays zero.
    message.time = GetTickCount();
    return message;
}

// A window filter needs the exact handle. Min and max both 0 take every message; otherwise the
// range is inclusive, so 5..5 takes only WM_SIZE.
bool Passes(const MSG &Message, HWND Window, UINT FilterMin, UINT FilterMax)
{
    if (Window && Message.hwnd != Window)
        return false;
    if (FilterMin == 0 && FilterMax == 0)
        return true;
    return Message.message >= FilterMin && Message.message <= FilterMax;
}

// X buttons 1, 3 and 2 are the left, right and middle buttons, 8 and 9 the side ones;
// 4 to 7 are wheel steps, not buttons.
int DirectInputButton(unsigned XButton)
{
    // Any X button not listed answers -1 and is dropped, wheel steps 4 to 7 among them.
    static const struct
    {
        unsigned XButton;
        int Button;
    } Buttons[] = {{1, 0}, {3, 1}, {2, 2}, {8, 3}, {9, 4}};
    for (const auto &row : Buttons)
        if (row.XButton == XButton)
            return row.Button;
    return -1;
}

// Configure events of a window give its place inside its parent (a window manager's
// frame, say); the messages speak of screen pixels.
void ToRootCoordinates(Display *display, XConfigureEvent &Event)
{
    int rootX = 0;
    int rootY = 0;
    ::Window child;
    // If the translation fails, the event keeps its parent-relative place.
    if (XTranslateCoordinates(display, Event.window, DefaultRootWindow(display), 0, 0, &rootX, &rootY, &child))
    {
        Event.x = rootX;
        Event.y = rootY;
    }
}

bool IsDeleteRequest(const XClientMessageEvent &Event)
{
    // The format must be 32 before data.l may be read as atoms.
    return Event.format == 32 && Event.message_type == KaXAtom("WM_PROTOCOLS") &&
           static_cast<Atom>(Event.data.l[0]) == KaXAtom("WM_DELETE_WINDOW");
}

int TranslateConfigure(const XConfigureEvent &Event, KaCWin32Window &Window, MSG Out[2])
{
    int count = 0;
    // The record is updated before the message, so a repeat with the same geometry posts nothing;
    // a move is queued before a size.
    if (Event.x != Window.X || Event.y != Window.Y)
    {
        Window.X = Event.x;
        Window.Y = Event.y;
        // The WORD casts keep 16 bits, so x = -8 arrives as 0xFFF8 in the low word.
        Out[count++] = MakeMessage(&Window, WM_MOVE, 0, MAKELPARAM(WORD(Event.x), WORD(Event.y)));
    }
    if (Event.width != Window.Width || Event.height != Window.Height)
    {
        Window.Width = Event.width;
        Window.Height = Event.height;
        // While minimised the new size is only recorded; the WM_SIZE on the next MapNotify reports
        // it.
        if (!Window.Minimised)
            Out[count++] =
                MakeMessage(&Window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(Event.width), WORD(Event.height)));
    }
    return count;
}
}

KaCWin32MessageQueue &KaCWin32MessageQueue::Get(void)
{
    static KaCWin32MessageQueue Queue;
    return Queue;
}

void KaCWin32MessageQueue::Post(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam)
{
    Posted.push_back(MakeMessage(Window, Message, wParam, lParam));
}

void KaCWin32MessageQueue::PostQuit(int ExitCode)
{
    QuitPosted = true;
    QuitCode = ExitCode;
}

bool KaCWin32MessageQueue::Peek(MSG *Message, HWND Window, UINT FilterMin, UINT FilterMax, bool Remove)
{
    if (!Message)
        return false;
    ReadXEvents();
    // Oldest first; the message leaves the queue only when Remove is set.
    for (auto waiting = Posted.begin(); waiting != Posted.end(); ++waiting)
        if (Passes(*waiting, Window, FilterMin, FilterMax))
        {
            *Message = *waiting;
            if (Remove)
                Posted.erase(waiting);
            return true;
        }
    // WM_QUIT has no window, so any window filter hides it; it stays pending until a removing peek
    // takes it.
    const bool quitPasses = FilterMin == 0 && FilterMax == 0 ? true : FilterMin <= WM_QUIT && WM_QUIT <= FilterMax;
    if (!QuitPosted || Window || !quitPasses)
        return false;
    *Message = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(QuitCode), 0);
    if (Remove)
        QuitPosted = false;
    return true;
}

void KaCWin32MessageQueue::CatchCloseSignals(void)
{
    for (const int signalNumber : {SIGTERM, SIGINT})
    {
        struct sigaction current = {};
        sigaction(signalNumber, nullptr, &current);
        // Only a default handler is replaced, so an ignored signal stays ignored; once
        // RequestClose is installed, later calls from each new window change nothing.
        if (current.sa_handler != SIG_DFL)
            continue;
        struct sigaction close = {};
        close.sa_handler = RequestClose;
        sigemptyset(&close.sa_mask);
        sigaction(signalNumber, &close, nullptr);
    }
}

int KaCWin32MessageQueue::Translate(const XEvent &Event, KaCWin32Window &Window, MSG Out[2])
{
    switch (Event.type)
    {
    case ConfigureNotify:
        return TranslateConfigure(Event.xconfigure, Window, Out);
    case UnmapNotify:
        // Repeated unmaps yield one SIZE_MINIMIZED.
        if (Window.Minimised)
            return 0;
        Window.Minimised = true;
        Out[0] = MakeMessage(&Window, WM_SIZE, SIZE_MINIMIZED, 0);
        return 1;
    case MapNotify:
        // A map of a window that was never minimised, such as its first, yields nothing.
        if (!Window.Minimised)
            return 0;
        Window.Minimised = false;
        Out[0] = MakeMessage(&Window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(Window.Width), WORD(Window.Height)));
        return 1;
    case ClientMessage:
        if (!IsDeleteRequest(Event.xclient))
            return 0;
        Out[0] = MakeMessage(&Window, WM_CLOSE, 0, 0);
        return 1;
    case DestroyNotify:
        // Only the destruction of the window's own X window counts.
        if (Event.xdestroywindow.window != Window.XWindow)
            return 0;
        // The record is forgotten but kept, so DispatchMessageA can still deliver this WM_DESTROY.
        Window.Forget();
        Out[0] = MakeMessage(&Window, WM_DESTROY, 0, 0);
        return 1;
    default:
        return 0;
    }
}

void KaCWin32MessageQueue::ReadXEvents(void)
{
    if (CloseRequested)
    {
        // Cleared before closing, so a signal arriving meanwhile asks for another round.
        CloseRequested = 0;
        CloseEveryWindow();
    }
    Display *display = KaXDisplay();
    if (!display)
        return;
    // Drains only what is already pending, without blocking; events of unknown windows are
    // discarded.
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (KaCWin32Window *window = KaFindWin32Window(event.xany.window))
            HandleXEvent(event, *window);
    }
}

void KaCWin32MessageQueue::HandleXEvent(XEvent &Event, KaCWin32Window &Window)
{
    if (Event.type == KeyPress)
    {
        KaXPressLatch().PressKey(Event.xkey.keycode);
        return;
    }
    if (Event.type == ButtonPress)
    {
        const int button = DirectInputButton(Event.xbutton.button);
        if (button >= 0)
            KaXPressLatch().PressButton(unsigned(button));
        return;
    }
    // Synthetic configure events already carry root coordinates under ICCCM, so only real ones are
    // translated.
    if (Event.type == ConfigureNotify && !Event.xconfigure.send_event)
        ToRootCoordinates(Event.xany.display, Event.xconfigure);
    MSG messages[2];
    const int count = Translate(Event, Window, messages);
    for (int i = 0; i < count; ++i)
    {
        // The drawing window is refitted as the WM_SIZE is queued, before the program sees it.
        if (messages[i].message == WM_SIZE)
            Window.FitDrawingWindow();
        Posted.push_back(messages[i]);
    }
}

void KaCWin32MessageQueue::CloseEveryWindow(void)
{
    // Destroyed records still in the list get no WM_CLOSE.
    for (const auto &window : KaWin32Windows())
        if (window->IsAlive())
            Post(window.get(), WM_CLOSE, 0, 0);
}
