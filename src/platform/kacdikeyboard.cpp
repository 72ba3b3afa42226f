/*
 * Fills the 256-byte keyboard state from the X key map, one bit per key code, after handing the
 * map to the press latch. OnAcquire empties the latch first.
 */
#include "platform/kacdikeyboard.h"

#include <cstring>

#include "platform/kacscancode.h"
#include "platform/kacxdisplay.h"

KaCDIKeyboard::KaCDIKeyboard() : KaCDIDevice(c_dfDIKeyboard)
{
}

// Presses from before the acquisition are not the program's.
void KaCDIKeyboard::OnAcquire(void)
{
    // Latched keys land in a buffer that is thrown away.
    char forgotten[32] = {};
    KaXPressLatch().TakeKeys(forgotten);
}

HRESULT KaCDIKeyboard::ReadState(LPVOID Data)
{
    Display *display = KaXDisplay();
    if (!display)
        return DIERR_INPUTLOST;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    KaXPressLatch().TakeKeys(keys);
    BYTE *state = static_cast<BYTE *>(Data);
    std::memset(state, 0, c_dfDIKeyboard.dwDataSize);
    for (unsigned keycode = 0; keycode < 256; ++keycode)
    {
        // Key code 9 is bit 1 of byte 1; it maps to scan code 1, DIK_ESCAPE.
        const bool held = (static_cast<unsigned char>(keys[keycode / 8]) >> (keycode % 8)) & 1;
        const int scanCode = held ? KaScanCodeOfKeycode(keycode) : 0;
        if (scanCode != 0)
            state[scanCode] = 0x80;
    }
    return DI_OK;
}
