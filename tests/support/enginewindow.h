// The engine's window on a private X server, as a user reaches it: keys and clicks
// through xdotool, screenshots through ImageMagick's import, and a wait for a screenshot
// that shows what a test expects (the engine draws many frames a second, so a test polls
// instead of sleeping).
#ifndef TESTS_SUPPORT_ENGINEWINDOW_H
#define TESTS_SUPPORT_ENGINEWINDOW_H

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/wait.h>

#include "support/screenshot.h"
#include "support/xvfb.h"

class EngineWindow
{
public:
    static constexpr const char *Caption = "Kalvadan Engine Beta 5 SDL OpenGl Rendering";

    EngineWindow(const Xvfb &Server, std::filesystem::path Folder) : Server(Server), Folder(std::move(Folder)) {}

    // Runs Command with the server's display; its exit status, its output in Output.
    int X(const std::string &Command)
    {
        const std::string Line = Server.Environment() + " timeout 60 " + Command + " 2>&1";
        FILE *Pipe = popen(Line.c_str(), "r");
        if (!Pipe)
            return -1;
        char Buffer[256];
        Output.clear();
        while (fgets(Buffer, sizeof(Buffer), Pipe))
            Output += Buffer;
        const int Status = pclose(Pipe);
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    }

    // A key pressed and released in the focused engine window (an xdotool key name).
    int Key(const std::string &Name) { return X(Focus() + " key " + Name); }
    // A key held down, or let go, in the focused engine window: the engine sees the two
    // events as far apart as the test holds it.
    int KeyDown(const std::string &Name) { return X(Focus() + " keydown " + Name); }
    int KeyUp(const std::string &Name) { return X(Focus() + " keyup " + Name); }
    // Text typed into the focused engine window.
    int Type(const std::string &Text) { return X(Focus() + " type " + Text); }
    // A left click at a pixel of the window, counted from its top-left corner.
    int Click(int x, int y) { return X(Focus() + MoveTo(x, y) + " click 1"); }

    // The left button pressed at a pixel of the window, the mouse moved with it held, and
    // let go: three steps, so that a test can see the engine answer each before the next.
    int MouseDown(int x, int y) { return X(Focus() + MoveTo(x, y) + " mousedown 1"); }
    int MouseMove(int x, int y) { return X(Focus() + MoveTo(x, y)); }
    int MouseUp() { return X(Focus() + " mouseup 1"); }

    Screenshot Shoot(const std::string &Name)
    {
        if (X(std::string("xdotool search --name '^") + Caption + "$'") != 0)
            return Screenshot();
        const std::string Id = Output.substr(0, Output.find('\n'));
        const std::string Path = (Folder / (Name + ".ppm")).string();
        if (X("import -window " + Id + " -depth 8 '" + Path + "'") != 0)
            return Screenshot();
        return Screenshot::Read(Path);
    }

    // Screenshots until one passes Shows; that one, or the last taken when time ran out
    // (Shown tells which).
    Screenshot ShootUntil(const std::string &Name, const std::function<bool(const Screenshot &)> &Shows, int Seconds,
                          bool &Shown)
    {
        return ::ShootUntil([&] { return Shoot(Name); }, Shows, Shown, Seconds);
    }

    std::string Output;

private:
    // xdotool's words that pick the engine's window and focus it.
    static std::string Focus()
    {
        return std::string("xdotool search --sync --name '^") + Caption + "$' windowfocus --sync";
    }
    // xdotool's words that put the mouse on a pixel of the window.
    static std::string MoveTo(int x, int y)
    {
        return " mousemove --window %1 --sync " + std::to_string(x) + " " + std::to_string(y);
    }

    const Xvfb &Server;
    std::filesystem::path Folder;
};

#endif
