// Render mode 0: SDL's event queue, emptied once a frame. The SDL back end keeps no
// device state; the mouse buttons read 1 while held.
#include "manager/kacmanagerinputcommand_backend.h"

#include <SDL/SDL.h>

#include <cstring>

#include "common/kaccallstack.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerrenderapi.h"

namespace
{
// SDL's left, middle and right buttons as the engine's buttons 0, 2 and 1; -1 for the
// others (the wheel included).
int EngineMouseButton(Uint8 SDLButton)
{
    // Example: SDL_BUTTON_RIGHT gives 1, so a press pushes MOUSE_BUTTON_0_DOWN + 1, while -1 makes
    // SDLMouseButton drop the event.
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

// Start sets the SDL conventions, Poll drains the queue through HandleSDLEvent, and CloseWaiting
// peeks without taking anything.
class KaCManagerInputCommand::SDLBackEnd : public KaCManagerInputCommand::BackEnd
{
public:
    using BackEnd::BackEnd;

    bool Start(void) override
    {
        // Init left the buttons at 1, but SDL mode reads 0 as up, and SDLMouseButton only sends a
        // press from 0; without this the first press of each button would send nothing.
        std::memset(Manager.MouseState.Buttons, 0, sizeof(Manager.MouseState.Buttons));
        // Asks SDL to fill the Unicode field of each key event.
        SDL_EnableUNICODE(1);
        // Input mode 0 makes KeyDown and KeyUp look key symbols up with no offset.
        Manager.InputMode = 0;
        return true;
    }

    void Poll(void) override
    {
        SDL_Event event;
        // Takes every waiting event, oldest first, until the queue is empty.
        while (SDL_PollEvent(&event))
            Manager.HandleSDLEvent(event);
    }

    bool CloseWaiting(void) override
    {
        // Pumping first moves the window system's pending events into SDL's queue; the peek leaves
        // a quit event there, so the next Poll turns it into KERNEL_QUIT.
        SDL_PumpEvents();
        SDL_Event event;
        return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUITMASK) > 0;
    }
};

std::unique_ptr<KaCManagerInputCommand::BackEnd> KaCManagerInputCommand::MakeSDLBackEnd(
    KaCManagerInputCommand &Manager)
{
    return std::make_unique<SDLBackEnd>(Manager);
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
        // A resize goes to the render API as a message carrying the width, then the height.
        KaCMessage resize = KaRenderAPIMessage(RENDERAPI_RESIZE_WINDOW, MESSAGE_ORIGIN_INPUT);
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

void KaCManagerInputCommand::SDLMouseMotionEvent(const SDL_MouseMotionEvent &Event)
{
    KA_GUARD_BEGIN
    MouseState.DeltaX = Event.xrel;
    MouseState.DeltaY = Event.yrel;
    MouseState.WindowX = Event.x;
    MouseState.WindowY = Event.y;
    // SDL's motion event gives only the window position and the relative motion, so no screen
    // position is known.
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
    // A reference, so the change below is written into the kept state.
    unsigned char &held = MouseState.Buttons[button];
    if (Event.type == SDL_MOUSEBUTTONDOWN && held == 0)
    {
        held = 1;
        // Example: a right button press with its byte at 0 sets the byte to 1 and pushes
        // MOUSE_BUTTON_0_DOWN + 1; a second press without a release pushes nothing.
        Push(MOUSE_BUTTON_0_DOWN + button);
    }
    else if (Event.type == SDL_MOUSEBUTTONUP && held == 1)
    {
        held = 0;
        Push(MOUSE_BUTTON_0_UP + button);
    }
    KA_GUARD_END("void KaCManagerInputCommand::SDLMouseButton(const SDL_MouseButtonEvent &Event)")
}
