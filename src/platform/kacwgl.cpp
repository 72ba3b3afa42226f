/*
 * Maps WGL pixel formats and contexts onto GLX. ChoosePixelFormat scans the screen's frame-buffer
 * configurations, which Configs queries once and caches, drops those Fits rejects, and ranks the
 * rest by the tuple Distance returns, answering the 1-based index of the lowest. SetPixelFormat
 * attaches one configuration to a window, after which wglCreateContext makes a GLX context of that
 * configuration and records it in Contexts. wglMakeCurrent binds it to the window's GLWindow and
 * records the pair in CurrentContext and CurrentDeviceContext, which SwapBuffers requires and
 * wglDeleteContext clears. The calls therefore go in the order choose, set, create, make current,
 * swap.
 */
#include "platform/kacwgl.h"

#include <X11/Xlib.h>
#include <GL/glx.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "platform/kacglproc.h"
#include "platform/kacwin32windowrecord.h"
#include "platform/kacxdisplay.h"

// An HGLRC points at one of these; it keeps the configuration the context was made from so that
// wglMakeCurrent can refuse a window of another format.
class KaCWGLContext
{
public:
    GLXContext Context = nullptr;
    GLXFBConfig Config = nullptr;
};

namespace
{
// Every context wglCreateContext has returned and wglDeleteContext has not yet deleted; IsContext
// checks a handle against it before the handle is dereferenced.
std::vector<KaCWGLContext *> Contexts;
// Set together by a successful wglMakeCurrent and both nulled by a release; SwapBuffers compares
// the device context pointer, not the window.
KaCWGLContext *CurrentContext = nullptr;
HDC CurrentDeviceContext = nullptr;

// The screen's frame-buffer configurations, asked once; index 0 is pixel format 1.
const std::vector<GLXFBConfig> &Configs(Display *display)
{
    // The initializer runs on the first call only, so the display passed to later calls is not
    // used. Without GLX the list stays empty, every format number is then out of range, and
    // ChoosePixelFormat answers 0.
    static const std::vector<GLXFBConfig> All = [display] {
        std::vector<GLXFBConfig> configs;
        int glxErrorBase = 0;
        int glxEventBase = 0;
        if (!glXQueryExtension(display, &glxErrorBase, &glxEventBase))
            return configs;
        int count = 0;
        GLXFBConfig *listed = glXGetFBConfigs(display, DefaultScreen(display), &count);
        if (listed)
        {
            // The list is copied before XFree because Xlib allocated it.
            configs.assign(listed, listed + count);
            XFree(listed);
        }
        return configs;
    }();
    return All;
}

// The return of glXGetFBConfigAttrib is ignored and value starts at 0, so a failed query reads as
// an absent feature.
int Attribute(Display *display, GLXFBConfig Config, int Name)
{
    int value = 0;
    glXGetFBConfigAttrib(display, Config, Name, &value);
    return value;
}

// Can draw into a window with RGBA colour, and has the buffering the descriptor asks.
bool Fits(Display *display, GLXFBConfig Config, const PIXELFORMATDESCRIPTOR &Descriptor)
{
    // Only pixel type, double buffering and stereo are checked against the descriptor; the latter
    // two must match exactly, so a single-buffered request rejects every double-buffered
    // configuration.
    const bool rgba = Descriptor.iPixelType == PFD_TYPE_RGBA;
    const bool doubleBuffer = (Descriptor.dwFlags & PFD_DOUBLEBUFFER) != 0;
    const bool stereo = (Descriptor.dwFlags & PFD_STEREO) != 0;
    return Attribute(display, Config, GLX_X_RENDERABLE) && Attribute(display, Config, GLX_VISUAL_ID) != 0 &&
           (Attribute(display, Config, GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) &&
           (Attribute(display, Config, GLX_RENDER_TYPE) & (rgba ? GLX_RGBA_BIT : GLX_COLOR_INDEX_BIT)) &&
           bool(Attribute(display, Config, GLX_DOUBLEBUFFER)) == doubleBuffer &&
           bool(Attribute(display, Config, GLX_STEREO)) == stereo;
}

// Fewer bits than asked cost more than any number of extra ones.
int DepthDistance(int Have, int Want)
{
    // Have 24, Want 16 gives 8; Have 16, Want 24 gives 1008, so a shortfall ranks behind any
    // surplus under 1000 bits.
    return Have >= Want ? Have - Want : 1000 + Want - Have;
}

// Smaller is closer: colour, depth, alpha, stencil, accumulation, then no multisampling,
// no slow caveat, and the window's own visual, so that the drawing child is rarely needed.
typedef std::tuple<int, int, int, int, int, int, int, int> KaFormatDistance;

KaFormatDistance Distance(Display *display, GLXFBConfig Config, const PIXELFORMATDESCRIPTOR &Descriptor,
                          VisualID WindowVisual)
{
    const int colour = Attribute(display, Config, GLX_RED_SIZE) + Attribute(display, Config, GLX_GREEN_SIZE) +
                       Attribute(display, Config, GLX_BLUE_SIZE);
    // A cColorBits of 0 makes the colour term 0 for every configuration. Only red, green and blue
    // are summed, so the request is capped at 24: asking 32 gives 24, an exact match for 8-8-8.
    const int wantColour = Descriptor.cColorBits == 0 ? colour : std::min<int>(Descriptor.cColorBits, 24);
    const int accumulation = Attribute(display, Config, GLX_ACCUM_RED_SIZE) +
                             Attribute(display, Config, GLX_ACCUM_GREEN_SIZE) +
                             Attribute(display, Config, GLX_ACCUM_BLUE_SIZE) +
                             Attribute(display, Config, GLX_ACCUM_ALPHA_SIZE);
    // ChoosePixelFormat compares these tuples lexicographically, so each term only breaks ties of
    // the ones before it. Samples count as their number, while the caveat and visual terms are 0
    // or 1.
    return KaFormatDistance(std::abs(colour - wantColour),
                            DepthDistance(Attribute(display, Config, GLX_DEPTH_SIZE), Descriptor.cDepthBits),
                            std::abs(Attribute(display, Config, GLX_ALPHA_SIZE) - Descriptor.cAlphaBits),
                            std::abs(Attribute(display, Config, GLX_STENCIL_SIZE) - Descriptor.cStencilBits),
                            std::abs(accumulation - Descriptor.cAccumBits), Attribute(display, Config, GLX_SAMPLES),
                            Attribute(display, Config, GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG,
                            VisualID(Attribute(display, Config, GLX_VISUAL_ID)) != WindowVisual);
}

// Every entry point goes through this before touching the window: a null device context or a
// window that is not live gives null.
KaCWin32Window *LiveWindowOf(HDC DeviceContext)
{
    if (!DeviceContext || !KaIsLiveWindow(DeviceContext->Window))
        return nullptr;
    return DeviceContext->Window;
}

bool IsContext(HGLRC Context)
{
    return Context && std::find(Contexts.begin(), Contexts.end(), Context) != Contexts.end();
}

// On failure this answers 0; Fits admits only configurations with a visual, so the last distance
// term is then 1 for all and expresses no preference.
VisualID WindowVisual(Display *display, const KaCWin32Window &Window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, Window.XWindow, &attributes))
        return 0;
    return XVisualIDFromVisual(attributes.visual);
}
}

