// DirectInput 8 of the platform layer: the interface that creates and enumerates
// devices, and the keyboard (X key map by scan code), the mouse (X pointer counts and
// buttons) and the game controllers (Linux joystick devices) it creates, with their
// data formats, cooperative levels, acquisition, state reads and axis ranges. GUIDs and
// result codes are the layer's own values.
#ifndef KACDINPUT_H
#define KACDINPUT_H

#include "platform/kacwin32types.h"

// DirectInput8Create accepts only this version.
constexpr DWORD DIRECTINPUT_VERSION = 0x0800;

// Compared with operator==. The joystick GUIDs carry their device number in the last Data4 byte.
struct GUID
{
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
typedef const GUID &REFGUID;
typedef const GUID &REFIID;

bool operator==(const GUID &Left, const GUID &Right);

extern const GUID IID_IDirectInput8A;
extern const GUID GUID_SysKeyboard;
extern const GUID GUID_SysMouse;
extern const GUID DIPROP_RANGE;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT DI_OK = S_OK;
// A joystick with no device file returns this from PollDevice.
constexpr HRESULT DI_NOEFFECT = S_FALSE;
constexpr HRESULT E_HANDLE = HRESULT(0x80A00001);
constexpr HRESULT E_POINTER = HRESULT(0x80A00002);
constexpr HRESULT E_FAIL = HRESULT(0x80A00003);
constexpr HRESULT DIERR_INVALIDPARAM = HRESULT(0x80A00011);
constexpr HRESULT DIERR_NOTINITIALIZED = HRESULT(0x80A00012);
constexpr HRESULT DIERR_NOINTERFACE = HRESULT(0x80A00013);
constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = HRESULT(0x80A00014);
constexpr HRESULT DIERR_DEVICENOTREG = HRESULT(0x80A00015);
constexpr HRESULT DIERR_INPUTLOST = HRESULT(0x80A00016);
constexpr HRESULT DIERR_NOTACQUIRED = HRESULT(0x80A00017);
constexpr HRESULT DIERR_ACQUIRED = HRESULT(0x80A00018);
constexpr HRESULT DIERR_OTHERAPPHASPRIO = HRESULT(0x80A00019);
constexpr HRESULT DIERR_UNSUPPORTED = HRESULT(0x80A0001A);
constexpr HRESULT DIERR_OBJECTNOTFOUND = HRESULT(0x80A0001B);
constexpr HRESULT DIERR_UNPLUGGED = HRESULT(0x80A0001C);

constexpr DWORD DISCL_EXCLUSIVE = 0x00000001;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x00000002;
constexpr DWORD DISCL_FOREGROUND = 0x00000004;
constexpr DWORD DISCL_BACKGROUND = 0x00000008;

// EnumDevices takes 0 to 4. ALL lists every class, and any larger value is rejected with
// DIERR_INVALIDPARAM.
constexpr DWORD DI8DEVCLASS_ALL = 0;
constexpr DWORD DI8DEVCLASS_DEVICE = 1;
constexpr DWORD DI8DEVCLASS_POINTER = 2;
constexpr DWORD DI8DEVCLASS_KEYBOARD = 3;
constexpr DWORD DI8DEVCLASS_GAMECTRL = 4;
// EnumDevices ignores its Flags: only controllers that open are listed either way.
constexpr DWORD DIEDFL_ALLDEVICES = 0x00000000;
constexpr DWORD DIEDFL_ATTACHEDONLY = 0x00000001;

// A callback returning DIENUM_STOP ends the whole enumeration.
constexpr BOOL DIENUM_STOP = 0;
constexpr BOOL DIENUM_CONTINUE = 1;

// Object types: the kind in the low byte, the instance number from bit 8.
constexpr DWORD DIDFT_ALL = 0x00000000;
constexpr DWORD DIDFT_RELAXIS = 0x00000001;
constexpr DWORD DIDFT_ABSAXIS = 0x00000002;
// Covers both axis bits; DIDFT_BUTTON likewise covers the push-button bit and the next one up.
constexpr DWORD DIDFT_AXIS = 0x00000003;
constexpr DWORD DIDFT_PSHBUTTON = 0x00000004;
constexpr DWORD DIDFT_BUTTON = 0x0000000C;
constexpr DWORD DIDFT_POV = 0x00000010;
// Only the low 16 bits of Instance are kept. Instance 3 gives 0x300, and DIDFT_GETINSTANCE reads
// it back.
constexpr DWORD DIDFT_MAKEINSTANCE(DWORD Instance)
{
    return (Instance & 0xFFFF) << 8;
}
constexpr DWORD DIDFT_GETINSTANCE(DWORD Type)
{
    return (Type >> 8) & 0xFFFF;
}

// How SetRange picks axes: all ranged axes, by field offset, or by type ID.
constexpr DWORD DIPH_DEVICE = 0;
constexpr DWORD DIPH_BYOFFSET = 1;
constexpr DWORD DIPH_BYID = 2;

// The keyboard scan codes the engine names.
constexpr int DIK_ESCAPE = 1;
// Shift scan codes, as KaScanCodeOfKeycode returns them for the plain keys.
constexpr int DIK_LSHIFT = 42;
constexpr int DIK_RSHIFT = 54;

// A device accepts only its own standard format.
struct DIDATAFORMAT
{
    DWORD dwSize;
    DWORD dwFlags;
    // Bytes written by one state read of the matching device.
    DWORD dwDataSize;
};
extern const DIDATAFORMAT c_dfDIKeyboard;
extern const DIDATAFORMAT c_dfDIMouse2;
extern const DIDATAFORMAT c_dfDIJoystick2;

struct DIMOUSESTATE2
{
    LONG lX;
    LONG lY;
    // Never set by the mouse, which zero-fills the whole state.
    LONG lZ;
    BYTE rgbButtons[8];
};
static_assert(sizeof(DIMOUSESTATE2) == 20, "the mouse state is 20 bytes");

// The joystick fills fields up to rgbButtons; from lVX on, every field stays 0.
struct DIJOYSTATE2
{
    LONG lX;
    LONG lY;
    LONG lZ;
    LONG lRx;
    LONG lRy;
    LONG lRz;
    LONG rglSlider[2];
    // Hundredths of a degree, all bits set when centred; the joystick sets only POV 0.
    DWORD rgdwPOV[4];
    BYTE rgbButtons[128];
    LONG lVX, lVY, lVZ, lVRx, lVRy, lVRz;
    LONG rglVSlider[2];
    LONG lAX, lAY, lAZ, lARx, lARy, lARz;
    LONG rglASlider[2];
    LONG lFX, lFY, lFZ, lFRx, lFRy, lFRz;
    LONG rglFSlider[2];
};
static_assert(sizeof(DIJOYSTATE2) == 272, "the joystick state is 272 bytes");

// dwHow takes a DIPH_ value; dwObj is then 0, a field offset or a type ID.
struct DIPROPHEADER
{
    DWORD dwSize;
    DWORD dwHeaderSize;
    DWORD dwObj;
    DWORD dwHow;
};
static_assert(sizeof(DIPROPHEADER) == 16, "a property header is 16 bytes");

// lMin to lMax is the span that axis values are scaled onto.
struct DIPROPRANGE
{
    DIPROPHEADER diph;
    LONG lMin;
    LONG lMax;
};
static_assert(sizeof(DIPROPRANGE) == 24, "a range property is 24 bytes");

// Filled by MakeInstance in the enumeration: the product GUID equals the instance GUID, and both
// names are the device name, cut to 259 characters.
struct DIDEVICEINSTANCEA
{
    DWORD dwSize;
    GUID guidInstance;
    GUID guidProduct;
    DWORD dwDevType;
    char tszInstanceName[260];
    char tszProductName[260];
};

// dwOfs is the object's byte offset in the device state; dwType holds its kind and instance as
// built by DIDFT_MAKEINSTANCE.
struct DIDEVICEOBJECTINSTANCEA
{
    DWORD dwSize;
    GUID guidType;
    DWORD dwOfs;
    DWORD dwType;
    DWORD dwFlags;
    char tszName[260];
};

typedef BOOL(CALLBACK *LPDIENUMDEVICESCALLBACKA)(const DIDEVICEINSTANCEA *Instance, LPVOID Reference);
typedef BOOL(CALLBACK *LPDIENUMDEVICEOBJECTSCALLBACKA)(const DIDEVICEOBJECTINSTANCEA *Object, LPVOID Reference);

class IDirectInputDevice8A
{
public:
    virtual ULONG AddRef(void) = 0;
    // The device goes when its last reference does.
    virtual ULONG Release(void) = 0;
    virtual HRESULT SetDataFormat(const DIDATAFORMAT *Format) = 0;
    // Flags combine the DISCL_ values.
    virtual HRESULT SetCooperativeLevel(HWND Window, DWORD Flags) = 0;
    virtual HRESULT Acquire(void) = 0;
    virtual HRESULT Unacquire(void) = 0;
    virtual HRESULT Poll(void) = 0;
    // Leaves Data untouched on failure.
    virtual HRESULT GetDeviceState(DWORD Size, LPVOID Data) = 0;
    virtual HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA Callback, LPVOID Reference, DWORD Flags) = 0;
    virtual HRESULT SetProperty(REFGUID Property, const DIPROPHEADER *Header) = 0;

protected:
    // Protected, so a device cannot be deleted through an interface pointer.
    virtual ~IDirectInputDevice8A() {}
};
typedef IDirectInputDevice8A *LPDIRECTINPUTDEVICE8A;
typedef IDirectInputDevice8A *LPDIRECTINPUTDEVICE8;

class IDirectInput8A
{
public:
    virtual ULONG AddRef(void) = 0;
    virtual ULONG Release(void) = 0;
    virtual HRESULT CreateDevice(REFGUID Instance, LPDIRECTINPUTDEVICE8A *Device, LPUNKNOWN Outer) = 0;
    // Lists the keyboard, then the mouse, then open controllers, filtered by DeviceType.
    virtual HRESULT EnumDevices(DWORD DeviceType, LPDIENUMDEVICESCALLBACKA Callback, LPVOID Reference,
                                DWORD Flags) = 0;

protected:
    virtual ~IDirectInput8A() {}
};
typedef IDirectInput8A *LPDIRECTINPUT8A;
typedef IDirectInput8A *LPDIRECTINPUT8;

// Fails without an X server, for another version or interface, or with an outer object.
HRESULT DirectInput8Create(HINSTANCE Instance, DWORD Version, REFIID Interface, LPVOID *Out, LPUNKNOWN Outer);

#endif
