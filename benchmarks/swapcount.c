/* A frame counter preloaded into a program that draws through SDL 1.2 or straight
 * through GLX (the engine's render mode 1): it counts the calls to SDL_GL_SwapBuffers
 * and to glXSwapBuffers made outside SDL and, when the program ends normally, writes to
 * the file named by KA_FRAME_COUNT_FILE the frames swapped after the first one and the
 * seconds between the first and the last swap, then the seconds from the program's start
 * (this library's constructor, before main) to the first swap. SIGUSR1 starts the count
 * again from the next swap, so a run can leave out the frames before a point it picks. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static unsigned long Swaps;
static struct timespec Start;
static struct timespec FirstSwap;
static struct timespec LastSwap;

static int InsideSDL;
static volatile sig_atomic_t Restart;
static int StartUpKnown;
static double StartUp;

static double Between(const struct timespec *From, const struct timespec *To)
{
    return (double)(To->tv_sec - From->tv_sec) + (double)(To->tv_nsec - From->tv_nsec) / 1e9;
}

static void CountSwap(void)
{
    if (Restart)
    {
        Restart = 0;
        Swaps = 0;
    }
    clock_gettime(CLOCK_MONOTONIC, Swaps == 0 ? &FirstSwap : &LastSwap);
    if (!StartUpKnown)
    {
        StartUpKnown = 1;
        StartUp = Between(&Start, &FirstSwap);
    }
    ++Swaps;
}

static void RestartCount(int Signal)
{
    (void)Signal;
    Restart = 1;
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
    signal(SIGUSR1, RestartCount);
}

__attribute__((destructor)) static void ReportSwaps(void)
{
    const char *name = getenv("KA_FRAME_COUNT_FILE");
    FILE *out = name ? fopen(name, "w") : NULL;
    if (!out)
        return;
    const double seconds = Swaps < 2 ? 0.0 : Between(&FirstSwap, &LastSwap);
    fprintf(out, "%lu %.6f %.6f\n", Swaps < 2 ? 0UL : Swaps - 1, seconds, StartUp);
    fclose(out);
}
