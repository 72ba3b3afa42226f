// The DirectInput 8 interface of the layer: creates the system keyboard and mouse and
// the game controllers, and lists them. Game controllers are the Linux joystick devices
// /dev/input/js0 to js31 that open; each one's instance GUID carries its number.
#ifndef KACDIRECTINPUT_H
#define KACDIRECTINPUT_H

#include <string>

#include "platform/kacdinput.h"

class KaCDirectInput : public IDirectInput8A
{
public:
    ULONG AddRef(void) override;
    ULONG Release(void) override;
    HRESULT CreateDevice(REFGUID Instance, LPDIRECTINPUTDEVICE8A *Device, LPUNKNOWN Outer) override;
    HRESULT EnumDevices(DWORD DeviceType, LPDIENUMDEVICESCALLBACKA Callback, LPVOID Reference, DWORD Flags) override;

    // The instance GUID of joystick device number Number, and back (-1 for another GUID).
    static GUID JoystickGuid(int Number);
    static int JoystickNumber(const GUID &Instance);
    static std::string JoystickPath(int Number);

private:
    ULONG References = 1;
};

#endif
