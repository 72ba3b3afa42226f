// Win32 windowing on X: the notional caption that AdjustWindowRect, CreateWindowExA and
// GetWindowRect agree on, window classes, what a new window hears, device contexts,
// titles, focus, the cursor, message boxes and the module handle, under a private Xvfb.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kacwin32message.h"
#include "platform/kacwin32window.h"
#include "platform/kacwin32windowrecord.h"
#include "support/sharedxvfb.h"
#include "support/xclient.h"

namespace
{
// Registered in SetUp; Make creates its windows from it.
const char *const TestClass = "KaTestWindow";

// Messages heard by Record, in order; unlike in the pump test, Make does not clear it, so tests
// see the messages sent during creation.
std::vector<MSG> Heard;

// Records and always answers 0.
LRESULT CALLBACK Record(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam)
{
    MSG message = {};
    message.hwnd = Window;
    message.message = Message;
    message.wParam = wParam;
    message.lParam = lParam;
    Heard.push_back(message);
    return 0;
}

// A class with Record, this module's handle and the stock arrow cursor; the name varies so that
// tests can register classes of their own.
WNDCLASSA TestWindowClass(LPCSTR Name)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Record;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = Name;
    return windowClass;
}

class Win32WindowTest : public ::testing::Test
{
protected:
    // From the second test on, registration fails because the name is taken; the class registered
    // first stays in use.
    void SetUp() override
    {
        ASSERT_TRUE(SharedXvfb().IsRunning());
        const WNDCLASSA windowClass = TestWindowClass(TestClass);
        RegisterClassA(&windowClass);
        MSG message;
        // Queued messages from earlier windows are removed without dispatching before Heard is
        // cleared.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
        }
        Heard.clear();
    }

    static HWND Make(DWORD Style, int X, int Y, int Width, int Height, const char *Title = "Test window")
    {
        const HWND window = CreateWindowExA(0, TestClass, Title, Style, X, Y, Width, Height, nullptr, nullptr,
                                            GetModuleHandleA(nullptr), nullptr);
        if (window)
            ShowWindow(window, SW_SHOWNORMAL);
        return window;
    }
};
}

TEST_F(Win32WindowTest, AdjustWindowRectAddsTheCaptionOfCaptionedStyles)
{
    struct Case
    {
        const char *Name;
        DWORD Style;
        BOOL Menu;
        RECT Expected;
    };
    // Styles containing WS_CAPTION (WS_OVERLAPPEDWINDOW does) move top from 0 to -30 and leave the
    // other sides unchanged; a thick frame without a caption and a menu add nothing.
    const Case cases[] = {
        {"overlapped window", WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, FALSE, {0, -30, 640, 480}},
        {"caption only", WS_CAPTION, FALSE, {0, -30, 640, 480}},
        {"popup", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, FALSE, {0, 0, 640, 480}},
        {"border without caption", WS_THICKFRAME, FALSE, {0, 0, 640, 480}},
        {"menu draws nothing", WS_OVERLAPPEDWINDOW, TRUE, {0, -30, 640, 480}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        RECT rect = {0, 0, 640, 480};
        EXPECT_TRUE(AdjustWindowRect(&rect, c.Style, c.Menu));
        EXPECT_EQ(rect.left, c.Expected.left);
        EXPECT_EQ(rect.top, c.Expected.top);
        EXPECT_EQ(rect.right, c.Expected.right);
        EXPECT_EQ(rect.bottom, c.Expected.bottom);
    }
    // A null rectangle is refused.
    EXPECT_FALSE(AdjustWindowRect(nullptr, WS_CAPTION, FALSE));
}

TEST_F(Win32WindowTest, ClassRegistrationRules)
{
    WNDCLASSA windowClass = TestWindowClass(TestClass);
    // A taken name, a missing procedure and a null class are each refused with 0, and creation
    // fails for a name never registered.
    EXPECT_EQ(RegisterClassA(&windowClass), 0) << "taken name";
    windowClass.lpszClassName = "KaNoProcedure";
    windowClass.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    EXPECT_EQ(RegisterClassA(nullptr), 0);
    EXPECT_EQ(CreateWindowExA(0, "KaNeverRegistered", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);

    const WNDCLASSA shortLived = TestWindowClass("KaShortLived");
    ASSERT_NE(RegisterClassA(&shortLived), 0);
    EXPECT_TRUE(UnregisterClassA("KaShortLived", nullptr));
    // The second unregister fails because the name is no longer known.
    EXPECT_FALSE(UnregisterClassA("KaShortLived", nullptr));
    ASSERT_NE(RegisterClassA(&shortLived), 0) << "free again once unregistered";

    const HWND window = CreateWindowExA(0, "KaShortLived", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                        nullptr);
    ASSERT_NE(window, nullptr);
    // Unregistering is refused while a window of the class exists.
    EXPECT_FALSE(UnregisterClassA("KaShortLived", nullptr)) << "a window of the class still exists";
    // Giving a parent window makes creation fail.
    EXPECT_EQ(CreateWindowExA(0, TestClass, "child", WS_POPUP, 0, 0, 10, 10, window, nullptr, nullptr, nullptr),
              nullptr)
        << "only top-level windows";
}

// Like Win32, the new window hears its size and place before CreateWindowExA returns;
// its X window is the client area, 30 pixels below the window's top.
TEST_F(Win32WindowTest, NewWindowHearsItsSizeAndPlaceAndSitsBelowTheCaption)
{
    // A 640x510 window at 10,20 has a 30-pixel caption, so its client area is 640x480 at 10,50;
    // WM_SIZE comes before WM_MOVE.
    const HWND window = Make(WS_OVERLAPPEDWINDOW, 10, 20, 640, 510, "Captioned window");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(Heard.size(), 2u);
    EXPECT_EQ(Heard[0].message, WM_SIZE);
    EXPECT_EQ(Heard[0].wParam, SIZE_RESTORED);
    EXPECT_EQ(LOWORD(Heard[0].lParam), 640);
    EXPECT_EQ(HIWORD(Heard[0].lParam), 480);
    EXPECT_EQ(Heard[1].message, WM_MOVE);
    EXPECT_EQ(LOWORD(Heard[1].lParam), 10);
    EXPECT_EQ(HIWORD(Heard[1].lParam), 50);

    XClient client;
    int x = 0, y = 0, width = 0, height = 0;
    // The X window has the client area's geometry and carries the title.
    ASSERT_TRUE(client.Geometry(window->XWindow, x, y, width, height));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(client.Name(window->XWindow), "Captioned window");

    RECT rect;
    // GetWindowRect gives the outer rectangle, caption included: 10,20 to 650,530.
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 650);
    EXPECT_EQ(rect.bottom, 530);
    EXPECT_FALSE(GetWindowRect(nullptr, &rect));
}

TEST_F(Win32WindowTest, PopupHasNoCaptionAndAnEmptyHeightBecomesOnePixel)
{
    // X does not accept a window with a side of 0, so a height of 0 becomes 1 and a popup gets no
    // caption offset.
    const HWND window = Make(WS_POPUP, 0, 0, 300, 0);
    ASSERT_NE(window, nullptr);
    XClient client;
    int x = -1, y = -1, width = 0, height = 0;
    ASSERT_TRUE(client.Geometry(window->XWindow, x, y, width, height));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 1);
}

