#include "manager/kacmanagerinputcommand.h"

#include <SDL/SDL.h>

#include <cstring>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kackeytable.h"
#include "manager/kacmanagerrenderapi.h"
#include "manager/kacsingleton.h"

namespace
{
void WriteLog(const char *Text)
{
    SharedData->Log << Text << std::endl;
}

void Push(int Id)
{
    SharedData->FluxMessage.Push(KaCMessage(Id, MESSAGE_ORIGIN_INPUT));
}

// SDL's left, middle and right buttons as the engine's buttons 0, 2 and 1; -1 for the
// others (the wheel included).
int EngineMouseButton(Uint8 SDLButton)
{
    switch (SDLButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}
}

KaCManagerInputCommand *KaCManagerInputCommand::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return KaCreateSingleton<KaCManagerInputCommand>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerInputCommand* KaCManagerInputCommand::CreateSingleton(void)")
}

KaCManagerInputCommand::KaCManagerInputCommand()
KA_GUARD_BEGIN
KA_GUARD_END("KaCManagerInputCommand::KaCManagerInputCommand(void)")

// A destructor cannot pass a failure on: its record is written, then the program ends.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
KaCManagerInputCommand::~KaCManagerInputCommand()
{
    KA_GUARD_BEGIN
    typedef KaCSingletonState<KaCManagerInputCommand> State;
    if (State::Instance == this)
    {
        State::Created = false;
        State::Instance = nullptr;
    }
    KA_GUARD_END("KaCManagerInputCommand::~KaCManagerInputCommand(void)")
}
#pragma GCC diagnostic pop

void KaCManagerInputCommand::Init()
{
    KA_GUARD_BEGIN
    SetPriority(2);
    SharedData->InputInfo.SetMouseState(&MouseState);
    SharedData->InputInfo.SetJoystickState(&JoystickState);
    std::memset(KeyDownFlags, 0, sizeof(KeyDownFlags));
    std::memset(MouseState.Buttons, 1, sizeof(MouseState.Buttons));
    const int mode = SharedData->RenderInfo.GetRenderMode();
    if (mode == RENDERMODE_SDL)
    {
        std::memset(MouseState.Buttons, 0, sizeof(MouseState.Buttons));
        SDL_EnableUNICODE(1);
        InputMode = 0;
    }
    else if (mode == RENDERMODE_WIN32)
    {
        InputMode = 1;
        WriteLog("KaCManagerInputCommand::Render mode 1 is not available in this build");
        throw KaCExpInitObjectError("Render mode 1 is not available in this build");
    }
    WriteLog("KaCManagerInputCommand::INIT SUCESS");
    SharedData->FluxConsol << std::string("KaCManagerInputCommand::INIT SUCESS");
    SharedData->FluxConsol.Endl();
    KA_GUARD_END("void KaCManagerInputCommand::Init(void)")
}

void KaCManagerInputCommand::CheckMessage(void)
{
    KA_GUARD_BEGIN
    if (SharedData->RenderInfo.GetRenderMode() != RENDERMODE_SDL)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleSDLEvent(event);
    KA_GUARD_END("void KaCManagerInputCommand::CheckMessage(void)")
}

