// Pixel formats and WGL on GLX: the closest format to a descriptor, setting it once, a
// context that really draws into the window, swapping only through a current context,
// releasing and deleting, and entry points through the platform's loader.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "platform/kacwgl.h"
#include "platform/kacwin32window.h"
#include "platform/kacwin32windowrecord.h"
#include "platform/kacxdisplay.h"
#include "support/sharedxvfb.h"

namespace
{
// Window procedure that ignores every message.
LRESULT CALLBACK Quiet(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

// A double-buffered RGBA window descriptor using Depth for both colour and depth bits. No stencil
// is asked for, which the first test checks.
PIXELFORMATDESCRIPTOR EngineDescriptor(BYTE Depth)
{
    PIXELFORMATDESCRIPTOR descriptor = {};
    descriptor.nSize = sizeof(descriptor);
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = Depth;
    descriptor.cDepthBits = Depth;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    return descriptor;
}

class WGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SharedXvfb().IsRunning());
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Quiet;
        windowClass.lpszClassName = "KaWGLTestWindow";
        RegisterClassA(&windowClass);
        // A 64 by 48 popup window. The viewport check expects its drawable to match that size.
        Window = CreateWindowExA(0, "KaWGLTestWindow", "WGL", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(Window, nullptr);
        ShowWindow(Window, SW_SHOWNORMAL);
        Context = GetDC(Window);
    }
    // Releases any current context so the next test starts with none.
    void TearDown() override { wglMakeCurrent(nullptr, nullptr); }

    HWND Window = nullptr;
    HDC Context = nullptr;
};
}

TEST_F(WGLTest, ChoosesTheClosestFormatAndSetsItOnce)
{
    const PIXELFORMATDESCRIPTOR descriptor = EngineDescriptor(32);
    // Formats are positive indices, and 0 means no match; a null context or a null descriptor
    // gives 0.
    const int format = ChoosePixelFormat(Context, &descriptor);
    ASSERT_GT(format, 0);
    EXPECT_EQ(ChoosePixelFormat(nullptr, &descriptor), 0);
    EXPECT_EQ(ChoosePixelFormat(Context, nullptr), 0);

    // Index 0 and an out-of-range index are refused. Once a format is set, only that same format
    // is accepted again.
    EXPECT_FALSE(SetPixelFormat(Context, 0, &descriptor));
    EXPECT_FALSE(SetPixelFormat(Context, 1000000, &descriptor));
    ASSERT_TRUE(SetPixelFormat(Context, format, &descriptor));
    EXPECT_TRUE(SetPixelFormat(Context, format, &descriptor)) << "the same format again";
    EXPECT_FALSE(SetPixelFormat(Context, format == 1 ? 2 : 1, &descriptor)) << "a window's format is set once";
    // Setting the format gives the window its GL window.
    ASSERT_NE(Window->GLWindow, 0u);

    // Frame-buffer configurations belong to the connection that listed them.
    Display *display = KaXDisplay();
    int value = 0;
    glXGetFBConfigAttrib(display, Window->Config, GLX_DOUBLEBUFFER, &value);
    EXPECT_EQ(value, 1);
    glXGetFBConfigAttrib(display, Window->Config, GLX_DEPTH_SIZE, &value);
    EXPECT_GE(value, 24) << "the deepest depth buffer the server has, toward 32 bits";
    glXGetFBConfigAttrib(display, Window->Config, GLX_RED_SIZE, &value);
    EXPECT_EQ(value, 8);
    glXGetFBConfigAttrib(display, Window->Config, GLX_STENCIL_SIZE, &value);
    EXPECT_EQ(value, 0) << "none asked";
}

TEST_F(WGLTest, AContextDrawsIntoTheWindowAndSwapsWhileCurrent)
{
    // A context cannot be made before the window has a pixel format.
    EXPECT_EQ(wglCreateContext(Context), nullptr) << "no pixel format yet";
    const PIXELFORMATDESCRIPTOR descriptor = EngineDescriptor(32);
    ASSERT_TRUE(SetPixelFormat(Context, ChoosePixelFormat(Context, &descriptor), &descriptor));
    const HGLRC rendering = wglCreateContext(Context);
    ASSERT_NE(rendering, nullptr);
    // Swapping needs a current context on this device context.
    EXPECT_FALSE(SwapBuffers(Context)) << "nothing current";
    ASSERT_TRUE(wglMakeCurrent(Context, rendering));

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // Pixel (10,10) lies inside the 64 by 48 drawable and must read the red clear colour.
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64) << "the drawable is the client area";
    EXPECT_EQ(viewport[3], 48);
    EXPECT_TRUE(SwapBuffers(Context));
    EXPECT_FALSE(SwapBuffers(nullptr));

    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_FALSE(SwapBuffers(Context));
    // A deleted context cannot be deleted again or made current.
    EXPECT_TRUE(wglDeleteContext(rendering));
    EXPECT_FALSE(wglDeleteContext(rendering)) << "already gone";
    EXPECT_FALSE(wglMakeCurrent(Context, rendering));
}

TEST_F(WGLTest, EntryPointsComeFromThePlatformLoader)
{
    // Extension entry points resolve by name.
    EXPECT_NE(wglGetProcAddress("glActiveTextureARB"), nullptr);
    EXPECT_NE(wglGetProcAddress("glCompressedTexImage2DARB"), nullptr);
}
