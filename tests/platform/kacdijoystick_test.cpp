// A Linux joystick as a DirectInput game controller, without a device file: where each
// axis lands, the axis scale, the hat as a point of view, the buttons, the objects it
// lists and the ranges it takes.
#include <gtest/gtest.h>

#include <linux/input-event-codes.h>
#include <linux/joystick.h>

#include <vector>

#include "platform/kacdijoystick.h"

namespace
{
// Enumeration callback that copies each object instance into the vector passed as Reference.
// Returning DIENUM_CONTINUE asks for every object the filter lets through.
BOOL CALLBACK Collect(const DIDEVICEOBJECTINSTANCEA *Object, LPVOID Reference)
{
    static_cast<std::vector<DIDEVICEOBJECTINSTANCEA> *>(Reference)->push_back(*Object);
    return DIENUM_CONTINUE;
}

// Stick, throttle, rudder, a third slider-like control, hat, two rotations.
const std::vector<int> Axes = {ABS_X, ABS_Y, ABS_THROTTLE, ABS_RUDDER, ABS_WHEEL, ABS_HAT0X, ABS_HAT0Y, ABS_RZ};

// Builds a DIPROPRANGE with both header sizes filled in. How picks what Object means: an object
// type id for DIPH_BYID, an offset into DIJOYSTATE2 for DIPH_BYOFFSET, or nothing for DIPH_DEVICE.
DIPROPRANGE Range(DWORD How, DWORD Object, LONG Min, LONG Max)
{
    DIPROPRANGE range = {};
    range.diph.dwSize = sizeof(range);
    range.diph.dwHeaderSize = sizeof(range.diph);
    range.diph.dwHow = How;
    range.diph.dwObj = Object;
    range.lMin = Min;
    range.lMax = Max;
    return range;
}
}

TEST(DIJoystickTest, AxesScaleIntoTheirRange)
{
    struct Case
    {
        int Raw;
        LONG Min, Max, Expected;
    };
    // Worked rows: 16384 in -100..100 gives 50, and -16384 gives -50. -32768 lands on -100, the
    // same as -32767. 0 in 0..65535 gives 32768, the upper of the two middle values.
    const Case cases[] = {
        {-32767, -100, 100, -100}, {0, -100, 100, 0},     {32767, -100, 100, 100}, {-32768, -100, 100, -100},
        {16384, -100, 100, 50},    {-16384, -100, 100, -50}, {0, 0, 65535, 32768},  {32767, 0, 65535, 65535},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KaCDIJoystick::ScaleAxis(c.Raw, c.Min, c.Max), c.Expected)
            << c.Raw << " in " << c.Min << ".." << c.Max;
}

TEST(DIJoystickTest, TheHatIsAPointOfViewInHundredthsOfADegree)
{
    struct Case
    {
        int X, Y;
        DWORD Expected;
    };
    // Only the sign of each hat axis matters, with negative Y as up and degrees running clockwise.
    // (1,1) is down-right, 13500, and (-5,5) is down-left, 22500. Centred (0,0) gives 0xFFFFFFFF,
    // the released point of view.
    const Case cases[] = {
        {0, 0, 0xFFFFFFFFu}, {0, -32767, 0},       {32767, -32767, 4500}, {32767, 0, 9000},
        {1, 1, 13500},       {0, 32767, 18000},    {-5, 5, 22500},        {-32767, 0, 27000},
        {-1, -1, 31500},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KaCDIJoystick::PovFromHat(c.X, c.Y), c.Expected) << c.X << "," << c.Y;
}

TEST(DIJoystickTest, EventsLandInTheirFieldsOfTheState)
{
    // Built from the axis code list and a count of ten buttons, with no device file, so events
    // reach it only through Apply.
    KaCDIJoystick joystick(Axes, 10);
    DIJOYSTATE2 state;
    // Before any event, each axis sits at the middle of the default 0..65535 range, and both
    // points of view read as released.
    joystick.FillState(state);
    EXPECT_EQ(state.lX, 32768) << "the middle of the default range";
    EXPECT_EQ(state.rgdwPOV[0], 0xFFFFFFFFu);
    EXPECT_EQ(state.rgdwPOV[1], 0xFFFFFFFFu);

    // The event number indexes Axes: 0 X, 1 Y, 2 throttle, 3 rudder, 4 wheel, 5 and 6 the hat, 7
    // rotation Z. An event flagged JS_EVENT_INIT still sets its value.
    joystick.Apply(JS_EVENT_AXIS | JS_EVENT_INIT, 0, -32767);
    joystick.Apply(JS_EVENT_AXIS, 1, 32767);
    joystick.Apply(JS_EVENT_AXIS, 2, 0);
    joystick.Apply(JS_EVENT_AXIS, 3, -32767);
    joystick.Apply(JS_EVENT_AXIS, 4, 32767);
    joystick.Apply(JS_EVENT_AXIS, 5, 32767);
    joystick.Apply(JS_EVENT_AXIS, 6, -32767);
    joystick.Apply(JS_EVENT_AXIS, 7, 32767);
    joystick.Apply(JS_EVENT_BUTTON, 0, 1);
    joystick.Apply(JS_EVENT_BUTTON, 9, 1);
    joystick.Apply(JS_EVENT_BUTTON, 10, 1);
    // Axis numbers 8 and -1 fall outside the eight-entry list, and button 10 is past the tenth
    // button. The checks below still expect each field to hold what the valid events set.
    joystick.Apply(JS_EVENT_AXIS, 8, 1000);
    joystick.Apply(JS_EVENT_AXIS, -1, 1000);
    joystick.FillState(state);
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lY, 65535);
    EXPECT_EQ(state.lZ, 0) << "no Z axis";
    // Throttle maps to the first slider and rudder to the second. Raw 0 is the middle of 0..65535,
    // and -32767 is its bottom.
    EXPECT_EQ(state.rglSlider[0], 32768) << "throttle";
    EXPECT_EQ(state.rglSlider[1], 0) << "rudder";
    EXPECT_EQ(state.lRz, 65535);
    // Hat X at 32767 with hat Y at -32767 is up and right, 4500 hundredths of a degree.
    EXPECT_EQ(state.rgdwPOV[0], 4500u) << "up and right";
    EXPECT_EQ(state.rgbButtons[0], 0x80);
    EXPECT_EQ(state.rgbButtons[9], 0x80);
    EXPECT_EQ(state.rgbButtons[10], 0) << "the device has ten buttons";
    joystick.Apply(JS_EVENT_BUTTON, 0, 0);
    joystick.FillState(state);
    EXPECT_EQ(state.rgbButtons[0], 0);
}

