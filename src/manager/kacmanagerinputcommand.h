// The input command manager (slot MANAGER_INPUTCOMMAND): once a frame CheckMessage turns
// SDL's key, mouse, quit and resize events into messages of origin 1003; it keeps the
// mouse and joystick states behind the input record and listens to no group.
#ifndef KACMANAGERINPUTCOMMAND_H
#define KACMANAGERINPUTCOMMAND_H

#include <SDL/SDL_events.h>
#include <SDL/SDL_keysym.h>

#include <cstdint>

#include "manager/kacmanager.h"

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
    void HandleSDLEvent(const SDL_Event &Event);
    void KeyDown(int key, bool Maj);
    void KeyUp(int key, bool Maj);
    void SDLKeyDownEvent(const SDL_KeyboardEvent &Event);
    void SDLKeyUpEvent(const SDL_KeyboardEvent &Event);
    void SDLMouseMotionEvent(const SDL_MouseMotionEvent &Event);
    void SDLMouseButton(const SDL_MouseButtonEvent &Event);
    void ResetJoystickValue(void);

    // False for a code outside the flags.
    bool GetKeyDownFlag(int key) const;
    int GetInputMode() const { return InputMode; }

private:
    void SetKeyDownFlag(int key, unsigned char Value);

    int InputMode = 0;
    KaCMouseState MouseState;
    KaCJoystickState JoystickState;
    unsigned char KeyDownFlags[KeyFlagCount] = {};
};

#endif
