/*
 * Presents a Linux joystick device as a DirectInput game controller. The constructor reads the
 * axis count, the button count and the axis map, and Describe routes each device axis to a
 * DIJOYSTATE2 field through TargetOf. PollDevice drains pending events through Apply into raw axis
 * values and button bytes. ReadState then builds a fresh state from them with FillState, scaling
 * ranged axes and folding the hat into POV 0. Objects and SetRange name the same ranged axes by
 * device index or by state offset.
 */
#include "platform/kacdijoystick.h"

#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace
{
// ScaleAxis clamps to plus or minus this, so -32768 counts as -32767.
const int RawLimit = 32767;
// DIJOYSTATE2 has 128 button bytes.
const size_t MaxButtons = 128;

typedef KaCDIJoystick J;

const struct
{
    int Code;
    J::KaAxisTarget Target;
} AxisRoutes[] = {
    {ABS_X, J::TARGET_X},           {ABS_Y, J::TARGET_Y},           {ABS_Z, J::TARGET_Z},
    {ABS_RX, J::TARGET_ROTATION_X}, {ABS_RY, J::TARGET_ROTATION_Y}, {ABS_RZ, J::TARGET_ROTATION_Z},
    {ABS_HAT0X, J::TARGET_HAT_X},   {ABS_HAT0Y, J::TARGET_HAT_Y},
};

// The controls that DirectInput counts as sliders; the first two found are used.
const int SliderCodes[] = {ABS_THROTTLE, ABS_RUDDER, ABS_WHEEL, ABS_GAS, ABS_BRAKE};

// Fixed routes win. Slider codes take slider 0, then slider 1, in order of appearance, counted in
// SlidersTaken across one Describe call. Example: ABS_X, ABS_THROTTLE, ABS_RUDDER, ABS_GAS give X,
// slider 0, slider 1, none.
J::KaAxisTarget TargetOf(int Code, int &SlidersTaken)
{
    for (const auto &route : AxisRoutes)
        if (route.Code == Code)
            return route.Target;
    const bool slider = std::find(std::begin(SliderCodes), std::end(SliderCodes), Code) != std::end(SliderCodes);
    if (!slider || SlidersTaken >= 2)
        return J::TARGET_NONE;
    return SlidersTaken++ == 0 ? J::TARGET_SLIDER_0 : J::TARGET_SLIDER_1;
}

// The array is indexed by the enum, so targets up to TARGET_SLIDER_1 must keep this array's order;
// hats and none give null.
LONG *FieldOf(DIJOYSTATE2 &State, J::KaAxisTarget Target)
{
    LONG *const fields[] = {&State.lX,  &State.lY,  &State.lZ,           &State.lRx,
                            &State.lRy, &State.lRz, &State.rglSlider[0], &State.rglSlider[1]};
    return Target <= J::TARGET_SLIDER_1 ? fields[Target] : nullptr;
}

// Callers pass only ranged targets, for which FieldOf gives a field. TARGET_Y gives 4, since each
// LONG is 4 bytes.
DWORD OffsetOf(J::KaAxisTarget Target)
{
    DIJOYSTATE2 state;
    return DWORD(reinterpret_cast<const char *>(FieldOf(state, Target)) - reinterpret_cast<const char *>(&state));
}

DIDEVICEOBJECTINSTANCEA MakeObject(DWORD Offset, DWORD Type, const char *Kind, size_t Number)
{
    DIDEVICEOBJECTINSTANCEA object = {};
    object.dwSize = sizeof(object);
    object.dwOfs = Offset;
    object.dwType = Type;
    std::snprintf(object.tszName, sizeof(object.tszName), "%s %zu", Kind, Number);
    return object;
}
}

