// The Win32 message pump on X: the rule from one X event to window messages, the
// queue's filters and the late WM_QUIT, dispatching, the events of a real window moved,
// resized, unmapped, closed and destroyed by another client, and SIGTERM closing windows.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "platform/kacwgl.h"
#include "platform/kacwin32message.h"
#include "platform/kacwin32messagequeue.h"
#include "platform/kacwin32window.h"
#include "platform/kacwin32windowrecord.h"
#include "platform/kacxdisplay.h"
#include "support/sharedxvfb.h"
#include "support/xclient.h"

namespace
{
// Name of the class that SetUp registers with Record as its procedure; every window that Make
// creates belongs to it.
const char *const PumpClass = "KaPumpTestWindow";
// Every message that Record receives, in order of arrival; SetUp and Make clear it, so a test sees
// only what comes after its window was made and shown.
std::vector<MSG> Heard;

// Copies its arguments into a MSG and appends it to Heard; answering 7 for WM_CLOSE lets the
// dispatch test tell that DispatchMessageA returned this procedure's result.
LRESULT CALLBACK Record(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam)
{
    MSG message = {};
    message.hwnd = Window;
    message.message = Message;
    message.wParam = wParam;
    message.lParam = lParam;
    Heard.push_back(message);
    return Message == WM_CLOSE ? 7 : 0;
}

// One message that Translate should produce; Low and High are checked against LOWORD and HIWORD of
// lParam, which means x and y for WM_MOVE and width and height for WM_SIZE.
struct Expected
{
    UINT Message;
    WPARAM wParam;
    int Low, High;
};

// A ConfigureNotify with only place and size set; its window field stays 0.
XEvent Configure(int X, int Y, int Width, int Height)
{
    XEvent event = {};
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.x = X;
    event.xconfigure.y = Y;
    event.xconfigure.width = Width;
    event.xconfigure.height = Height;
    return event;
}

// For DestroyNotify the destroyed window is set as well as xany.window, so both name Target; the
// "another window destroyed" case shows that a destroy of a window other than the record's own
// yields nothing.
XEvent OfType(int Type, Window Target = 0)
{
    XEvent event = {};
    event.type = Type;
    event.xany.window = Target;
    if (Type == DestroyNotify)
        event.xdestroywindow.window = Target;
    return event;
}

// A WM_PROTOCOLS client message whose first long holds the atom of Protocol; the cases show that
// only WM_DELETE_WINDOW becomes WM_CLOSE.
XEvent ClientRequest(const char *Protocol)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.format = 32;
    event.xclient.message_type = KaXAtom("WM_PROTOCOLS");
    event.xclient.data.l[0] = long(KaXAtom(Protocol));
    return event;
}

class MessagePumpTest : public ::testing::Test
{
protected:
    // Runs before each test: registering the class again once a test has registered it fails
    // because the name is taken, and that result is ignored.
    void SetUp() override
    {
        ASSERT_TRUE(SharedXvfb().IsRunning());
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Record;
        windowClass.lpszClassName = PumpClass;
        RegisterClassA(&windowClass);
        // Leftover messages from earlier tests, such as a pending WM_QUIT, are removed before
        // Heard is cleared.
        Drain();
        Heard.clear();
    }

    // Removes without dispatching, so the procedure hears nothing of what is drained.
    static void Drain()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
        }
    }

    static HWND Make(int X, int Y, int Width, int Height)
    {
        const HWND window = CreateWindowExA(0, PumpClass, "Pump window", WS_OVERLAPPEDWINDOW, X, Y, Width, Height,
                                            nullptr, nullptr, nullptr, nullptr);
        if (window)
            ShowWindow(window, SW_SHOWNORMAL);
        // Clearing here drops what the window heard while it was created and shown, so tests count
        // only later messages.
        Heard.clear();
        return window;
    }

    // Pumps and dispatches until the window's procedure has heard Message.
    static bool PumpUntilHeard(HWND Window, UINT Message)
    {
        // Another client's changes reach this process as X events at an unknown later time, so
        // pumping and dispatching repeat until the check succeeds.
        return KeepTrying(
            [] {
                MSG message;
                while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageA(&message);
            },
            [&] {
                for (const MSG &heard : Heard)
                    if (heard.hwnd == Window && heard.message == Message)
                        return true;
                return false;
            });
    }

    // Searches from the end, so the newest of several equal messages wins; callers dereference the
    // result only after PumpUntilHeard has found one.
    static const MSG *Last(UINT Message)
    {
        for (auto heard = Heard.rbegin(); heard != Heard.rend(); ++heard)
            if (heard->message == Message)
                return &*heard;
        return nullptr;
    }
};
}

