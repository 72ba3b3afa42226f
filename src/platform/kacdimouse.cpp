/*
 * Reads the mouse from the root-window pointer. ReadState reports the change since the position
 * kept in KaXPointer and then updates it. OnAcquire resets that position and the button latch, so
 * the first read after acquiring shows no motion.
 */
#include "platform/kacdimouse.h"

#include <cstring>

#include "platform/kacxdisplay.h"

namespace
{
struct KaCPointerNow
{
    int X = 0;
    int Y = 0;
    unsigned Mask = 0;
};

bool QueryPointer(Display *display, KaCPointerNow &Now)
{
    ::Window root, child;
    int windowX, windowY;
    return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &Now.X, &Now.Y, &windowX, &windowY,
                         &Now.Mask);
}

// The X button masks of DirectInput buttons 0, 1 and 2.
const unsigned ButtonMasks[3] = {Button1Mask, Button3Mask, Button2Mask};
}

KaCDIMouse::KaCDIMouse() : KaCDIDevice(c_dfDIMouse2)
{
}

void KaCDIMouse::OnAcquire(void)
{
    KaXPressLatch().TakeButtons();
    Display *display = KaXDisplay();
    KaCPointerNow now;
    if (display && QueryPointer(display, now))
        KaXPointer() = {true, now.X, now.Y};
}

HRESULT KaCDIMouse::ReadState(LPVOID Data)
{
    Display *display = KaXDisplay();
    KaCPointerNow now;
    if (!display || !QueryPointer(display, now))
        return DIERR_INPUTLOST;
    KaCXPointer &last = KaXPointer();
    // A first read with no known position reports zero motion.
    if (!last.Known)
        last = {true, now.X, now.Y};
    DIMOUSESTATE2 state = {};
    // Last (100, 50) and now (110, 45) give 10 and -5.
    state.lX = now.X - last.X;
    state.lY = now.Y - last.Y;
    last.X = now.X;
    last.Y = now.Y;
    const unsigned latched = KaXPressLatch().TakeButtons();
    for (int button = 0; button < 8; ++button)
    {
        // Buttons 3 to 7 come only from latched bits.
        const bool held = (button < 3 && (now.Mask & ButtonMasks[button])) || (latched & (1u << button));
        state.rgbButtons[button] = held ? 0x80 : 0;
    }
    std::memcpy(Data, &state, sizeof(state));
    return DI_OK;
}
