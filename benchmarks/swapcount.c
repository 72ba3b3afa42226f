/* A frame counter preloaded into a program that draws through SDL 1.2 or straight
 * through GLX (the engine's render mode 1): it counts the calls to SDL_GL_SwapBuffers
 * and to glXSwapBuffers made outside SDL and, when the program ends normally, writes to
 * the file named by KA_FRAME_COUNT_FILE the frames swapped after the first one and the
 * seconds between the first and the last swap, then the seconds from the program's start
 * (this library's constructor, before main) to the first swap. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static unsigned long Swaps;
static struct timespec Start;
static struct timespec FirstSwap;
static struct timespec LastSwap;

static int InsideSDL;

static void CountSwap(void)
{
    clock_gettime(CLOCK_MONOTONIC, Swaps == 0 ? &FirstSwap : &LastSwap);
    ++Swaps;
}

void SDL_GL_SwapBuffers(void)
{
    static void (*real)(void);
    if (!real)
        real = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
    InsideSDL = 1;
    real();
    InsideSDL = 0;
    CountSwap();
}

/* SDL's own swap may come through here too: each frame is counted once. */
void glXSwapBuffers(void *Display, unsigned long Drawable)
{
    static void (*real)(void *, unsigned long);
    if (!real)
        real = (void (*)(void *, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
    real(Display, Drawable);
    if (!InsideSDL)
        CountSwap();
}

__attribute__((constructor)) static void NoteStart(void)
{
    clock_gettime(CLOCK_MONOTONIC, &Start);
}

__attribute__((destructor)) static void ReportSwaps(void)
{
    const char *name = getenv("KA_FRAME_COUNT_FILE");
    FILE *out = name ? fopen(name, "w") : NULL;
    if (!out)
        return;
    const double seconds = Swaps < 2 ? 0.0
                                     : (double)(LastSwap.tv_sec - FirstSwap.tv_sec) +
                                           (double)(LastSwap.tv_nsec - FirstSwap.tv_nsec) / 1e9;
    const double startUp = Swaps == 0 ? 0.0
                                      : (double)(FirstSwap.tv_sec - Start.tv_sec) +
                                            (double)(FirstSwap.tv_nsec - Start.tv_nsec) / 1e9;
    fprintf(out, "%lu %.6f %.6f\n", Swaps < 2 ? 0UL : Swaps - 1, seconds, startUp);
    fclose(out);
}