// The record is built by hand with no real X window; the cases run in order against it, and each
// expectation relies on the place, size and minimised state left by the cases before it.
TEST_F(MessagePumpTest, EachXEventStandsForItsWindowMessages)
{
    KaCWin32Window window;
    window.XWindow = 0x4242;
    window.X = 10;
    window.Y = 40;
    window.Width = 640;
    window.Height = 480;
    struct Case
    {
        const char *Name;
        XEvent Event;
        std::vector<Expected> Messages;
    };
    // After "moved" at 100,130, "resized" at the same place sends only WM_SIZE; after the first
    // unmap the window counts as minimised, so a second unmap and a resize send nothing, yet the
    // 330x210 size is kept and reported on the next map.
    const Case cases[] = {
        {"same place and size", Configure(10, 40, 640, 480), {}},
        {"moved", Configure(100, 130, 640, 480), {{WM_MOVE, 0, 100, 130}}},
        {"resized", Configure(100, 130, 800, 600), {{WM_SIZE, SIZE_RESTORED, 800, 600}}},
        {"moved and resized", Configure(0, 30, 320, 200),
         {{WM_MOVE, 0, 0, 30}, {WM_SIZE, SIZE_RESTORED, 320, 200}}},
        {"unmapped is minimised", OfType(UnmapNotify), {{WM_SIZE, SIZE_MINIMIZED, 0, 0}}},
        {"unmapped again", OfType(UnmapNotify), {}},
        {"resized while minimised", Configure(0, 30, 330, 210), {}},
        {"mapped again is restored", OfType(MapNotify), {{WM_SIZE, SIZE_RESTORED, 330, 210}}},
        {"mapped while shown", OfType(MapNotify), {}},
        {"close request", ClientRequest("WM_DELETE_WINDOW"), {{WM_CLOSE, 0, 0, 0}}},
        {"other protocol", ClientRequest("WM_TAKE_FOCUS"), {}},
        {"key press", OfType(KeyPress, 0x4242), {}},
        {"another window destroyed", OfType(DestroyNotify, 0x4343), {}},
        {"destroyed", OfType(DestroyNotify, 0x4242), {{WM_DESTROY, 0, 0, 0}}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Two slots are enough, because a single event yields at most two messages (a move plus a
        // resize).
        MSG out[2];
        const int count = KaCWin32MessageQueue::Translate(c.Event, window, out);
        ASSERT_EQ(count, int(c.Messages.size()));
        for (int i = 0; i < count; ++i)
        {
            // The HWND is the record's address.
            EXPECT_EQ(out[i].hwnd, &window);
            EXPECT_EQ(out[i].message, c.Messages[i].Message);
            EXPECT_EQ(out[i].wParam, c.Messages[i].wParam);
            EXPECT_EQ(LOWORD(out[i].lParam), c.Messages[i].Low);
            EXPECT_EQ(HIWORD(out[i].lParam), c.Messages[i].High);
        }
    }
    // Only the DestroyNotify naming 0x4242 reaches this state.
    EXPECT_FALSE(window.IsAlive()) << "a destroyed window's record is emptied";
}

TEST_F(MessagePumpTest, FiltersAndTheQuitThatComesLast)
{
    KaCWin32Window first, second;
    // The quit is posted between two messages, yet the checks below show it comes out only after
    // both.
    KaCWin32MessageQueue &queue = KaCWin32MessageQueue::Get();
    queue.Post(&first, WM_SIZE, SIZE_RESTORED, MAKELPARAM(1, 2));
    PostQuitMessage(3);
    queue.Post(&second, WM_MOVE, 0, MAKELPARAM(5, 6));

    MSG message;
    // The window filter picks second's WM_MOVE even though first's WM_SIZE was posted earlier.
    ASSERT_TRUE(PeekMessageA(&message, &second, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_MOVE);
    EXPECT_FALSE(PeekMessageA(&message, &second, 0, 0, PM_REMOVE));
    // The message range filter finds nothing: the only WM_MOVE has already been removed.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_MOVE, WM_MOVE, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_SIZE, WM_SIZE, PM_NOREMOVE));
    EXPECT_EQ(message.hwnd, &first);
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "left in place by PM_NOREMOVE";
    EXPECT_EQ(message.message, WM_SIZE);

    // WM_QUIT comes out with no window and with the exit code 3 as wParam.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT) << "once nothing else waits";
    EXPECT_EQ(message.hwnd, nullptr);
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    // A null MSG pointer is answered with FALSE.
    EXPECT_FALSE(PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessagePumpTest, DispatchCallsTheProcedureOfTheMessagesWindow)
{
    const HWND window = Make(0, 0, 100, 100);
    ASSERT_NE(window, nullptr);
    MSG message = {};
    message.hwnd = window;
    message.message = WM_CLOSE;
    // The procedure is found through the window's class, and its answer of 7 comes back as the
    // result.
    EXPECT_EQ(DispatchMessageA(&message), 7);
    ASSERT_EQ(Heard.size(), 1u);
    EXPECT_EQ(Heard[0].message, WM_CLOSE);
    EXPECT_FALSE(TranslateMessage(&message));

    // A record not made by CreateWindowExA has no procedure; dispatching to it, to null or with a
    // null MSG returns 0 and calls nothing.
    KaCWin32Window stranger;
    message.hwnd = &stranger;
    EXPECT_EQ(DispatchMessageA(&message), 0);
    message.hwnd = nullptr;
    EXPECT_EQ(DispatchMessageA(&message), 0);
    EXPECT_EQ(DispatchMessageA(nullptr), 0);
    EXPECT_EQ(Heard.size(), 1u);
}

TEST_F(MessagePumpTest, ARealWindowHearsWhatAnotherClientDoesToIt)
{
    const HWND window = Make(0, 0, 400, 330);
    ASSERT_NE(window, nullptr);
    const HDC context = GetDC(window);
    PIXELFORMATDESCRIPTOR descriptor = {};
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.cColorBits = 32;
    descriptor.cDepthBits = 24;
    // The pixel format is set first so that the window has the GLWindow child whose size is
    // checked after the resize.
    ASSERT_TRUE(SetPixelFormat(context, ChoosePixelFormat(context, &descriptor), &descriptor));
    // A second X connection, so every change below comes from another client.
    XClient client;
    const Window target = window->XWindow;

    client.Resize(target, 500, 250);
    ASSERT_TRUE(PumpUntilHeard(window, WM_SIZE));
    EXPECT_EQ(LOWORD(Last(WM_SIZE)->lParam), 500);
    EXPECT_EQ(HIWORD(Last(WM_SIZE)->lParam), 250);
    // Flushes this process's connection, so the child resize made while handling WM_SIZE has
    // reached the server before the other client reads the geometry.
    XSync(KaXDisplay(), False);
    int x, y, width = 0, height = 0;
    ASSERT_TRUE(client.Geometry(window->GLWindow, x, y, width, height));
    EXPECT_EQ(width, 500) << "the drawing child follows the client area";
    EXPECT_EQ(height, 250);

    client.Move(target, 70, 90);
    ASSERT_TRUE(PumpUntilHeard(window, WM_MOVE));
    EXPECT_EQ(LOWORD(Last(WM_MOVE)->lParam), 70);
    EXPECT_EQ(HIWORD(Last(WM_MOVE)->lParam), 90);

    // Clearing removes the restored WM_SIZE from the resize; without it, PumpUntilHeard and Last
    // would find that older message.
    Heard.clear();
    client.Unmap(target);
    ASSERT_TRUE(PumpUntilHeard(window, WM_SIZE));
    EXPECT_EQ(Last(WM_SIZE)->wParam, SIZE_MINIMIZED);
    Heard.clear();
    client.Map(target);
    ASSERT_TRUE(PumpUntilHeard(window, WM_SIZE));
    EXPECT_EQ(Last(WM_SIZE)->wParam, SIZE_RESTORED);
    // The width of 500 is the size remembered from the earlier resize.
    EXPECT_EQ(LOWORD(Last(WM_SIZE)->lParam), 500);

    client.AskToClose(target);
    ASSERT_TRUE(PumpUntilHeard(window, WM_CLOSE));
    // A close request only delivers WM_CLOSE; Record returns 7 and does not destroy the window.
    EXPECT_TRUE(KaIsLiveWindow(window)) << "a close request leaves the window to its procedure";

    client.Destroy(target);
    ASSERT_TRUE(PumpUntilHeard(window, WM_DESTROY));
    // Once destroyed, the window handle is refused by GetDC and GetWindowRect.
    EXPECT_FALSE(KaIsLiveWindow(window));
    EXPECT_EQ(GetDC(window), nullptr);
    RECT rect;
    EXPECT_FALSE(GetWindowRect(window, &rect));
}

TEST_F(MessagePumpTest, SigTermClosesEveryWindowLikeAUser)
{
    // A handler another library of the test program left in place would keep the layer's out.
    signal(SIGTERM, SIG_DFL);
    // Making windows installs the SIGTERM handler that the assertion below checks for.
    const HWND first = Make(0, 0, 100, 100);
    const HWND second = Make(200, 0, 100, 100);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    struct sigaction current = {};
    sigaction(SIGTERM, nullptr, &current);
    ASSERT_NE(current.sa_handler, SIG_DFL) << "windows catch SIGTERM";
    // Drain removes the creation messages, so the loop below sees only what the signal posted.
    Drain();
    // raise delivers the signal to this thread before it returns, so the WM_CLOSE messages are
    // already queued when the loop reads them without dispatching.
    raise(SIGTERM);
    std::vector<HWND> closed;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message == WM_CLOSE)
            closed.push_back(message.hwnd);
    EXPECT_NE(std::find(closed.begin(), closed.end(), first), closed.end());
    EXPECT_NE(std::find(closed.begin(), closed.end(), second), closed.end());
}
