// What every DirectInput device of the layer shares: the reference count, its one data
// format, the cooperative level with its window, and acquisition, which a foreground
// device holds only while its window has the keyboard focus (losing the focus loses
// the device: the next read answers DIERR_INPUTLOST). Each device reads its own state.
#ifndef KACDIDEVICE_H
#define KACDIDEVICE_H

#include <vector>

#include "platform/kacdinput.h"

class KaCDIDevice : public IDirectInputDevice8A
{
public:
    explicit KaCDIDevice(const DIDATAFORMAT &Format);

    ULONG AddRef(void) override;
    ULONG Release(void) override;
    HRESULT SetDataFormat(const DIDATAFORMAT *Format) override;
    HRESULT SetCooperativeLevel(HWND Window, DWORD Flags) override;
    HRESULT Acquire(void) override;
    HRESULT Unacquire(void) override;
    HRESULT Poll(void) override;
    HRESULT GetDeviceState(DWORD Size, LPVOID Data) override;
    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA Callback, LPVOID Reference, DWORD Flags) override;
    HRESULT SetProperty(REFGUID Property, const DIPROPHEADER *Header) override;

protected:
    // Starts counting from the moment of acquisition.
    virtual void OnAcquire(void) {}
    // Fills the format's bytes; the device is acquired.
    virtual HRESULT ReadState(LPVOID Data) = 0;
    // Keyboards and mice need no polling.
    virtual HRESULT PollDevice(void) { return DI_NOEFFECT; }
    virtual bool IsAttached(void) const { return true; }
    virtual std::vector<DIDEVICEOBJECTINSTANCEA> Objects(void) const { return {}; }
    virtual HRESULT SetRange(DWORD Object, DWORD How, LONG Min, LONG Max) { return DIERR_UNSUPPORTED; }

private:
    // DI_OK while acquired; a foreground device without the focus or a device that went
    // away is no longer acquired.
    HRESULT CheckAcquired(void);
    bool HasForeground(void) const;

    const DIDATAFORMAT &OwnFormat;
    ULONG References = 1;
    bool FormatSet = false;
    HWND Window = nullptr;
    DWORD Level = 0;
    bool Acquired = false;
};

#endif
