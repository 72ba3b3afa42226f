// One OpenGL window for a whole test program, on a private X server: SDL has one window
// a process. TestGLWindow opens it on first use and sets the asked size when it differs.
// SDL stays up until the program ends: quitting it unloads the driver, whose allocations
// the leak check could then no longer attribute.
#ifndef TESTS_SUPPORT_GLWINDOW_H
#define TESTS_SUPPORT_GLWINDOW_H

#include <SDL/SDL.h>

#include <memory>

#include <stdlib.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "support/xvfb.h"

inline SDL_Surface *TestGLWindow(int Width, int Height)
{
    static std::unique_ptr<Xvfb> Server;
    SDL_Surface *const open = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetVideoSurface() : nullptr;
    if (open != nullptr && open->w == Width && open->h == Height)
        return open;
#if defined(__SANITIZE_ADDRESS__)
    // What X, SDL and the driver keep for the life of the program is theirs.
    __lsan::ScopedDisabler ThirdParty;
#endif
    if (open == nullptr)
    {
        if (!Server)
            Server.reset(new Xvfb());
        if (!Server->IsRunning())
            return nullptr;
        setenv("DISPLAY", Server->GetDisplay().c_str(), 1);
        if (SDL_Init(SDL_INIT_VIDEO) < 0)
            return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    return SDL_SetVideoMode(Width, Height, 0, SDL_OPENGL);
}

#endif