// On any early return Descriptor stays -1 and Axes and Buttons stay empty, so IsOpen is false.
KaCDIJoystick::KaCDIJoystick(const std::string &Path) : KaCDIDevice(c_dfDIJoystick2)
{
    // Opened non-blocking, so PollDevice stops reading with EAGAIN once the events are drained.
    const int descriptor = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    unsigned char axisCount = 0;
    unsigned char buttonCount = 0;
    if (ioctl(descriptor, JSIOCGAXES, &axisCount) < 0 || ioctl(descriptor, JSIOCGBUTTONS, &buttonCount) < 0)
    {
        close(descriptor);
        return;
    }
    // Without the map, device axis i is taken to have code i.
    unsigned char axisMap[ABS_CNT] = {};
    if (ioctl(descriptor, JSIOCGAXMAP, axisMap) < 0)
        for (int axis = 0; axis < ABS_CNT; ++axis)
            axisMap[axis] = static_cast<unsigned char>(axis);
    char name[128] = {};
    // One byte short, so the name stays terminated; if the call fails it stays empty.
    ioctl(descriptor, JSIOCGNAME(sizeof(name) - 1), name);
    Describe(std::vector<int>(axisMap, axisMap + std::min<int>(axisCount, ABS_CNT)), buttonCount);
    Name = name;
    Descriptor = descriptor;
}

// No descriptor here: PollDevice returns DI_NOEFFECT and the state changes only through Apply.
KaCDIJoystick::KaCDIJoystick(const std::vector<int> &AxisCodes, int ButtonCount) : KaCDIDevice(c_dfDIJoystick2)
{
    Describe(AxisCodes, ButtonCount);
}

KaCDIJoystick::~KaCDIJoystick()
{
    if (Descriptor >= 0)
        close(Descriptor);
}

// Every axis starts at raw 0 with range 0 to 65535. A button count of -1 gives no buttons and 200
// gives 128.
void KaCDIJoystick::Describe(const std::vector<int> &AxisCodes, int ButtonCount)
{
    int slidersTaken = 0;
    Axes.clear();
    for (const int code : AxisCodes)
    {
        KaCAxis axis;
        axis.Target = TargetOf(code, slidersTaken);
        Axes.push_back(axis);
    }
    Buttons.assign(std::min<size_t>(size_t(std::max(ButtonCount, 0)), MaxButtons), 0);
}

void KaCDIJoystick::Apply(int Type, int Number, int Value)
{
    // Masking the initial-state flag applies the snapshot sent on open like live input.
    // Out-of-range numbers are ignored.
    const int kind = Type & ~JS_EVENT_INIT;
    if (Number < 0)
        return;
    if (kind == JS_EVENT_AXIS && size_t(Number) < Axes.size())
        Axes[size_t(Number)].Raw = Value;
    else if (kind == JS_EVENT_BUTTON && size_t(Number) < Buttons.size())
        Buttons[size_t(Number)] = Value ? 1 : 0;
}

void KaCDIJoystick::FillState(DIJOYSTATE2 &State) const
{
    State = DIJOYSTATE2();
    std::fill(std::begin(State.rgdwPOV), std::end(State.rgdwPOV), 0xFFFFFFFFu);
    // With no hat axis both stay 0, so POV 0 reads centred.
    int hatX = 0;
    int hatY = 0;
    for (const KaCAxis &axis : Axes)
    {
        if (axis.Target == TARGET_HAT_X)
            hatX = axis.Raw;
        else if (axis.Target == TARGET_HAT_Y)
            hatY = axis.Raw;
        else if (LONG *field = FieldOf(State, axis.Target))
            *field = ScaleAxis(axis.Raw, axis.Min, axis.Max);
    }
    State.rgdwPOV[0] = PovFromHat(hatX, hatY);
    for (size_t button = 0; button < Buttons.size(); ++button)
        State.rgbButtons[button] = Buttons[button] ? 0x80 : 0;
}

// Rounds to nearest by adding half the divisor before dividing. With range 0 to 65535: -32767
// gives 0, 0 gives (32767*65535+32767)/65534 = 32768, and 32767 gives 65535.
LONG KaCDIJoystick::ScaleAxis(int Raw, LONG Min, LONG Max)
{
    const int64_t clamped = std::clamp(Raw, -RawLimit, RawLimit);
    const int64_t span = int64_t(Max) - int64_t(Min);
    return LONG(int64_t(Min) + ((clamped + RawLimit) * span + RawLimit) / (2 * RawLimit));
}

