// A DirectInput game controller of the layer: a Linux joystick device (/dev/input/jsN)
// read without blocking at every Poll. Its axes become X, Y, Z, the rotations and two
// sliders by their input codes, its first hat the first point of view, its buttons the
// buttons; each axis reports in its range (0 to 65535 until SetProperty changes it).
#ifndef KACDIJOYSTICK_H
#define KACDIJOYSTICK_H

#include <string>
#include <vector>

#include "platform/kacdidevice.h"

class KaCDIJoystick : public KaCDIDevice
{
public:
    // Where an axis of the device lands in DIJOYSTATE2.
    enum KaAxisTarget
    {
        TARGET_X,
        TARGET_Y,
        TARGET_Z,
        TARGET_ROTATION_X,
        TARGET_ROTATION_Y,
        TARGET_ROTATION_Z,
        TARGET_SLIDER_0,
        TARGET_SLIDER_1,
        TARGET_HAT_X,
        TARGET_HAT_Y,
        TARGET_NONE
    };

    // Opens the device; IsOpen tells whether it is a joystick.
    explicit KaCDIJoystick(const std::string &Path);
    // A device of these axes (Linux absolute-axis codes, in the device's order) and
    // buttons, with no file behind it.
    KaCDIJoystick(const std::vector<int> &AxisCodes, int ButtonCount);
    ~KaCDIJoystick() override;

    bool IsOpen(void) const { return Descriptor >= 0; }
    const std::string &GetName(void) const { return Name; }

    // One event as the joystick device sends it: type (1 button, 2 axis, 0x80 the
    // initial state flag), number and value (-32767 to 32767 for an axis).
    void Apply(int Type, int Number, int Value);
    void FillState(DIJOYSTATE2 &State) const;

    static LONG ScaleAxis(int Raw, LONG Min, LONG Max);
    // Hundredths of a degree clockwise from up; all bits set when centred.
    static DWORD PovFromHat(int X, int Y);

protected:
    HRESULT ReadState(LPVOID Data) override;
    HRESULT PollDevice(void) override;
    bool IsAttached(void) const override;
    std::vector<DIDEVICEOBJECTINSTANCEA> Objects(void) const override;
    HRESULT SetRange(DWORD Object, DWORD How, LONG Min, LONG Max) override;

private:
    struct KaCAxis
    {
        KaAxisTarget Target = TARGET_NONE;
        int Raw = 0;
        LONG Min = 0;
        LONG Max = 65535;
    };

    void Describe(const std::vector<int> &AxisCodes, int ButtonCount);
    bool IsRangedAxis(const KaCAxis &Axis) const;
    DWORD AxisType(size_t Index) const;

    int Descriptor = -1;
    bool Unplugged = false;
    std::string Name;
    std::vector<KaCAxis> Axes;
    std::vector<BYTE> Buttons;
};

#endif
