/*
 * Answers display-mode queries from the X default screen. EnumDisplaySettingsA fills in its size,
 * its bits per pixel and a fixed rate. ChangeDisplaySettingsA changes nothing and accepts only a
 * mode of the current size.
 */
#include "platform/kacwin32display.h"

#include "platform/kacxdisplay.h"

namespace
{
// X tells no refresh rate without its mode extensions; a common one stands in.
const DWORD RefreshRate = 60;

// Bits per pixel of the default depth's image format (32 for a 24-bit screen).
DWORD BitsPerPixel(Display *display)
{
    // Looks up the pixmap format of the default depth; if none matches, the depth itself is
    // answered, and if several match, the last wins.
    const int depth = DefaultDepth(display, DefaultScreen(display));
    int count = 0;
    XPixmapFormatValues *formats = XListPixmapFormats(display, &count);
    DWORD bits = static_cast<DWORD>(depth);
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth)
            bits = static_cast<DWORD>(formats[i].bits_per_pixel);
    if (formats)
        XFree(formats);
    return bits;
}
}

BOOL EnumDisplaySettingsA(LPCSTR DeviceName, DWORD ModeNumber, DEVMODEA *DevMode)
{
    Display *display = KaXDisplay();
    // The current mode, the registry mode and mode 0 all describe one mode; mode 1 fails, which
    // ends an enumeration loop after one entry.
    const bool knownMode = ModeNumber == ENUM_CURRENT_SETTINGS || ModeNumber == ENUM_REGISTRY_SETTINGS ||
                           ModeNumber == 0;
    // Any named device fails; only the primary display, named by null, is known.
    if (!display || DeviceName || !DevMode || !knownMode)
        return FALSE;
    const int screen = DefaultScreen(display);
    DevMode->dmSize = sizeof(DEVMODEA);
    DevMode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    DevMode->dmBitsPerPel = BitsPerPixel(display);
    DevMode->dmPelsWidth = static_cast<DWORD>(DisplayWidth(display, screen));
    DevMode->dmPelsHeight = static_cast<DWORD>(DisplayHeight(display, screen));
    DevMode->dmDisplayFrequency = RefreshRate;
    return TRUE;
}

LONG ChangeDisplaySettingsA(DEVMODEA *DevMode, DWORD Flags)
{
    // A null mode succeeds at once, without needing a display.
    if (!DevMode)
        return DISP_CHANGE_SUCCESSFUL;
    Display *display = KaXDisplay();
    if (!display)
        return DISP_CHANGE_FAILED;
    const int screen = DefaultScreen(display);
    // Only fields flagged in dmFields are compared, and bits per pixel, frequency and Flags never
    // are: on a 1920x1080 screen 1280x720 is a bad mode, while a mode flagging only DM_BITSPERPEL
    // succeeds.
    const bool widthDiffers = (DevMode->dmFields & DM_PELSWIDTH) &&
                              DevMode->dmPelsWidth != static_cast<DWORD>(DisplayWidth(display, screen));
    const bool heightDiffers = (DevMode->dmFields & DM_PELSHEIGHT) &&
                               DevMode->dmPelsHeight != static_cast<DWORD>(DisplayHeight(display, screen));
    return widthDiffers || heightDiffers ? DISP_CHANGE_BADMODE : DISP_CHANGE_SUCCESSFUL;
}
