// Render mode 1: the thread's Win32 message pump (the render window's procedure runs
// inside it), then the DirectInput 8 keyboard, mouse and joystick, compared with the
// states kept from the previous frame. The mouse buttons read 0 while held.
#include "manager/kacmanagerinputcommand_backend.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "common/kaccallstack.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerrenderapi.h"
#include "manager/kacmanagertable.h"
#include "platform/kacwin32message.h"

namespace
{
void WriteLog(const char *Text)
{
    SharedData->Log << Text << std::endl;
}

// Pixels that stand for the render window's caption bar in the mouse's window position.
const int CaptionBarHeight = 30;

// The render API manager's window, for the devices' cooperative levels.
HWND RenderWindow(void)
{
    const KaCManagerRenderAPI *RenderAPI = GET_MANAGER_RENDER_API;
    return RenderAPI ? RenderAPI->GetWindowHandle() : nullptr;
}
}

class KaCManagerInputCommand::Win32BackEnd : public KaCManagerInputCommand::BackEnd
{
public:
    using BackEnd::BackEnd;

    bool Start(void) override
    {
        Manager.InputMode = 1;
        std::memset(Manager.KeyboardState, 0, sizeof(Manager.KeyboardState));
        Manager.InitDirectInput();
        if (!Manager.SetUpJoystick(RenderWindow()))
            return false;
        Manager.ResetJoystickValue();
        return true;
    }

    void Poll(void) override
    {
        Manager.PumpWin32Messages();
        Manager.ReadDirectInput();
    }

    // A window closed from outside posts WM_CLOSE, or WM_DESTROY when it is already gone;
    // the render window's procedure answers either with WM_QUIT.
    bool CloseWaiting(void) override
    {
        MSG Waiting;
        for (const UINT Message : {UINT(WM_CLOSE), UINT(WM_DESTROY), UINT(WM_QUIT)})
            if (PeekMessageA(&Waiting, nullptr, Message, Message, PM_NOREMOVE))
                return true;
        return false;
    }
};

std::unique_ptr<KaCManagerInputCommand::BackEnd> KaCManagerInputCommand::MakeWin32BackEnd(
    KaCManagerInputCommand &Manager)
{
    return std::make_unique<Win32BackEnd>(Manager);
}

// Each failing step is logged and the set-up goes on; a step whose device (or the
// DirectInput interface) was not created is skipped.
void KaCManagerInputCommand::InitDirectInput(void)
{
    KA_GUARD_BEGIN
    LPVOID Interface = nullptr;
    if (FAILED(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A, &Interface,
                                  nullptr)))
        WriteLog("KaCManagerInputCommand::FAILED DirectInput8Create");
    DirectInput = static_cast<LPDIRECTINPUT8>(Interface);
    const HWND Window = RenderWindow();
    SetUpKeyboard(Window);
    SetUpMouse(Window);
    CentreCursor(Window);
    KA_GUARD_END("void KaCManagerInputCommand::InitDirectInput(void)")
}

void KaCManagerInputCommand::SetUpKeyboard(HWND Window)
{
    KA_GUARD_BEGIN
    if (!DirectInput)
        return;
    if (FAILED(DirectInput->CreateDevice(GUID_SysKeyboard, &m_keyboard, nullptr)))
    {
        WriteLog("KaCManagerInputCommand::FAILED CreateDevice(GUID_SysKeyboard)");
        return;
    }
    if (FAILED(m_keyboard->SetDataFormat(&c_dfDIKeyboard)))
        WriteLog("KaCManagerInputCommand::FAILED m_keyboard->SetDataFormat");
    LogKeyboardCooperativeLevel(m_keyboard->SetCooperativeLevel(Window, DISCL_EXCLUSIVE | DISCL_FOREGROUND));
    if (FAILED(m_keyboard->Acquire()))
        WriteLog("KaCManagerInputCommand::FAILED m_keyboard->Acquire()");
    KA_GUARD_END("void KaCManagerInputCommand::SetUpKeyboard(HWND Window)")
}

// Three refusals have a line each; any other is not logged.
void KaCManagerInputCommand::LogKeyboardCooperativeLevel(HRESULT Result)
{
    KA_GUARD_BEGIN
    static const struct
    {
        HRESULT Result;
        const char *Line;
    } Lines[] = {
        {E_HANDLE, "KaCManagerInputCommand::E_HANDLE m_keyboard->SetCooperativeLevel"},
        {DIERR_NOTINITIALIZED, "KaCManagerInputCommand::DIERR_NOTINITIALIZED m_keyboard->SetCooperativeLevel"},
        {DIERR_INVALIDPARAM, "KaCManagerInputCommand::DIERR_INVALIDPARAM m_keyboard->SetCooperativeLevel"},
    };
    for (const auto &line : Lines)
        if (line.Result == Result)
            WriteLog(line.Line);
    KA_GUARD_END("void KaCManagerInputCommand::LogKeyboardCooperativeLevel(HRESULT Result)")
}

