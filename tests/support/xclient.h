// A second X client for tests of render mode 1's platform layer: it does to the layer's
// windows and pointer what a user or a window manager would (move, resize, unmap, ask
// to close, warp the pointer) and reads back what the server holds.
#ifndef TESTS_SUPPORT_XCLIENT_H
#define TESTS_SUPPORT_XCLIENT_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <string>

#include "support/waituntil.h"

class XClient
{
public:
    XClient() : Connection(XOpenDisplay(nullptr)) {}
    ~XClient()
    {
        if (Connection)
            XCloseDisplay(Connection);
    }
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    Display *Get() const { return Connection; }
    bool IsOpen() const { return Connection != nullptr; }

    void Move(Window Target, int X, int Y) { Sync(XMoveWindow(Connection, Target, X, Y)); }
    void Resize(Window Target, int Width, int Height) { Sync(XResizeWindow(Connection, Target, Width, Height)); }
    void Unmap(Window Target) { Sync(XUnmapWindow(Connection, Target)); }
    void Map(Window Target) { Sync(XMapWindow(Connection, Target)); }
    void Destroy(Window Target) { Sync(XDestroyWindow(Connection, Target)); }
    void Warp(int X, int Y) { Sync(XWarpPointer(Connection, None, DefaultRootWindow(Connection), 0, 0, 0, 0, X, Y)); }
    void Focus(Window Target) { Sync(XSetInputFocus(Connection, Target, RevertToPointerRoot, CurrentTime)); }

    // What a window manager sends when the user closes the window.
    void AskToClose(Window Target)
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = Target;
        event.xclient.message_type = XInternAtom(Connection, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(Connection, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        Sync(XSendEvent(Connection, Target, False, NoEventMask, &event));
    }

    std::string Name(Window Target) const
    {
        char *name = nullptr;
        std::string result;
        if (XFetchName(Connection, Target, &name) && name)
            result = name;
        if (name)
            XFree(name);
        return result;
    }

    // Place in root pixels and size of a window.
    bool Geometry(Window Target, int &X, int &Y, int &Width, int &Height) const
    {
        XWindowAttributes attributes;
        Window child;
        if (!XGetWindowAttributes(Connection, Target, &attributes))
            return false;
        XTranslateCoordinates(Connection, Target, attributes.root, 0, 0, &X, &Y, &child);
        Width = attributes.width;
        Height = attributes.height;
        return true;
    }

    void Pointer(int &X, int &Y) const
    {
        Window root, child;
        int windowX, windowY;
        unsigned int mask;
        XQueryPointer(Connection, DefaultRootWindow(Connection), &root, &child, &X, &Y, &windowX, &windowY, &mask);
    }

    Window Focused() const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(Connection, &focus, &revert);
        return focus;
    }

private:
    void Sync(int) { XSync(Connection, False); }

    Display *Connection;
};

// Calls Step until Done holds, for at most Seconds; answers Done's last word.
inline bool KeepTrying(const std::function<void()> &Step, const std::function<bool()> &Done,
                       int Seconds = WaitSeconds)
{
    return WaitUntil(
        [&] {
            Step();
            return Done();
        },
        Seconds, std::chrono::milliseconds(10));
}

#endif