// What the input manager's enumeration sees, and the range it sets on every axis.
TEST(DIJoystickTest, ObjectsAndTheirRanges)
{
    // Three buttons this time, so exactly three button objects should be enumerated.
    KaCDIJoystick joystick(Axes, 3);
    std::vector<DIDEVICEOBJECTINSTANCEA> objects;
    ASSERT_EQ(joystick.EnumObjects(Collect, &objects, DIDFT_ALL), DI_OK);
    std::vector<DWORD> axisTypes;
    int buttons = 0, hats = 0;
    for (const DIDEVICEOBJECTINSTANCEA &object : objects)
    {
        if (object.dwType & DIDFT_AXIS)
            axisTypes.push_back(object.dwType);
        buttons += (object.dwType & DIDFT_PSHBUTTON) != 0;
        hats += (object.dwType & DIDFT_POV) != 0;
    }
    // X, Y, throttle, rudder and rotation Z; the wheel is a third slider and has no place.
    std::vector<DWORD> expectedTypes;
    // Instance numbers are positions in Axes. The wheel at 4 has no place in the state, and the
    // hat axes at 5 and 6 show as one point of view rather than as axes.
    for (const DWORD instance : {0, 1, 2, 3, 7})
        expectedTypes.push_back(DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(instance));
    EXPECT_EQ(axisTypes, expectedTypes);
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(hats, 1);
    std::vector<DIDEVICEOBJECTINSTANCEA> onlyButtons;
    // With a DIDFT_BUTTON filter only the button objects are passed to the callback.
    joystick.EnumObjects(Collect, &onlyButtons, DIDFT_BUTTON);
    EXPECT_EQ(onlyButtons.size(), 3u);

    for (const DWORD type : axisTypes)
    {
        DIPROPRANGE range = Range(DIPH_BYID, type, -100, 100);
        // Every enumerated axis takes -100..100 by its type id.
        EXPECT_EQ(joystick.SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
    }
    DIPROPRANGE unknown = Range(DIPH_BYID, DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(4), -100, 100);
    // The wheel's id was never enumerated, so setting a range on it finds no object.
    EXPECT_EQ(joystick.SetProperty(DIPROP_RANGE, &unknown.diph), DIERR_OBJECTNOTFOUND) << "the wheel";
    DIPROPRANGE empty = Range(DIPH_BYID, axisTypes[0], 5, 5);
    // A range whose minimum equals its maximum is refused.
    EXPECT_EQ(joystick.SetProperty(DIPROP_RANGE, &empty.diph), DIERR_INVALIDPARAM);

    // Raw X 32767 maps to 100. Throttle at -32767 becomes -100 in slider 0. Y was never moved and
    // reads 0, the middle of -100..100.
    joystick.Apply(JS_EVENT_AXIS, 0, 32767);
    joystick.Apply(JS_EVENT_AXIS, 2, -32767);
    DIJOYSTATE2 state;
    joystick.FillState(state);
    EXPECT_EQ(state.lX, 100);
    EXPECT_EQ(state.lY, 0);
    EXPECT_EQ(state.rglSlider[0], -100);

    // DIPH_BYOFFSET finds lY by its offset in DIJOYSTATE2. The DIPH_DEVICE range then covers every
    // axis: X at full right reads 1000 and the centred Y reads 500.
    DIPROPRANGE byOffset = Range(DIPH_BYOFFSET, DWORD(offsetof(DIJOYSTATE2, lY)), 0, 10);
    EXPECT_EQ(joystick.SetProperty(DIPROP_RANGE, &byOffset.diph), DI_OK);
    DIPROPRANGE whole = Range(DIPH_DEVICE, 0, 0, 1000);
    EXPECT_EQ(joystick.SetProperty(DIPROP_RANGE, &whole.diph), DI_OK);
    joystick.FillState(state);
    EXPECT_EQ(state.lX, 1000);
    EXPECT_EQ(state.lY, 500);
}

TEST(DIJoystickTest, AJoystickWithoutItsDeviceCannotBeAcquired)
{
    // The path does not exist, so nothing opens. SetDataFormat still succeeds, but Acquire reports
    // the device unplugged, and Poll fails because nothing was acquired.
    KaCDIJoystick missing("/nonexistent/js0");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.SetDataFormat(&c_dfDIJoystick2), DI_OK);
    EXPECT_EQ(missing.Acquire(), DIERR_UNPLUGGED);
    EXPECT_EQ(missing.Poll(), DIERR_NOTACQUIRED);
    // /dev/null opens as a file but is not a joystick, and the object still reports itself not
    // open.
    KaCDIJoystick notAJoystick("/dev/null");
    EXPECT_FALSE(notAJoystick.IsOpen());
}
