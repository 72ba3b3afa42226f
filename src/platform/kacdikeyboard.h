// The DirectInput keyboard of the layer: 256 bytes by scan code, 0x80 for a key held,
// read from the X key map, with the presses the message pump saw since the last read
// (a tap shorter than a frame still shows once).
#ifndef KACDIKEYBOARD_H
#define KACDIKEYBOARD_H

#include "platform/kacdidevice.h"

class KaCDIKeyboard : public KaCDIDevice
{
public:
    KaCDIKeyboard();

protected:
    void OnAcquire(void) override;
    HRESULT ReadState(LPVOID Data) override;
};

#endif