int ChoosePixelFormat(HDC DeviceContext, const PIXELFORMATDESCRIPTOR *Descriptor)
{
    Display *display = KaXDisplay();
    KaCWin32Window *window = LiveWindowOf(DeviceContext);
    if (!display || !window || !Descriptor)
        return 0;
    const std::vector<GLXFBConfig> &configs = Configs(display);
    const VisualID visual = WindowVisual(display, *window);
    // best is a 1-based format, 0 meaning none fits yet; bestDistance is only read once best is
    // nonzero. A winner at index 4 is format 5.
    int best = 0;
    KaFormatDistance bestDistance;
    for (size_t i = 0; i < configs.size(); ++i)
    {
        if (!Fits(display, configs[i], *Descriptor))
            continue;
        const KaFormatDistance distance = Distance(display, configs[i], *Descriptor, visual);
        if (best == 0 || distance < bestDistance)
        {
            best = int(i) + 1;
            bestDistance = distance;
        }
    }
    return best;
}

BOOL SetPixelFormat(HDC DeviceContext, int Format, const PIXELFORMATDESCRIPTOR *Descriptor)
{
    Display *display = KaXDisplay();
    KaCWin32Window *window = LiveWindowOf(DeviceContext);
    // Format must lie in 1..size; format 1 is Configs()[0].
    if (!display || !window || Format < 1 || size_t(Format) > Configs(display).size())
        return FALSE;
    // A window's format is set only once: repeating the same number succeeds, any other number
    // fails.
    if (window->PixelFormat != 0)
        return window->PixelFormat == Format ? TRUE : FALSE;
    const GLXFBConfig config = Configs(display)[size_t(Format) - 1];
    // The format may not come from ChoosePixelFormat, so it must still name a configuration with a
    // visual that can draw into a window.
    if (!Attribute(display, config, GLX_VISUAL_ID) || !(Attribute(display, config, GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT))
        return FALSE;
    return window->AttachPixelFormat(Format, config) ? TRUE : FALSE;
}

HGLRC wglCreateContext(HDC DeviceContext)
{
    Display *display = KaXDisplay();
    KaCWin32Window *window = LiveWindowOf(DeviceContext);
    if (!display || !window || window->PixelFormat == 0)
        return nullptr;
    const KaCXErrorTrap trap;
    // No share list; True asks for direct rendering. Failure counts both from a null return and
    // from trap.Failed().
    const GLXContext created = glXCreateNewContext(display, window->Config, GLX_RGBA_TYPE, nullptr, True);
    if (!created || trap.Failed())
        return nullptr;
    // Owned through Contexts until wglDeleteContext deletes it.
    KaCWGLContext *context = new KaCWGLContext();
    context->Context = created;
    context->Config = window->Config;
    Contexts.push_back(context);
    return context;
}

BOOL wglMakeCurrent(HDC DeviceContext, HGLRC Context)
{
    Display *display = KaXDisplay();
    // A null context releases whatever is current whatever the device context, and answers TRUE
    // even without a display.
    if (!Context)
    {
        if (display)
            glXMakeCurrent(display, None, nullptr);
        CurrentContext = nullptr;
        CurrentDeviceContext = nullptr;
        return TRUE;
    }
    KaCWin32Window *window = LiveWindowOf(DeviceContext);
    // A context only binds to windows whose configuration is the one it was made from.
    if (!display || !window || !IsContext(Context) || window->Config != Context->Config)
        return FALSE;
    const KaCXErrorTrap trap;
    // The binding targets the window's GLWindow rather than its XWindow.
    if (!glXMakeCurrent(display, window->GLWindow, Context->Context) || trap.Failed())
        return FALSE;
    CurrentContext = Context;
    CurrentDeviceContext = DeviceContext;
    return TRUE;
}

BOOL wglDeleteContext(HGLRC Context)
{
    if (!IsContext(Context))
        return FALSE;
    // Releasing first keeps CurrentContext from pointing at the deleted record.
    if (Context == CurrentContext)
        wglMakeCurrent(nullptr, nullptr);
    if (Display *display = KaXDisplay())
        glXDestroyContext(display, Context->Context);
    // IsContext has already found it, so this find cannot reach end().
    Contexts.erase(std::find(Contexts.begin(), Contexts.end(), Context));
    delete Context;
    return TRUE;
}

PROC wglGetProcAddress(LPCSTR Name)
{
    return reinterpret_cast<PROC>(KaGetProcAddress(Name));
}

// GLX swaps a window through a context bound to it: without one there is nothing to show.
BOOL SwapBuffers(HDC DeviceContext)
{
    Display *display = KaXDisplay();
    KaCWin32Window *window = LiveWindowOf(DeviceContext);
    // FALSE unless the last wglMakeCurrent used this very device context.
    if (!display || !window || !CurrentContext || CurrentDeviceContext != DeviceContext)
        return FALSE;
    glXSwapBuffers(display, window->GLWindow);
    return TRUE;
}
