/*
 * Implements the shared IDirectInputDevice8A calls over hooks a subclass overrides. SetDataFormat
 * must come before Acquire, and setup calls are refused while the device is acquired. Poll and
 * GetDeviceState go through CheckAcquired, which drops the acquisition when the device is detached
 * or unfocused.
 */
#include "platform/kacdidevice.h"

#include "platform/kacwin32windowrecord.h"

KaCDIDevice::KaCDIDevice(const DIDATAFORMAT &Format) : OwnFormat(Format)
{
}

ULONG KaCDIDevice::AddRef(void)
{
    return ++References;
}

ULONG KaCDIDevice::Release(void)
{
    // The count starts at 1. The call that brings it to 0 deletes the device.
    const ULONG left = --References;
    if (left == 0)
        delete this;
    return left;
}

HRESULT KaCDIDevice::SetDataFormat(const DIDATAFORMAT *Format)
{
    if (Acquired)
        return DIERR_ACQUIRED;
    // Compared by address: only the format the device was built with is accepted, not an equal
    // copy.
    if (Format != &OwnFormat)
        return DIERR_INVALIDPARAM;
    FormatSet = true;
    return DI_OK;
}

// Only a background, non-exclusive device may go without a window.
HRESULT KaCDIDevice::SetCooperativeLevel(HWND CooperativeWindow, DWORD Flags)
{
    if (Acquired)
        return DIERR_ACQUIRED;
    const bool exclusive = Flags & DISCL_EXCLUSIVE;
    const bool foreground = Flags & DISCL_FOREGROUND;
    // Exactly one flag of each pair is required: NONEXCLUSIVE|BACKGROUND passes, while
    // EXCLUSIVE|NONEXCLUSIVE fails.
    if (exclusive == bool(Flags & DISCL_NONEXCLUSIVE) || foreground == bool(Flags & DISCL_BACKGROUND))
        return DIERR_INVALIDPARAM;
    const bool needsWindow = exclusive || foreground;
    // Any window that is given must be live, even for a background device.
    if ((needsWindow || CooperativeWindow) && !KaIsLiveWindow(CooperativeWindow))
        return E_HANDLE;
    Window = CooperativeWindow;
    Level = Flags;
    return DI_OK;
}

HRESULT KaCDIDevice::Acquire(void)
{
    // The checks run in this order, so a device without a format reports DIERR_INVALIDPARAM even
    // when unplugged. A repeated Acquire does not run OnAcquire again.
    if (!FormatSet)
        return DIERR_INVALIDPARAM;
    if (!IsAttached())
        return DIERR_UNPLUGGED;
    if (!HasForeground())
        return DIERR_OTHERAPPHASPRIO;
    if (Acquired)
        return DI_NOEFFECT;
    Acquired = true;
    OnAcquire();
    return DI_OK;
}

HRESULT KaCDIDevice::Unacquire(void)
{
    if (!Acquired)
        return DI_NOEFFECT;
    Acquired = false;
    return DI_OK;
}

HRESULT KaCDIDevice::Poll(void)
{
    const HRESULT state = CheckAcquired();
    return FAILED(state) ? state : PollDevice();
}

HRESULT KaCDIDevice::GetDeviceState(DWORD Size, LPVOID Data)
{
    if (!Data || Size != OwnFormat.dwDataSize)
        return DIERR_INVALIDPARAM;
    const HRESULT state = CheckAcquired();
    return FAILED(state) ? state : ReadState(Data);
}

HRESULT KaCDIDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA Callback, LPVOID Reference, DWORD Flags)
{
    if (!Callback)
        return DIERR_INVALIDPARAM;
    for (const DIDEVICEOBJECTINSTANCEA &object : Objects())
    {
        if (Flags != DIDFT_ALL && (object.dwType & Flags & 0xFF) == 0)
            continue;
        if (Callback(&object, Reference) == DIENUM_STOP)
            break;
    }
    return DI_OK;
}

HRESULT KaCDIDevice::SetProperty(REFGUID Property, const DIPROPHEADER *Header)
{
    if (!Header)
        return DIERR_INVALIDPARAM;
    if (!(Property == DIPROP_RANGE))
        return DIERR_UNSUPPORTED;
    if (Header->dwHeaderSize != sizeof(DIPROPHEADER) || Header->dwSize != sizeof(DIPROPRANGE))
        return DIERR_INVALIDPARAM;
    if (Acquired)
        return DIERR_ACQUIRED;
    const DIPROPRANGE *range = reinterpret_cast<const DIPROPRANGE *>(Header);
    // An empty or reversed range such as 0..0 is refused before SetRange sees it.
    if (range->lMin >= range->lMax)
        return DIERR_INVALIDPARAM;
    return SetRange(Header->dwObj, Header->dwHow, range->lMin, range->lMax);
}

HRESULT KaCDIDevice::CheckAcquired(void)
{
    if (!Acquired)
        return DIERR_NOTACQUIRED;
    if (IsAttached() && HasForeground())
        return DI_OK;
    Acquired = false;
    return DIERR_INPUTLOST;
}

bool KaCDIDevice::HasForeground(void) const
{
    if (!(Level & DISCL_FOREGROUND))
        return true;
    return KaIsLiveWindow(Window) && Window->HasFocus();
}
