/*
 * Defines the layer's GUIDs and data formats, GUID equality, and the entry point that hands out
 * the DirectInput object.
 */
#include "platform/kacdinput.h"

#include <cstring>

#include "platform/kacdirectinput.h"
#include "platform/kacxdisplay.h"

const GUID IID_IDirectInput8A = {0x4B614449, 0x0008, 0x0001, {'K', 'a', 'D', 'I', '8', 'A', 0, 0}};
const GUID GUID_SysKeyboard = {0x4B61534B, 0x0001, 0x0001, {'K', 'a', 'K', 'e', 'y', 0, 0, 0}};
const GUID GUID_SysMouse = {0x4B61534D, 0x0001, 0x0002, {'K', 'a', 'M', 'o', 'u', 's', 'e', 0}};
const GUID DIPROP_RANGE = {0x4B615052, 0x0001, 0x0004, {'R', 'a', 'n', 'g', 'e', 0, 0, 0}};

// dwDataSize is the byte count of one state read: 256, 20 and 272.
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 0, 256};
const DIDATAFORMAT c_dfDIMouse2 = {sizeof(DIDATAFORMAT), 0, sizeof(DIMOUSESTATE2)};
const DIDATAFORMAT c_dfDIJoystick2 = {sizeof(DIDATAFORMAT), 0, sizeof(DIJOYSTATE2)};

bool operator==(const GUID &Left, const GUID &Right)
{
    // Compared field by field, with memcmp only over the 8-byte array.
    return Left.Data1 == Right.Data1 && Left.Data2 == Right.Data2 && Left.Data3 == Right.Data3 &&
           std::memcmp(Left.Data4, Right.Data4, sizeof(Left.Data4)) == 0;
}

// The keyboard and the mouse are read from X: without a server there is no DirectInput.
HRESULT DirectInput8Create(HINSTANCE Instance, DWORD Version, REFIID Interface, LPVOID *Out, LPUNKNOWN Outer)
{
    if (!Out)
        return E_POINTER;
    *Out = nullptr;
    if (Version != DIRECTINPUT_VERSION)
        return DIERR_OLDDIRECTINPUTVERSION;
    if (!(Interface == IID_IDirectInput8A) || Outer)
        return DIERR_NOINTERFACE;
    if (!KaXDisplay())
        return DIERR_NOTINITIALIZED;
    *Out = static_cast<IDirectInput8A *>(new KaCDirectInput());
    return DI_OK;
}