TEST_F(Win32WindowTest, DeviceContextsAndTitles)
{
    const HWND first = Make(WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, "First");
    const HWND second = Make(WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, "Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const HDC context = GetDC(first);
    ASSERT_NE(context, nullptr);
    // Repeated GetDC calls on one window return the same context, and another window gets a
    // different one.
    EXPECT_EQ(GetDC(first), context) << "a window owns one device context";
    EXPECT_NE(GetDC(second), context);
    // ReleaseDC returns 1 only for the window that owns the context.
    EXPECT_EQ(ReleaseDC(first, context), 1);
    EXPECT_EQ(ReleaseDC(second, context), 0);
    EXPECT_EQ(GetDC(nullptr), nullptr);

    // The new title reaches only that window's X window name.
    EXPECT_TRUE(SetWindowTextA(second, "Renamed"));
    XClient client;
    EXPECT_EQ(client.Name(second->XWindow), "Renamed");
    EXPECT_EQ(client.Name(first->XWindow), "First");
    EXPECT_FALSE(SetWindowTextA(nullptr, "Nowhere"));
}

TEST_F(Win32WindowTest, FocusGoesWhereItIsSetAndTheCursorCounts)
{
    const HWND first = Make(WS_OVERLAPPEDWINDOW, 0, 0, 200, 200);
    const HWND second = Make(WS_OVERLAPPEDWINDOW, 300, 0, 200, 200);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    SetFocus(first);
    XClient client;
    EXPECT_EQ(client.Focused(), first->XWindow);
    EXPECT_TRUE(first->HasFocus());
    // SetFocus returns the window that held the focus before, and SetFocus(nullptr) does this too.
    EXPECT_EQ(SetFocus(second), first) << "answers the window that had the focus";
    EXPECT_EQ(client.Focused(), second->XWindow);
    EXPECT_FALSE(first->HasFocus());
    EXPECT_EQ(SetFocus(nullptr), second);

    // The display counter drops from 0 to -1, and below 0 the cursor is hidden in every window,
    // including ones made later; counting back up to 0 shows it again.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_TRUE(first->CursorHidden);
    const HWND later = Make(WS_POPUP, 0, 0, 50, 50);
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->CursorHidden) << "a window made while the cursor is hidden hides it too";
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_FALSE(first->CursorHidden);
    EXPECT_FALSE(later->CursorHidden);
}

TEST_F(Win32WindowTest, SetCursorPosMovesThePointerAndStopsAtTheScreenEdge)
{
    XClient client;
    struct Case
    {
        int X, Y, ExpectedX, ExpectedY;
    };
    // Coordinates are clamped to the 1280x1024 screen, so 5000 becomes 1279 and -10 becomes 0.
    const Case cases[] = {{100, 200, 100, 200}, {5000, -10, 1279, 0}, {-3, 4000, 0, 1023}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        EXPECT_TRUE(SetCursorPos(c.X, c.Y));
        int x = -1, y = -1;
        client.Pointer(x, y);
        EXPECT_EQ(x, c.ExpectedX);
        EXPECT_EQ(y, c.ExpectedY);
    }
}

TEST_F(Win32WindowTest, MessageBoxWritesToStandardErrorAndReturnsAtOnce)
{
    testing::internal::CaptureStderr();
    // The caption and the text go to standard error as "caption: text" with no dialog, and the
    // call answers IDOK.
    EXPECT_EQ(MessageBoxA(nullptr, "Display Mode Not Compatible", "Error", MB_OK), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Display Mode Not Compatible\n");
}

TEST_F(Win32WindowTest, ModuleHandleAndStockResources)
{
    // The module handle for nullptr is non-null and the same on every call; other module names,
    // cursor names other than IDC_ARROW, and a non-null instance all get null.
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), GetModuleHandleA(nullptr));
    EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, "IDC_OTHER"), nullptr);
    EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), IDC_ARROW), nullptr);
}
