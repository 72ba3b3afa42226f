// DirectInput 8 on X: creating the interface and its devices, enumeration, the rules of
// data formats, cooperative levels and acquisition (a foreground device follows the
// focus), and the keyboard and mouse read back from real X input sent by xdotool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kacdinput.h"
#include "platform/kacdirectinput.h"
#include "platform/kacwin32message.h"
#include "platform/kacwin32window.h"
#include "platform/kacwin32windowrecord.h"
#include "support/sharedxvfb.h"
#include "support/xclient.h"

namespace
{
// Window procedure that returns 0 for every message, so the test windows react to nothing by
// themselves.
LRESULT CALLBACK Quiet(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

// Enumeration callback that collects each device's instance name and asks to continue.
BOOL CALLBACK Collect(const DIDEVICEINSTANCEA *Instance, LPVOID Reference)
{
    static_cast<std::vector<std::string> *>(Reference)->push_back(Instance->tszInstanceName);
    return DIENUM_CONTINUE;
}

// Counts its calls and returns DIENUM_STOP, so the enumeration should end after the first device.
BOOL CALLBACK StopAtFirst(const DIDEVICEINSTANCEA *Instance, LPVOID Reference)
{
    ++*static_cast<int *>(Reference);
    return DIENUM_STOP;
}

// Runs xdotool through the shell with its output discarded. The result is std::system's status,
// which is 0 when the command succeeded; tests assert on it before waiting for the effect.
int Xdotool(const std::string &Arguments)
{
    return std::system(("xdotool " + Arguments + " > /dev/null 2>&1").c_str());
}

// Runs the message pump, which hands the layer's devices the presses it sees.
void Pump()
{
    MSG message;
    // Drains every queued message without waiting, so a read afterwards sees the presses already
    // delivered.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

class DirectInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // All of the tests need the shared X server, because windows and devices are made on it.
        ASSERT_TRUE(SharedXvfb().IsRunning());
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Quiet;
        windowClass.lpszClassName = "KaInputTestWindow";
        RegisterClassA(&windowClass);
        LPVOID created = nullptr;
        // Asks for the ANSI DirectInput 8 interface at the current version, with no outer object.
        // The untyped result is cast to the interface below.
        ASSERT_EQ(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A, &created,
                                     nullptr),
                  DI_OK);
        Input = static_cast<LPDIRECTINPUT8>(created);
    }
    void TearDown() override
    {
        // Devices are released before the interface that created them. Only devices made through
        // Device are in the list.
        for (LPDIRECTINPUTDEVICE8 device : Devices)
            device->Release();
        if (Input)
            Input->Release();
    }

    // A shown 300x230 window at horizontal position X. The tests use positions 0 and 400, so their
    // two windows do not overlap.
    HWND MakeWindow(int X)
    {
        const HWND window = CreateWindowExA(0, "KaInputTestWindow", "Input", WS_OVERLAPPEDWINDOW, X, 0, 300, 230,
                                            nullptr, nullptr, nullptr, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
        return window;
    }

    // Uses EXPECT rather than ASSERT, so a failure returns null and the caller checks it. Devices
    // that are created are kept for TearDown to release.
    LPDIRECTINPUTDEVICE8 Device(REFGUID Instance)
    {
        LPDIRECTINPUTDEVICE8 device = nullptr;
        EXPECT_EQ(Input->CreateDevice(Instance, &device, nullptr), DI_OK);
        if (device)
            Devices.push_back(device);
        return device;
    }

    LPDIRECTINPUT8 Input = nullptr;
    std::vector<LPDIRECTINPUTDEVICE8> Devices;
};
}