// Activation, joystick, expose and every other event are ignored.
void KaCManagerInputCommand::HandleSDLEvent(const SDL_Event &Event)
{
    KA_GUARD_BEGIN
    switch (Event.type)
    {
    case SDL_KEYDOWN:
        SDLKeyDownEvent(Event.key);
        break;
    case SDL_KEYUP:
        SDLKeyUpEvent(Event.key);
        break;
    case SDL_MOUSEMOTION:
        SDLMouseMotionEvent(Event.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        SDLMouseButton(Event.button);
        break;
    case SDL_QUIT:
        Push(KERNEL_QUIT);
        break;
    case SDL_VIDEORESIZE:
    {
        KaCMessage resize(RENDERAPI_RESIZE_WINDOW, MESSAGE_ORIGIN_INPUT);
        resize.AddParameter(Event.resize.w);
        resize.AddParameter(Event.resize.h);
        SharedData->FluxMessage.Push(resize);
        break;
    }
    default:
        break;
    }
    KA_GUARD_END("void KaCManagerInputCommand::HandleSDLEvent(const SDL_Event &Event)")
}

// Caps Lock counts as upper case, like either Shift.
void KaCManagerInputCommand::SDLKeyDownEvent(const SDL_KeyboardEvent &Event)
{
    KA_GUARD_BEGIN
    KeyDown(Event.keysym.sym, (Event.keysym.mod & (KMOD_CAPS | KMOD_LSHIFT | KMOD_RSHIFT)) != 0);
    KA_GUARD_END("void KaCManagerInputCommand::SDLKeyDownEvent(const SDL_KeyboardEvent &Event)")
}

void KaCManagerInputCommand::SDLKeyUpEvent(const SDL_KeyboardEvent &Event)
{
    KA_GUARD_BEGIN
    KeyUp(Event.keysym.sym, (Event.keysym.mod & (KMOD_CAPS | KMOD_LSHIFT | KMOD_RSHIFT)) != 0);
    KA_GUARD_END("void KaCManagerInputCommand::SDLKeyUpEvent(const SDL_KeyboardEvent &Event)")
}

void KaCManagerInputCommand::KeyDown(int key, bool Maj)
{
    KA_GUARD_BEGIN
    SetKeyDownFlag(key, 1);
    const int message = KeyCodeMessage(key + (InputMode == 1 ? KEYCODE_DIRECTINPUT_OFFSET : 0), Maj);
    if (message != 0)
        Push(message);
    KA_GUARD_END("void KaCManagerInputCommand::KeyDown(int key, bool Maj)")
}

// The UP message of a key is its DOWN message plus 10000.
void KaCManagerInputCommand::KeyUp(int key, bool Maj)
{
    KA_GUARD_BEGIN
    SetKeyDownFlag(key, 0);
    const int message = KeyCodeMessage(key + (InputMode == 1 ? KEYCODE_DIRECTINPUT_OFFSET : 0), Maj);
    if (message == 0)
        return;
    Push(message + (GROUP_KEYBOARD_UP - GROUP_KEYBOARD_DOWN));
    if (message == KEYBOARD_DOWN_PAGEUP)
        WriteLog("PAGE UP KaCManagerInputCommand");
    else if (message == KEYBOARD_DOWN_PAGEDOWN)
        WriteLog("PAGE DOWN KaCManagerInputCommand");
    KA_GUARD_END("void KaCManagerInputCommand::KeyUp(int key, bool Maj)")
}

void KaCManagerInputCommand::SetKeyDownFlag(int key, unsigned char Value)
{
    if (key >= 0 && key < KeyFlagCount)
        KeyDownFlags[key] = Value;
}

bool KaCManagerInputCommand::GetKeyDownFlag(int key) const
{
    return key >= 0 && key < KeyFlagCount && KeyDownFlags[key] != 0;
}

void KaCManagerInputCommand::SDLMouseMotionEvent(const SDL_MouseMotionEvent &Event)
{
    KA_GUARD_BEGIN
    MouseState.DeltaX = Event.xrel;
    MouseState.DeltaY = Event.yrel;
    MouseState.WindowX = Event.x;
    MouseState.WindowY = Event.y;
    MouseState.ScreenX = -1;
    MouseState.ScreenY = -1;
    Push(MOUSE_MOTION);
    KA_GUARD_END("void KaCManagerInputCommand::SDLMouseMotionEvent(const SDL_MouseMotionEvent &Event)")
}

// A press or release that does not change the button's byte sends nothing.
void KaCManagerInputCommand::SDLMouseButton(const SDL_MouseButtonEvent &Event)
{
    KA_GUARD_BEGIN
    const int button = EngineMouseButton(Event.button);
    if (button < 0)
        return;
    unsigned char &held = MouseState.Buttons[button];
    if (Event.type == SDL_MOUSEBUTTONDOWN && held == 0)
    {
        held = 1;
        Push(MOUSE_BUTTON_0_DOWN + button);
    }
    else if (Event.type == SDL_MOUSEBUTTONUP && held == 1)
    {
        held = 0;
        Push(MOUSE_BUTTON_0_UP + button);
    }
    KA_GUARD_END("void KaCManagerInputCommand::SDLMouseButton(const SDL_MouseButtonEvent &Event)")
}

void KaCManagerInputCommand::ResetJoystickValue(void)
{
    KA_GUARD_BEGIN
    JoystickState = KaCJoystickState();
    KA_GUARD_END("void KaCManagerInputCommand::ResetJoystickValue(void)")
}
