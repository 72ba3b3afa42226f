/*
 * Implements the DirectInput object. CreateDevice maps a GUID to a new keyboard, mouse or joystick
 * device, and EnumDevices hands a DIDEVICEINSTANCEA for each wanted device to the callback.
 * Controllers are found by trying to open each numbered joystick path in turn. JoystickGuid and
 * JoystickNumber convert between a device number and its GUID.
 */
#include "platform/kacdirectinput.h"

#include <cstdio>
#include <cstring>

#include "platform/kacdijoystick.h"
#include "platform/kacdikeyboard.h"
#include "platform/kacdimouse.h"

namespace
{
// Device numbers 0 to 31; JoystickNumber rejects larger last bytes.
const int JoystickCount = 32;
const GUID JoystickBase = {0x4B614A53, 0x0001, 0x0008, {'K', 'a', 'J', 'o', 'y', 0, 0, 0}};
const DWORD DeviceTypeKeyboard = 0x13;
const DWORD DeviceTypeMouse = 0x12;
const DWORD DeviceTypeJoystick = 0x14;

DIDEVICEINSTANCEA MakeInstance(const GUID &Instance, DWORD Type, const char *Name)
{
    DIDEVICEINSTANCEA device = {};
    device.dwSize = sizeof(device);
    device.guidInstance = Instance;
    // The product GUID is the instance GUID; names are cut to 259 characters.
    device.guidProduct = Instance;
    device.dwDevType = Type;
    std::snprintf(device.tszInstanceName, sizeof(device.tszInstanceName), "%s", Name);
    std::snprintf(device.tszProductName, sizeof(device.tszProductName), "%s", Name);
    return device;
}

bool Wants(DWORD DeviceType, DWORD Class)
{
    return DeviceType == DI8DEVCLASS_ALL || DeviceType == Class;
}

// Lists the game controllers until the callback says stop.
void ListJoysticks(LPDIENUMDEVICESCALLBACKA Callback, LPVOID Reference)
{
    for (int number = 0; number < JoystickCount; ++number)
    {
        // Opened only to test and name it; its destructor closes the device at the end of each
        // pass.
        const KaCDIJoystick joystick(KaCDirectInput::JoystickPath(number));
        if (!joystick.IsOpen())
            continue;
        const DIDEVICEINSTANCEA device =
            MakeInstance(KaCDirectInput::JoystickGuid(number), DeviceTypeJoystick, joystick.GetName().c_str());
        if (Callback(&device, Reference) == DIENUM_STOP)
            return;
    }
}
}

ULONG KaCDirectInput::AddRef(void)
{
    return ++References;
}

ULONG KaCDirectInput::Release(void)
{
    // The object deletes itself at zero, so the pointer must not be used after the last Release.
    const ULONG left = --References;
    if (left == 0)
        delete this;
    return left;
}

HRESULT KaCDirectInput::CreateDevice(REFGUID Instance, LPDIRECTINPUTDEVICE8A *Device, LPUNKNOWN Outer)
{
    if (!Device)
        return E_POINTER;
    *Device = nullptr;
    if (Outer)
        return DIERR_NOINTERFACE;
    if (Instance == GUID_SysKeyboard)
        *Device = new KaCDIKeyboard();
    else if (Instance == GUID_SysMouse)
        *Device = new KaCDIMouse();
    else if (const int number = JoystickNumber(Instance); number >= 0)
    {
        KaCDIJoystick *joystick = new KaCDIJoystick(JoystickPath(number));
        if (joystick->IsOpen())
            *Device = joystick;
        else
            joystick->Release();
    }
    return *Device ? DI_OK : DIERR_DEVICENOTREG;
}

// The keyboard and the mouse are always attached; controllers are listed when they open.
HRESULT KaCDirectInput::EnumDevices(DWORD DeviceType, LPDIENUMDEVICESCALLBACKA Callback, LPVOID Reference,
                                    DWORD Flags)
{
    if (!Callback || DeviceType > DI8DEVCLASS_GAMECTRL)
        return DIERR_INVALIDPARAM;
    const struct
    {
        DWORD Class;
        const GUID &Instance;
        DWORD Type;
        const char *Name;
    } SystemDevices[] = {
        {DI8DEVCLASS_KEYBOARD, GUID_SysKeyboard, DeviceTypeKeyboard, "Keyboard"},
        {DI8DEVCLASS_POINTER, GUID_SysMouse, DeviceTypeMouse, "Mouse"},
    };
    for (const auto &system : SystemDevices)
    {
        if (!Wants(DeviceType, system.Class))
            continue;
        const DIDEVICEINSTANCEA device = MakeInstance(system.Instance, system.Type, system.Name);
        // A stop from the keyboard or mouse also skips the controllers.
        if (Callback(&device, Reference) == DIENUM_STOP)
            return DI_OK;
    }
    if (Wants(DeviceType, DI8DEVCLASS_GAMECTRL))
        ListJoysticks(Callback, Reference);
    return DI_OK;
}

GUID KaCDirectInput::JoystickGuid(int Number)
{
    GUID guid = JoystickBase;
    // Number 3 sets the last Data4 byte to 3; number 0 yields the base GUID itself.
    guid.Data4[7] = static_cast<BYTE>(Number);
    return guid;
}

int KaCDirectInput::JoystickNumber(const GUID &Instance)
{
    // Clearing the number byte before comparing lets any number match the base. A last byte of 200
    // is outside 0 to 31, so it gives -1.
    GUID base = Instance;
    base.Data4[7] = 0;
    const int number = Instance.Data4[7];
    return base == JoystickBase && number < JoystickCount ? number : -1;
}

std::string KaCDirectInput::JoystickPath(int Number)
{
    return "/dev/input/js" + std::to_string(Number);
}
