// The input command manager (slot MANAGER_INPUTCOMMAND): once a frame CheckMessage turns
// SDL's events, or the Win32 message pump and the DirectInput keyboard, mouse and
// joystick, into messages of origin 1003; it keeps the mouse and joystick states behind
// the input record and listens to no group.
#ifndef KACMANAGERINPUTCOMMAND_H
#define KACMANAGERINPUTCOMMAND_H

#include <SDL/SDL_events.h>
#include <SDL/SDL_keysym.h>

#include <cstdint>
#include <memory>

#include "manager/kacmanager.h"
#include "platform/kacdinput.h"

class KaCMouseState
{
public:
    // SDL mode: -1 after every motion.
    int ScreenX = 0;
    int ScreenY = 0;
    // Pixels from the window's top left corner.
    int WindowX = 0;
    int WindowY = 0;
    int DeltaX = 0;
    int DeltaY = 0;
    // SDL mode: 1 while held, 0 while up.
    unsigned char Buttons[8] = {};
};

class KaCJoystickState
{
public:
    // Axes, rotations and sliders run from -100 to 100.
    int X = 0;
    int Y = 0;
    int Z = 0;
    int RotationX = 0;
    int RotationY = 0;
    int RotationZ = 0;
    unsigned char Buttons[128] = {};
    int Sliders[2] = {};
    // Hundredths of a degree; all bits set when centred.
    uint32_t Hats[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
};

// The Win32 mode's axis range of every joystick axis and slider.
constexpr LONG JOYSTICK_AXIS_MIN = -100;
constexpr LONG JOYSTICK_AXIS_MAX = 100;

class KaCManagerInputCommand : public KaCManager
{
public:
    // Wide enough for every SDL key symbol and every DirectInput scan code.
    static constexpr int KeyFlagCount = SDLK_LAST > 256 ? SDLK_LAST : 256;

    static KaCManagerInputCommand *CreateSingleton(void);

    KaCManagerInputCommand();
    ~KaCManagerInputCommand() override;

    void Init() override;
    void Reset() override {}
    void Reload() override {}
    void InputMessage(KaCMessage *MessagePtr) override {}

    void CheckMessage(void);
    // True when a close of the window waits among the events the next CheckMessage will
    // turn into messages; they stay for it. For the kernel's long drains.
    bool CloseWaiting(void);
    void HandleSDLEvent(const SDL_Event &Event);
    void KeyDown(int key, bool Maj);
    void KeyUp(int key, bool Maj);
    void SDLKeyDownEvent(const SDL_KeyboardEvent &Event);
    void SDLKeyUpEvent(const SDL_KeyboardEvent &Event);
    void SDLMouseMotionEvent(const SDL_MouseMotionEvent &Event);
    void SDLMouseButton(const SDL_MouseButtonEvent &Event);
    void ResetJoystickValue(void);
    void DIKeyboardEvent(void);
    void DIMouseEvent(void);
    void DIJoystickEvent(void);
    // Key is a scan code: the high bit of its byte in the keyboard snapshot.
    bool IsKeyDown(unsigned char Key) const { return (KeyboardState[Key] & 0x80) != 0; }
    bool IsKeyUp(unsigned char Key) const { return (KeyboardState[Key] & 0x80) == 0; }
    // Unacquires and releases the mouse, then the keyboard, then releases DirectInput.
    void ReleaseDevices(void);
    static BOOL CALLBACK JoystickDeviceFound(const DIDEVICEINSTANCEA *Instance, LPVOID Reference);
    static BOOL CALLBACK JoystickAxisFound(const DIDEVICEOBJECTINSTANCEA *Object, LPVOID Reference);

    // False for a code outside the flags.
    bool GetKeyDownFlag(int key) const;
    int GetInputMode() const { return InputMode; }
    LPDIRECTINPUT8 GetDirectInput() const { return DirectInput; }
    LPDIRECTINPUTDEVICE8 GetKeyboardDevice() const { return m_keyboard; }
    LPDIRECTINPUTDEVICE8 GetMouseDevice() const { return m_mouse; }
    LPDIRECTINPUTDEVICE8 GetJoystickDevice() const { return m_joystick; }
    // Puts other devices in place of the ones Init made (the caller keeps them), so the
    // DirectInput reads can be driven by scripted states.
    void UseDevices(LPDIRECTINPUTDEVICE8 Keyboard, LPDIRECTINPUTDEVICE8 Mouse, LPDIRECTINPUTDEVICE8 Joystick);

private:
    // Each platform's half of the manager (SDL events, or the Win32 pump and
    // DirectInput), made once at Init for render mode 0 or 1.
    class BackEnd;
    class SDLBackEnd;
    class Win32BackEnd;
    static std::unique_ptr<BackEnd> MakeSDLBackEnd(KaCManagerInputCommand &Manager);
    static std::unique_ptr<BackEnd> MakeWin32BackEnd(KaCManagerInputCommand &Manager);

    // Pushes Id with the input's origin and no parameter.
    static void Push(int Id);
    void SetKeyDownFlag(int key, unsigned char Value);
    void InitDirectInput(void);
    void SetUpKeyboard(HWND Window);
    void LogKeyboardCooperativeLevel(HRESULT Result);
    void SetUpMouse(HWND Window);
    void CentreCursor(HWND Window);
    // False when a joystick step ends Init.
    bool SetUpJoystick(HWND Window);
    void PumpWin32Messages(void);
    void ReadDirectInput(void);
    void UpdateMouseButtons(const DIMOUSESTATE2 &State);
    bool UpdateJoystickAxis(const DIJOYSTATE2 &State);
    void UpdateJoystickOthers(const DIJOYSTATE2 &State);

    int InputMode = 0;
    LPDIRECTINPUT8 DirectInput = nullptr;
    LPDIRECTINPUTDEVICE8 m_keyboard = nullptr;
    LPDIRECTINPUTDEVICE8 m_mouse = nullptr;
    LPDIRECTINPUTDEVICE8 m_joystick = nullptr;
    KaCMouseState MouseState;
    KaCJoystickState JoystickState;
    unsigned char KeyboardState[256] = {};
    unsigned char KeyDownFlags[KeyFlagCount] = {};
    // Null while no back end reads input: before Init, or a render mode other than 0 and 1.
    std::unique_ptr<BackEnd> Platform;
};

#endif