void KaCManagerInputCommand::SetUpMouse(HWND Window)
{
    KA_GUARD_BEGIN
    if (!DirectInput)
        return;
    if (FAILED(DirectInput->CreateDevice(GUID_SysMouse, &m_mouse, nullptr)))
    {
        WriteLog("KaCManagerInputCommand::FAILED CreateDevice(GUID_SysMouse)");
        return;
    }
    if (FAILED(m_mouse->SetDataFormat(&c_dfDIMouse2)))
        WriteLog("KaCManagerInputCommand::FAILED m_mouse->SetDataFormat");
    if (FAILED(m_mouse->SetCooperativeLevel(Window, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND)))
        WriteLog("KaCManagerInputCommand::FAILED m_mouse->SetCooperativeLevel");
    if (FAILED(m_mouse->Acquire()))
        WriteLog("KaCManagerInputCommand::FAILED m_mouse->Acquire");
    KA_GUARD_END("void KaCManagerInputCommand::SetUpMouse(HWND Window)")
}

// The tracked position starts at the window's centre, and the cursor is put there.
void KaCManagerInputCommand::CentreCursor(HWND Window)
{
    KA_GUARD_BEGIN
    RECT Rect;
    if (GetWindowRect(Window, &Rect))
    {
        MouseState.ScreenX = (Rect.left + Rect.right) / 2;
        MouseState.ScreenY = (Rect.top + Rect.bottom) / 2;
    }
    SetCursorPos(MouseState.ScreenX, MouseState.ScreenY);
    KA_GUARD_END("void KaCManagerInputCommand::CentreCursor(HWND Window)")
}

// Enumerating needs the DirectInput interface: without it the enumeration has failed.
bool KaCManagerInputCommand::SetUpJoystick(HWND Window)
{
    KA_GUARD_BEGIN
    if (!DirectInput)
        return false;
    for (int pass = 0; pass < 2; ++pass)
        if (FAILED(DirectInput->EnumDevices(DI8DEVCLASS_GAMECTRL, JoystickDeviceFound, this, DIEDFL_ATTACHEDONLY)))
            return false;
    if (!m_joystick)
    {
        WriteLog("KaCManagerInputCommand::Joystick not found.");
        return false;
    }
    return SUCCEEDED(m_joystick->SetDataFormat(&c_dfDIJoystick2)) &&
           SUCCEEDED(m_joystick->SetCooperativeLevel(Window, DISCL_EXCLUSIVE | DISCL_FOREGROUND)) &&
           SUCCEEDED(m_joystick->EnumObjects(JoystickAxisFound, this, DIDFT_ALL));
    KA_GUARD_END("bool KaCManagerInputCommand::SetUpJoystick(HWND Window)")
}

// The first game controller that can be created is the joystick. The enumeration runs
// twice and finds it again: the device of the first pass is released, not leaked.
BOOL CALLBACK KaCManagerInputCommand::JoystickDeviceFound(const DIDEVICEINSTANCEA *Instance, LPVOID Reference)
{
    KA_GUARD_BEGIN
    KaCManagerInputCommand *Manager = static_cast<KaCManagerInputCommand *>(Reference);
    LPDIRECTINPUTDEVICE8 Found = nullptr;
    if (FAILED(Manager->DirectInput->CreateDevice(Instance->guidInstance, &Found, nullptr)))
        return DIENUM_CONTINUE;
    if (Manager->m_joystick)
        Manager->m_joystick->Release();
    Manager->m_joystick = Found;
    return DIENUM_STOP;
    KA_GUARD_END("BOOL CALLBACK KaCManagerInputCommand::JoystickDeviceFound(const DIDEVICEINSTANCEA *Instance, "
                 "LPVOID Reference)")
}

