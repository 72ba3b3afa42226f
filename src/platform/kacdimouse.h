// The DirectInput mouse of the layer: the X pointer's motion since the last read (or
// since SetCursorPos put it somewhere) and its left, right and middle buttons as
// buttons 0, 1 and 2. A click shorter than a frame still shows as held once; the side
// buttons (3 and 4), which X reports only as presses, show that way. No wheel count.
#ifndef KACDIMOUSE_H
#define KACDIMOUSE_H

#include "platform/kacdidevice.h"

class KaCDIMouse : public KaCDIDevice
{
public:
    KaCDIMouse();

protected:
    void OnAcquire(void) override;
    HRESULT ReadState(LPVOID Data) override;
};

#endif
