/* The smallest SDL 1.2 + OpenGL program the engine's frame rate is held against: the
 * engine's window set-up (double buffer, depth bits = colour bits), then clear and
 * swap until SDL reports a quit (SIGTERM included) or, when a frame count is given, until
 * that many frames are swapped. Arguments: width height [frames]. */
#include <SDL/SDL.h>
#include <GL/gl.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char *argv[])
{
    const int width = argc > 1 ? atoi(argv[1]) : 640;
    const int height = argc > 2 ? atoi(argv[2]) : 480;
    const long frames = argc > 3 ? atol(argv[3]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
    {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 32);
    if (!SDL_SetVideoMode(width, height, 32, SDL_OPENGL))
    {
        fprintf(stderr, "SDL_SetVideoMode: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_WM_SetCaption("sdl_clear_swap", "sdl_clear_swap");
    glViewport(0, 0, width, height);
    int running = 1;
    for (long frame = 1; running; ++frame)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                running = 0;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapBuffers();
        if (frame == frames)
            running = 0;
    }
    SDL_Quit();
    return 0;
}