// Every axis and slider reports from -100 to 100.
BOOL CALLBACK KaCManagerInputCommand::JoystickAxisFound(const DIDEVICEOBJECTINSTANCEA *Object, LPVOID Reference)
{
    KA_GUARD_BEGIN
    if (!(Object->dwType & DIDFT_AXIS))
        return DIENUM_CONTINUE;
    KaCManagerInputCommand *Manager = static_cast<KaCManagerInputCommand *>(Reference);
    DIPROPRANGE Range = {};
    Range.diph.dwSize = sizeof(DIPROPRANGE);
    Range.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    Range.diph.dwHow = DIPH_BYID;
    Range.diph.dwObj = Object->dwType;
    Range.lMin = JOYSTICK_AXIS_MIN;
    Range.lMax = JOYSTICK_AXIS_MAX;
    if (FAILED(Manager->m_joystick->SetProperty(DIPROP_RANGE, &Range.diph)))
        return DIENUM_STOP;
    return DIENUM_CONTINUE;
    KA_GUARD_END("BOOL CALLBACK KaCManagerInputCommand::JoystickAxisFound(const DIDEVICEOBJECTINSTANCEA *Object, "
                 "LPVOID Reference)")
}

void KaCManagerInputCommand::ReleaseDevices(void)
{
    KA_GUARD_BEGIN
    for (LPDIRECTINPUTDEVICE8 *Device : {&m_mouse, &m_keyboard})
        if (*Device)
        {
            (*Device)->Unacquire();
            (*Device)->Release();
            *Device = nullptr;
        }
    if (DirectInput)
    {
        DirectInput->Release();
        DirectInput = nullptr;
    }
    KA_GUARD_END("void KaCManagerInputCommand::ReleaseDevices(void)")
}

void KaCManagerInputCommand::UseDevices(LPDIRECTINPUTDEVICE8 Keyboard, LPDIRECTINPUTDEVICE8 Mouse,
                                        LPDIRECTINPUTDEVICE8 Joystick)
{
    m_keyboard = Keyboard;
    m_mouse = Mouse;
    m_joystick = Joystick;
}

// The render window's messages reach its procedure through DispatchMessageA.
void KaCManagerInputCommand::PumpWin32Messages(void)
{
    KA_GUARD_BEGIN
    try
    {
        MSG Message;
        while (PeekMessageA(&Message, nullptr, 0, 0, PM_REMOVE))
        {
            if (Message.message == WM_QUIT)
                Push(KERNEL_QUIT);
            TranslateMessage(&Message);
            DispatchMessageA(&Message);
        }
    }
    catch (...)
    {
        WriteLog("KaCManagerInputCommand WIN 32 message error");
    }
    KA_GUARD_END("void KaCManagerInputCommand::PumpWin32Messages(void)")
}

void KaCManagerInputCommand::ReadDirectInput(void)
{
    KA_GUARD_BEGIN
    try
    {
        DIKeyboardEvent();
        DIMouseEvent();
        DIJoystickEvent();
    }
    catch (...)
    {
        WriteLog("KaCManagerInputCommand direct input message error");
    }
    KA_GUARD_END("void KaCManagerInputCommand::ReadDirectInput(void)")
}

// A lost keyboard is acquired again and the frame goes on with the last snapshot.
void KaCManagerInputCommand::DIKeyboardEvent(void)
{
    KA_GUARD_BEGIN
    if (!m_keyboard)
        return;
    if (FAILED(m_keyboard->GetDeviceState(sizeof(KeyboardState), KeyboardState)))
        m_keyboard->Acquire();
    const bool Maj = IsKeyDown(DIK_LSHIFT) || IsKeyDown(DIK_RSHIFT);
    for (int key = 0; key < 256; ++key)
    {
        const unsigned char code = static_cast<unsigned char>(key);
        if (IsKeyUp(code) && KeyDownFlags[key])
            KeyUp(key, Maj);
        if (IsKeyDown(code) && !KeyDownFlags[key])
            KeyDown(key, Maj);
    }
    KA_GUARD_END("void KaCManagerInputCommand::DIKeyboardEvent(void)")
}

// A failed read is acquired again for the next frame, so a lost mouse comes back.
void KaCManagerInputCommand::DIMouseEvent(void)
{
    KA_GUARD_BEGIN
    if (!m_mouse)
        return;
    DIMOUSESTATE2 State = {};
    if (FAILED(m_mouse->GetDeviceState(sizeof(State), &State)))
    {
        m_mouse->Acquire();
        return;
    }
    MouseState.DeltaX = State.lX;
    MouseState.DeltaY = State.lY;
    MouseState.ScreenX = std::max(0, MouseState.ScreenX + MouseState.DeltaX);
    MouseState.ScreenY = std::max(0, MouseState.ScreenY + MouseState.DeltaY);
    UpdateMouseButtons(State);
    if (MouseState.DeltaX == 0 && MouseState.DeltaY == 0)
        return;
    MouseState.WindowX = MouseState.ScreenX - SharedData->RenderInfo.GetWindowLeft();
    MouseState.WindowY = MouseState.ScreenY - SharedData->RenderInfo.GetWindowTop() - CaptionBarHeight;
    Push(MOUSE_MOTION);
    SetCursorPos(MouseState.ScreenX, MouseState.ScreenY);
    KA_GUARD_END("void KaCManagerInputCommand::DIMouseEvent(void)")
}

