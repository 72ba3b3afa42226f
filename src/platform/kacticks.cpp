/*
 * Supplies millisecond ticks: a monotonic-clock GetTickCount, or SDL_GetTicks when the render mode
 * is SDL.
 */
#include "platform/kacticks.h"

#include <SDL/SDL.h>

#include <time.h>

#include "common/kacrenderinfo.h"

uint32_t GetTickCount(void)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t milliseconds =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    // Truncation to 32 bits wraps about every 49.7 days.
    return static_cast<uint32_t>(milliseconds);
}

uint32_t KaGetPlatformTicks(int RenderMode)
{
    if (RenderMode == RENDERMODE_SDL)
        return SDL_GetTicks();
    return GetTickCount();
}
