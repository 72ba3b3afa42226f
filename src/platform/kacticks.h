// The platform millisecond counters behind the engine's clocks: GetTickCount, as the
// Win32 mode knows it, from the monotonic clock, and the pick between it and SDL's
// counter by render mode.
#ifndef KACTICKS_H
#define KACTICKS_H

#include <cstdint>

// Milliseconds of the monotonic clock, wrapping with 32 bits like its Win32 namesake.
uint32_t GetTickCount(void);

// SDL_GetTicks in render mode 0 (SDL), GetTickCount in any other mode.
uint32_t KaGetPlatformTicks(int RenderMode);

#endif
