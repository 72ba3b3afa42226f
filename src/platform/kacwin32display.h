// Display settings of the platform layer: the primary display's current mode as X
// reports it. A mode change is accepted only when it asks for the current screen size,
// since the layer never changes the X screen; any other size is a bad mode.
#ifndef KACWIN32DISPLAY_H
#define KACWIN32DISPLAY_H

#include "platform/kacwin32types.h"

constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFF;
constexpr DWORD ENUM_REGISTRY_SETTINGS = 0xFFFFFFFE;

constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;

constexpr DWORD CDS_FULLSCREEN = 0x00000004;

constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr LONG DISP_CHANGE_BADMODE = -2;

// The members of a display mode that the layer knows.
struct DEVMODEA
{
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFrequency;
};

// The primary display (a null device name) only, and only its current mode (which is
// also its registry mode, and mode 0).
BOOL EnumDisplaySettingsA(LPCSTR DeviceName, DWORD ModeNumber, DEVMODEA *DevMode);
// No settings means back to the registry's mode, which is the current one.
LONG ChangeDisplaySettingsA(DEVMODEA *DevMode, DWORD Flags);

#endif