// Win32 mode's button bytes are 1 while up and 0 while held.
void KaCManagerInputCommand::UpdateMouseButtons(const DIMOUSESTATE2 &State)
{
    KA_GUARD_BEGIN
    for (int button = 0; button < 8; ++button)
    {
        const bool held = (State.rgbButtons[button] & 0x80) != 0;
        unsigned char &up = MouseState.Buttons[button];
        if (held && up != 0)
        {
            Push(MOUSE_BUTTON_0_DOWN + button);
            up = 0;
        }
        else if (!held && up == 0)
        {
            Push(MOUSE_BUTTON_0_UP + button);
            up = 1;
        }
    }
    KA_GUARD_END("void KaCManagerInputCommand::UpdateMouseButtons(const DIMOUSESTATE2 &State)")
}

// DirectInput never answers DIERR_INPUTLOST to Acquire on this platform, so the retry
// loop ends after one call.
void KaCManagerInputCommand::DIJoystickEvent(void)
{
    KA_GUARD_BEGIN
    if (!m_joystick)
        return;
    if (FAILED(m_joystick->Poll()))
    {
        HRESULT Result;
        do
            Result = m_joystick->Acquire();
        while (Result == DIERR_INPUTLOST);
        return;
    }
    DIJOYSTATE2 State;
    if (FAILED(m_joystick->GetDeviceState(sizeof(State), &State)))
        return;
    if (!UpdateJoystickAxis(State))
        UpdateJoystickOthers(State);
    KA_GUARD_END("void KaCManagerInputCommand::DIJoystickEvent(void)")
}

// One changed axis a frame, in this order; the others wait for the next frames.
bool KaCManagerInputCommand::UpdateJoystickAxis(const DIJOYSTATE2 &State)
{
    KA_GUARD_BEGIN
    const struct
    {
        LONG Value;
        int &Stored;
        int Message;
    } Axes[] = {
        {State.lX, JoystickState.X, JOYSTICK_AXE_X_MOTION},
        {State.lY, JoystickState.Y, JOYSTICK_AXE_Y_MOTION},
        {State.lZ, JoystickState.Z, JOYSTICK_AXE_Z_MOTION},
        {State.lRx, JoystickState.RotationX, JOYSTICK_ROTATION_X_MOTION},
        {State.lRy, JoystickState.RotationY, JOYSTICK_ROTATION_Y_MOTION},
        {State.lRz, JoystickState.RotationZ, JOYSTICK_ROTATION_Z_MOTION},
        {State.rglSlider[0], JoystickState.Sliders[0], JOYSTICK_SLIDER_0_MOTION},
    };
    for (const auto &axis : Axes)
    {
        if (axis.Value == axis.Stored)
            continue;
        axis.Stored = axis.Value;
        KaCMessage Message(axis.Message, MESSAGE_ORIGIN_INPUT);
        Message.AddParameterId(axis.Value);
        SharedData->FluxMessage.Push(Message);
        return true;
    }
    return false;
    KA_GUARD_END("bool KaCManagerInputCommand::UpdateJoystickAxis(const DIJOYSTATE2 &State)")
}

// The second slider, the first hat and buttons 0 to 7, each change with its message.
void KaCManagerInputCommand::UpdateJoystickOthers(const DIJOYSTATE2 &State)
{
    KA_GUARD_BEGIN
    if (State.rglSlider[1] != JoystickState.Sliders[1])
    {
        JoystickState.Sliders[1] = State.rglSlider[1];
        Push(JOYSTICK_SLIDER_1_MOTION);
    }
    if (State.rgdwPOV[0] != JoystickState.Hats[0])
    {
        JoystickState.Hats[0] = State.rgdwPOV[0];
        Push(JOYSTICK_POV_0_MOTION);
    }
    for (int button = 0; button < 8; ++button)
    {
        const bool held = (State.rgbButtons[button] & 0x80) != 0;
        unsigned char &stored = JoystickState.Buttons[button];
        if (held && stored == 0)
        {
            stored = 1;
            Push(JOYSTICK_BUTTON_0_DOWN + button);
        }
        else if (!held && stored == 1)
        {
            stored = 0;
            Push(JOYSTICK_BUTTON_0_UP + button);
        }
    }
    KA_GUARD_END("void KaCManagerInputCommand::UpdateJoystickOthers(const DIJOYSTATE2 &State)")
}