TEST_F(DirectInputTest, TheInterfaceIsMadeOnlyAsAsked)
{
    struct Case
    {
        const char *Name;
        DWORD Version;
        const GUID &Interface;
        LPUNKNOWN Outer;
    };
    // Any non-null address serves as an outer object. It is also the starting value of created, so
    // each failing call must be seen to write null there.
    int outer = 0;
    const Case cases[] = {
        {"older version", 0x0700, IID_IDirectInput8A, nullptr},
        {"another interface", DIRECTINPUT_VERSION, GUID_SysMouse, nullptr},
        {"an outer object", DIRECTINPUT_VERSION, IID_IDirectInput8A, &outer},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        LPVOID created = &outer;
        EXPECT_TRUE(FAILED(DirectInput8Create(GetModuleHandleA(nullptr), c.Version, c.Interface, &created, c.Outer)));
        EXPECT_EQ(created, nullptr);
    }
    // A null output pointer is refused with E_POINTER.
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, nullptr, nullptr), E_POINTER);
}

TEST_F(DirectInputTest, DevicesAndTheirEnumeration)
{
    // missing starts pointing at itself, so the check below shows that a failed CreateDevice
    // writes null. DIPROP_RANGE is passed as a GUID that names no device.
    LPDIRECTINPUTDEVICE8 missing = reinterpret_cast<LPDIRECTINPUTDEVICE8>(&missing);
    EXPECT_EQ(Input->CreateDevice(DIPROP_RANGE, &missing, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(Input->CreateDevice(KaCDirectInput::JoystickGuid(31), &missing, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(Input->CreateDevice(GUID_SysKeyboard, nullptr, nullptr), E_POINTER);
    EXPECT_NE(Device(GUID_SysKeyboard), nullptr);
    EXPECT_NE(Device(GUID_SysMouse), nullptr);

    std::vector<std::string> all, keyboards, controllers;
    EXPECT_EQ(Input->EnumDevices(DI8DEVCLASS_ALL, Collect, &all, DIEDFL_ATTACHEDONLY), DI_OK);
    EXPECT_EQ(Input->EnumDevices(DI8DEVCLASS_KEYBOARD, Collect, &keyboards, DIEDFL_ATTACHEDONLY), DI_OK);
    EXPECT_EQ(Input->EnumDevices(DI8DEVCLASS_GAMECTRL, Collect, &controllers, DIEDFL_ATTACHEDONLY), DI_OK);
    // The keyboard comes first and the mouse second. All holds exactly those two plus the game
    // controllers, so every other device is a controller.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0], "Keyboard");
    EXPECT_EQ(all[1], "Mouse");
    EXPECT_EQ(keyboards, std::vector<std::string>{"Keyboard"});
    EXPECT_EQ(all.size(), 2 + controllers.size());
    // An empty controller list can only be required where no js device files exist.
    if (std::system("ls /dev/input/js* > /dev/null 2>&1") != 0)
    {
        EXPECT_TRUE(controllers.empty()) << "a machine without joystick devices has no game controller";
    }

    int calls = 0;
    // Flags of 0 still enumerate, and StopAtFirst ends the walk after one call.
    EXPECT_EQ(Input->EnumDevices(DI8DEVCLASS_ALL, StopAtFirst, &calls, 0), DI_OK);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Input->EnumDevices(DI8DEVCLASS_ALL, nullptr, nullptr, 0), DIERR_INVALIDPARAM);
    EXPECT_EQ(Input->EnumDevices(99, Collect, &all, 0), DIERR_INVALIDPARAM);
}

TEST_F(DirectInputTest, FormatsLevelsAndPropertiesFollowTheRules)
{
    const HWND window = MakeWindow(0);
    ASSERT_NE(window, nullptr);
    LPDIRECTINPUTDEVICE8 keyboard = Device(GUID_SysKeyboard);
    ASSERT_NE(keyboard, nullptr);
    unsigned char state[256];
    // Acquire needs a data format first. The mouse format does not fit a keyboard.
    EXPECT_EQ(keyboard->Acquire(), DIERR_INVALIDPARAM) << "no data format yet";
    EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIMouse2), DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);

    struct Case
    {
        const char *Name;
        HWND Window;
        DWORD Flags;
        HRESULT Expected;
    };
    KaCWin32Window stranger;
    // A level needs exactly one of exclusive and non-exclusive, and exactly one of foreground and
    // background. Foreground or exclusive use needs a window the layer made with CreateWindowExA.
    // A bare KaCWin32Window counts as not made, even for background use. The last row sets the
    // level the engine uses.
    const Case cases[] = {
        {"foreground without a window", nullptr, DISCL_EXCLUSIVE | DISCL_FOREGROUND, E_HANDLE},
        {"exclusive without a window", nullptr, DISCL_EXCLUSIVE | DISCL_BACKGROUND, E_HANDLE},
        {"a window the layer never made", &stranger, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, E_HANDLE},
        {"both sharings", window, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, DIERR_INVALIDPARAM},
        {"no ground", window, DISCL_EXCLUSIVE, DIERR_INVALIDPARAM},
        {"both grounds", window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND, DIERR_INVALIDPARAM},
        {"background needs no window", nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, DI_OK},
        {"the engine's keyboard", window, DISCL_EXCLUSIVE | DISCL_FOREGROUND, DI_OK},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(keyboard->SetCooperativeLevel(c.Window, c.Flags), c.Expected);
    }

    DIPROPRANGE range = {};
    range.diph.dwSize = sizeof(range);
    range.diph.dwHeaderSize = sizeof(range.diph);
    range.diph.dwHow = DIPH_DEVICE;
    range.lMin = -100;
    range.lMax = 100;
    // With a correct header the keyboard refuses ranges as unsupported. A wrong header size is
    // reported as an invalid parameter instead.
    EXPECT_EQ(keyboard->SetProperty(DIPROP_RANGE, &range.diph), DIERR_UNSUPPORTED);
    range.diph.dwHeaderSize = 20;
    EXPECT_EQ(keyboard->SetProperty(DIPROP_RANGE, &range.diph), DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->GetDeviceState(sizeof(state), state), DIERR_NOTACQUIRED);
    // A buffer one byte short of the 256-byte keyboard state, or a null buffer, is refused.
    EXPECT_EQ(keyboard->GetDeviceState(sizeof(state) - 1, state), DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->GetDeviceState(sizeof(state), nullptr), DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->Poll(), DIERR_NOTACQUIRED);
    // Unacquiring a device that was never acquired changes nothing and says so.
    EXPECT_EQ(keyboard->Unacquire(), DI_NOEFFECT);
}

// Losing the focus loses the device once; it comes back only with the focus.
TEST_F(DirectInputTest, AForegroundKeyboardFollowsTheFocus)
{
    const HWND engine = MakeWindow(0);
    const HWND other = MakeWindow(400);
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(other, nullptr);
    LPDIRECTINPUTDEVICE8 keyboard = Device(GUID_SysKeyboard);
    ASSERT_NE(keyboard, nullptr);
    ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    ASSERT_EQ(keyboard->SetCooperativeLevel(engine, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    unsigned char state[256];

    // While the other window has the focus, a foreground device cannot be acquired.
    SetFocus(other);
    EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
    SetFocus(engine);
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
    // A second Acquire of an acquired device has no effect.
    EXPECT_EQ(keyboard->Acquire(), DI_NOEFFECT);
    EXPECT_EQ(keyboard->GetDeviceState(sizeof(state), state), DI_OK);
    EXPECT_EQ(keyboard->Poll(), DI_NOEFFECT) << "a keyboard needs no polling";

    XClient client;
    // The focus moves through another X client, not through SetFocus. The next read reports the
    // input lost once, and later reads report not acquired.
    client.Focus(other->XWindow);
    std::fill(std::begin(state), std::end(state), 0x55);
    EXPECT_EQ(keyboard->GetDeviceState(sizeof(state), state), DIERR_INPUTLOST);
    EXPECT_EQ(state[0], 0x55) << "a failed read leaves the buffer alone";
    EXPECT_EQ(keyboard->GetDeviceState(sizeof(state), state), DIERR_NOTACQUIRED);
    // Acquiring fails again until the engine window has the focus back.
    EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
    client.Focus(engine->XWindow);
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
    EXPECT_EQ(keyboard->GetDeviceState(sizeof(state), state), DI_OK);
}

TEST_F(DirectInputTest, TheKeyboardReadsHeldKeysAndTapsByScanCode)
{
    const HWND window = MakeWindow(0);
    ASSERT_NE(window, nullptr);
    // The window needs the focus for the foreground Acquire below to succeed.
    SetFocus(window);
    LPDIRECTINPUTDEVICE8 keyboard = Device(GUID_SysKeyboard);
    ASSERT_NE(keyboard, nullptr);
    keyboard->SetDataFormat(&c_dfDIKeyboard);
    keyboard->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    unsigned char state[256] = {};
    // Pumps messages and then reads. KeepTrying repeats this, which covers the time between
    // xdotool and the events reaching the pump.
    const auto read = [&] {
        Pump();
        keyboard->GetDeviceState(sizeof(state), state);
    };

    ASSERT_EQ(Xdotool("keydown shift q"), 0);
    // Scan code 42 is left Shift and 16 is Q, and 0x80 marks a held key.
    EXPECT_TRUE(KeepTrying(read, [&] { return state[42] == 0x80 && state[16] == 0x80; }));
    EXPECT_EQ(state[30], 0) << "a is up";
    ASSERT_EQ(Xdotool("keyup q shift"), 0);
    EXPECT_TRUE(KeepTrying(read, [&] { return state[42] == 0 && state[16] == 0; }));

    // A tap, however short, shows held in a read, then up.
    ASSERT_EQ(Xdotool("key Escape"), 0);
    // Escape is scan code 1. The held state must show in some read even though the key is released
    // at once.
    EXPECT_TRUE(KeepTrying(read, [&] { return state[1] == 0x80; }));
    EXPECT_TRUE(KeepTrying(read, [&] { return state[1] == 0; }));
}

TEST_F(DirectInputTest, TheMouseCountsPointerMotionAndButtons)
{
    const HWND window = MakeWindow(0);
    ASSERT_NE(window, nullptr);
    LPDIRECTINPUTDEVICE8 mouse = Device(GUID_SysMouse);
    ASSERT_NE(mouse, nullptr);
    ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DI_OK);
    // A background, non-exclusive mouse, so acquiring does not depend on the focus.
    ASSERT_EQ(mouse->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    XClient client;
    // The pointer is placed before Acquire, so the first read reports no motion.
    client.Warp(200, 200);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    DIMOUSESTATE2 state = {};
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lY, 0);

    // Moving from (200,200) to (230,180) reads as +30 across and -20 down.
    client.Warp(230, 180);
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 30);
    EXPECT_EQ(state.lY, -20);
    EXPECT_EQ(state.lZ, 0);
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 0) << "counts since the last read";

    // A move the program makes itself is not counted as motion.
    SetCursorPos(600, 600);
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 0) << "the program's own warp is no motion";
    EXPECT_EQ(state.lY, 0);

    // (100,100) lies inside the window at (0,0), which is 300 by 230, so the clicks below land
    // over it.
    client.Warp(100, 100);
    const auto readMouse = [&] {
        Pump();
        mouse->GetDeviceState(sizeof(state), &state);
    };
    struct Case
    {
        const char *Action;
        int Button;
        BYTE Expected;
    };
    // X button 1 (left) maps to index 0, button 3 (right) to 1, and button 2 (middle) to 2.
    const Case cases[] = {
        {"mousedown 1", 0, 0x80}, {"mouseup 1", 0, 0}, {"mousedown 3", 1, 0x80},
        {"mouseup 3", 1, 0},      {"mousedown 2", 2, 0x80}, {"mouseup 2", 2, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Action);
        ASSERT_EQ(Xdotool(c.Action), 0);
        EXPECT_TRUE(KeepTrying(readMouse, [&] { return state.rgbButtons[c.Button] == c.Expected; }));
    }

    // A click over the window, however short, shows held in a read, then up.
    ASSERT_EQ(Xdotool("click 1"), 0);
    EXPECT_TRUE(KeepTrying(readMouse, [&] { return state.rgbButtons[0] == 0x80; }));
    EXPECT_TRUE(KeepTrying(readMouse, [&] { return state.rgbButtons[0] == 0; }));
}