DWORD KaCDIJoystick::PovFromHat(int X, int Y)
{
    static const DWORD Directions[3][3] = {
        {31500, 0, 4500},
        {27000, 0xFFFFFFFFu, 9000},
        {22500, 18000, 13500},
    };
    // Each axis is reduced to its sign plus 1; X 1 and Y -1 give row 0, column 2, so 4500.
    const int column = (X > 0) - (X < 0) + 1;
    const int row = (Y > 0) - (Y < 0) + 1;
    return Directions[row][column];
}

HRESULT KaCDIJoystick::ReadState(LPVOID Data)
{
    DIJOYSTATE2 state;
    FillState(state);
    std::memcpy(Data, &state, sizeof(state));
    return DI_OK;
}

HRESULT KaCDIJoystick::PollDevice(void)
{
    if (Descriptor < 0)
        return DI_NOEFFECT;
    js_event event;
    ssize_t count = 0;
    // A short read ends the loop; EAGAIN or EWOULDBLOCK just means nothing is pending.
    while ((count = read(Descriptor, &event, sizeof(event))) == ssize_t(sizeof(event)))
        Apply(event.type, event.number, event.value);
    if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
    {
        // This makes IsAttached false, and nothing here clears it.
        Unplugged = true;
        return DIERR_INPUTLOST;
    }
    return DI_OK;
}

bool KaCDIJoystick::IsAttached(void) const
{
    return Descriptor >= 0 && !Unplugged;
}

bool KaCDIJoystick::IsRangedAxis(const KaCAxis &Axis) const
{
    return Axis.Target <= TARGET_SLIDER_1;
}

// Indexed by device axis, not by target: index 3 gives 0x302.
DWORD KaCDIJoystick::AxisType(size_t Index) const
{
    return DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(DWORD(Index));
}

// Ranged axes come first in device order, then one POV if any hat axis exists, then every button.
// Axis names use the device index, so the numbers may skip unrouted axes.
std::vector<DIDEVICEOBJECTINSTANCEA> KaCDIJoystick::Objects(void) const
{
    std::vector<DIDEVICEOBJECTINSTANCEA> objects;
    bool hat = false;
    for (size_t index = 0; index < Axes.size(); ++index)
    {
        if (IsRangedAxis(Axes[index]))
            objects.push_back(MakeObject(OffsetOf(Axes[index].Target), AxisType(index), "Axis", index));
        hat = hat || Axes[index].Target == TARGET_HAT_X || Axes[index].Target == TARGET_HAT_Y;
    }
    if (hat)
    {
        const DWORD offset = DWORD(offsetof(DIJOYSTATE2, rgdwPOV));
        objects.push_back(MakeObject(offset, DIDFT_POV | DIDFT_MAKEINSTANCE(0), "Hat", 0));
    }
    for (size_t button = 0; button < Buttons.size(); ++button)
        objects.push_back(MakeObject(DWORD(offsetof(DIJOYSTATE2, rgbButtons) + button),
                                     DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(DWORD(button)), "Button", button));
    return objects;
}

// DIPH_DEVICE needs Object 0 and succeeds even with no ranged axis. Other How values match nothing
// and give DIERR_OBJECTNOTFOUND.
HRESULT KaCDIJoystick::SetRange(DWORD Object, DWORD How, LONG Min, LONG Max)
{
    if (How == DIPH_DEVICE && Object != 0)
        return DIERR_INVALIDPARAM;
    bool found = false;
    for (size_t index = 0; index < Axes.size(); ++index)
    {
        KaCAxis &axis = Axes[index];
        if (!IsRangedAxis(axis))
            continue;
        const bool chosen = How == DIPH_DEVICE || (How == DIPH_BYID && Object == AxisType(index)) ||
                            (How == DIPH_BYOFFSET && Object == OffsetOf(axis.Target));
        if (!chosen)
            continue;
        axis.Min = Min;
        axis.Max = Max;
        found = true;
    }
    return found || How == DIPH_DEVICE ? DI_OK : DIERR_OBJECTNOTFOUND;
}
