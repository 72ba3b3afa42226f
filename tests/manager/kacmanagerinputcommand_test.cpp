// The input command manager fed with SDL events built by the test: what each event
// pushes, with which origin, and what it leaves in the mouse state and the key flags.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "manager/kacmanagerinputcommand.h"
#include "manager/kacmanagerrenderapi.h"
#include "manager/kacplatformfixture.h"

namespace
{
SDL_Event KeyEvent(Uint8 Type, SDLKey Key, SDLMod Mod = KMOD_NONE)
{
    SDL_Event event = {};
    event.type = Type;
    event.key.type = Type;
    event.key.state = Type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = Key;
    event.key.keysym.mod = Mod;
    return event;
}

SDL_Event ButtonEvent(Uint8 Type, Uint8 Button)
{
    SDL_Event event = {};
    event.type = Type;
    event.button.type = Type;
    event.button.button = Button;
    event.button.state = Type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

class InputCommandTest : public PlatformFixture
{
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        Manager = std::make_unique<KaCManagerInputCommand>();
    }
    void TearDown() override
    {
        Manager.reset();
        PlatformFixture::TearDown();
    }

    // Init with the render record reading Mode.
    void InitInMode(int Mode)
    {
        RenderMode = Mode;
        SharedData->RenderInfo.SetRenderMode(&RenderMode);
        Manager->Init();
    }

    int RenderMode = RENDERMODE_SDL;
    std::unique_ptr<KaCManagerInputCommand> Manager;
};
}

TEST_F(InputCommandTest, InitInSDLMode)
{
    InitInMode(RENDERMODE_SDL);
    EXPECT_EQ(Manager->GetPriority(), 2);
    EXPECT_EQ(Manager->GetInputMode(), 0);
    EXPECT_TRUE(LogHas("KaCManagerInputCommand::INIT SUCESS"));
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerInputCommand::INIT SUCESS"});
    const KaCMouseState *mouse = SharedData->InputInfo.GetMouseState();
    ASSERT_NE(mouse, nullptr);
    for (unsigned char button : mouse->Buttons)
        EXPECT_EQ(button, 0);
    const KaCJoystickState *joystick = SharedData->InputInfo.GetJoystickState();
    ASSERT_NE(joystick, nullptr);
    EXPECT_EQ(joystick->X, 0);
    EXPECT_EQ(joystick->Sliders[0], 0);
    EXPECT_EQ(joystick->Hats[0], 0xFFFFFFFFu);
}

// A mode that selects neither back end keeps the Win32 button sense and still succeeds.
TEST_F(InputCommandTest, InitInAnotherModeSucceedsWithButtonsUp)
{
    InitInMode(7);
    EXPECT_TRUE(LogHas("KaCManagerInputCommand::INIT SUCESS"));
    for (unsigned char button : SharedData->InputInfo.GetMouseState()->Buttons)
        EXPECT_EQ(button, 1);
    Manager->CheckMessage();
    EXPECT_TRUE(Messages().empty());
}

TEST_F(InputCommandTest, InitInWin32ModeIsRefused)
{
    EXPECT_THROW(InitInMode(RENDERMODE_WIN32), KaCExpInitObjectError);
    EXPECT_TRUE(LogHas("KaCManagerInputCommand::Render mode 1 is not available in this build"));
    EXPECT_FALSE(LogHas("KaCManagerInputCommand::INIT SUCESS"));
    EXPECT_NE(SharedData->InputInfo.GetMouseState(), nullptr);
}

// Upper case is taken at the moment of each event; Caps Lock counts like Shift.
TEST_F(InputCommandTest, KeyEventsInSDLMode)
{
    InitInMode(RENDERMODE_SDL);
    struct Case
    {
        const char *Name;
        SDL_Event Event;
        std::vector<int> Pushed;
    };
    const Case cases[] = {
        {"shift down", KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT), {}},
        {"shift q down", KeyEvent(SDL_KEYDOWN, SDLK_q, KMOD_LSHIFT), {KEYBOARD_DOWN_Q}},
        {"shift up", KeyEvent(SDL_KEYUP, SDLK_LSHIFT), {}},
        {"q up after shift", KeyEvent(SDL_KEYUP, SDLK_q), {KEYBOARD_UP_q}},
        {"right shift a", KeyEvent(SDL_KEYDOWN, SDLK_a, KMOD_RSHIFT), {KEYBOARD_DOWN_A}},
        {"caps lock a", KeyEvent(SDL_KEYDOWN, SDLK_a, KMOD_CAPS), {KEYBOARD_DOWN_A}},
        {"caps lock a up", KeyEvent(SDL_KEYUP, SDLK_a, KMOD_CAPS), {KEYBOARD_UP_A}},
        {"control a", KeyEvent(SDL_KEYDOWN, SDLK_a, KMOD_LCTRL), {KEYBOARD_DOWN_a}},
        {"shift 5", KeyEvent(SDL_KEYDOWN, SDLK_5, KMOD_LSHIFT), {KEYBOARD_DOWN_5}},
        {"equals", KeyEvent(SDL_KEYDOWN, SDLK_EQUALS, KMOD_LSHIFT), {}},
        {"up arrow", KeyEvent(SDL_KEYDOWN, SDLK_UP), {}},
        {"keypad 6 down", KeyEvent(SDL_KEYDOWN, SDLK_KP6), {KEYBOARD_NUMERIC_PAD_DOWN_6}},
        {"keypad 6 up", KeyEvent(SDL_KEYUP, SDLK_KP6), {KEYBOARD_NUMERIC_PAD_UP_6}},
        {"escape up", KeyEvent(SDL_KEYUP, SDLK_ESCAPE), {KEYBOARD_UP_ESC}},
        {"F12 down", KeyEvent(SDL_KEYDOWN, SDLK_F12), {KEYBOARD_DOWN_F12}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        Manager->HandleSDLEvent(c.Event);
        const std::vector<KaCMessage> pushed = Messages();
        std::vector<int> ids;
        for (const KaCMessage &message : pushed)
        {
            ids.push_back(message.GetId());
            EXPECT_EQ(message.GetOrigin(), MESSAGE_ORIGIN_INPUT);
            EXPECT_EQ(message.GetNumberParameter(), 0);
        }
        EXPECT_EQ(ids, c.Pushed);
    }
}

TEST_F(InputCommandTest, PageKeysLogTheirRelease)
{
    InitInMode(RENDERMODE_SDL);
    Manager->HandleSDLEvent(KeyEvent(SDL_KEYDOWN, SDLK_PAGEUP));
    EXPECT_FALSE(LogHas("PAGE UP KaCManagerInputCommand"));
    Manager->HandleSDLEvent(KeyEvent(SDL_KEYUP, SDLK_PAGEUP));
    Manager->HandleSDLEvent(KeyEvent(SDL_KEYUP, SDLK_PAGEDOWN));
    EXPECT_TRUE(LogHas("PAGE UP KaCManagerInputCommand"));
    EXPECT_TRUE(LogHas("PAGE DOWN KaCManagerInputCommand"));
    EXPECT_EQ(MessageIds(), (std::vector<int>{KEYBOARD_DOWN_PAGEUP, KEYBOARD_UP_PAGEUP, KEYBOARD_UP_PAGEDOWN}));
}

// Every code SDL can send has its flag, listed or not; other codes are ignored safely.
TEST_F(InputCommandTest, KeyFlagsFollowEveryCode)
{
    InitInMode(RENDERMODE_SDL);
    for (const int key : {0, int(SDLK_a), int(SDLK_UP), int(SDLK_KP9), int(SDLK_LAST) - 1})
    {
        SCOPED_TRACE(key);
        Manager->KeyDown(key, false);
        EXPECT_TRUE(Manager->GetKeyDownFlag(key));
        Manager->KeyUp(key, false);
        EXPECT_FALSE(Manager->GetKeyDownFlag(key));
    }
    for (const int key : {-1, int(SDLK_LAST), 100000})
    {
        Manager->KeyDown(key, true);
        EXPECT_FALSE(Manager->GetKeyDownFlag(key));
        Manager->KeyUp(key, true);
    }
    Messages();
}

// The scan-code half of the table, reached once the input mode is 1.
TEST_F(InputCommandTest, ScanCodesInWin32InputMode)
{
    EXPECT_THROW(InitInMode(RENDERMODE_WIN32), KaCExpInitObjectError);
    ASSERT_EQ(Manager->GetInputMode(), 1);
    Manager->KeyDown(16, true);   // q
    Manager->KeyUp(16, false);
    Manager->KeyDown(13, true);   // equals
    Manager->KeyDown(13, false);
    Manager->KeyDown(2, true);    // 1
    Manager->KeyDown(200, false); // up arrow: no message, but its flag
    EXPECT_TRUE(Manager->GetKeyDownFlag(200));
    Manager->KeyUp(200, false);
    EXPECT_FALSE(Manager->GetKeyDownFlag(200));
    EXPECT_EQ(MessageIds(), (std::vector<int>{KEYBOARD_DOWN_Q, KEYBOARD_UP_q, KEYBOARD_DOWN__, KEYBOARD_DOWN_EQUAL,
                                              KEYBOARD_DOWN_1}));
}

TEST_F(InputCommandTest, MouseMotionFillsTheState)
{
    InitInMode(RENDERMODE_SDL);
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = 10;
    event.motion.y = 20;
    event.motion.xrel = 3;
    event.motion.yrel = -4;
    Manager->HandleSDLEvent(event);
    const KaCMouseState &mouse = *SharedData->InputInfo.GetMouseState();
    EXPECT_EQ(mouse.WindowX, 10);
    EXPECT_EQ(mouse.WindowY, 20);
    EXPECT_EQ(mouse.DeltaX, 3);
    EXPECT_EQ(mouse.DeltaY, -4);
    EXPECT_EQ(mouse.ScreenX, -1);
    EXPECT_EQ(mouse.ScreenY, -1);
    const std::vector<KaCMessage> pushed = Messages();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].GetId(), MOUSE_MOTION);
    EXPECT_EQ(pushed[0].GetOrigin(), MESSAGE_ORIGIN_INPUT);
}

// Left, right and middle are buttons 0, 1 and 2; a repeated press or release sends nothing.
TEST_F(InputCommandTest, MouseButtons)
{
    InitInMode(RENDERMODE_SDL);
    struct Case
    {
        const char *Name;
        Uint8 Type;
        Uint8 Button;
        std::vector<int> Pushed;
    };
    const Case cases[] = {
        {"left down", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {MOUSE_BUTTON_0_DOWN}},
        {"left down again", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {}},
        {"right down", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, {MOUSE_BUTTON_1_DOWN}},
        {"middle down", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, {MOUSE_BUTTON_2_DOWN}},
        {"wheel", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, {}},
        {"left up", SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {MOUSE_BUTTON_0_UP}},
        {"left up again", SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {}},
        {"right up", SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, {MOUSE_BUTTON_1_UP}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        Manager->HandleSDLEvent(ButtonEvent(c.Type, c.Button));
        EXPECT_EQ(MessageIds(), c.Pushed);
    }
    const KaCMouseState &mouse = *SharedData->InputInfo.GetMouseState();
    EXPECT_EQ(mouse.Buttons[0], 0);
    EXPECT_EQ(mouse.Buttons[1], 0);
    EXPECT_EQ(mouse.Buttons[2], 1);
}

TEST_F(InputCommandTest, QuitResizeAndIgnoredEvents)
{
    InitInMode(RENDERMODE_SDL);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    Manager->HandleSDLEvent(quit);
    SDL_Event resize = {};
    resize.type = SDL_VIDEORESIZE;
    resize.resize.type = SDL_VIDEORESIZE;
    resize.resize.w = 800;
    resize.resize.h = 600;
    Manager->HandleSDLEvent(resize);
    for (const Uint8 type : {Uint8(SDL_ACTIVEEVENT), Uint8(SDL_JOYAXISMOTION), Uint8(SDL_JOYBUTTONDOWN),
                             Uint8(SDL_VIDEOEXPOSE)})
    {
        SDL_Event ignored = {};
        ignored.type = type;
        Manager->HandleSDLEvent(ignored);
    }
    const std::vector<KaCMessage> pushed = Messages();
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_EQ(pushed[0].GetId(), KERNEL_QUIT);
    EXPECT_EQ(pushed[0].GetOrigin(), MESSAGE_ORIGIN_INPUT);
    EXPECT_EQ(pushed[1].GetId(), RENDERAPI_RESIZE_WINDOW);
    ASSERT_EQ(pushed[1].GetNumberParameter(), 2);
    EXPECT_EQ(pushed[1].GetParameterNumberAsInt(0), 800);
    EXPECT_EQ(pushed[1].GetParameterNumberType(0), PARAMETER_INT);
    EXPECT_EQ(pushed[1].GetParameterNumberAsInt(1), 600);
}

TEST_F(InputCommandTest, SecondSingletonThrows)
{
    KaCManagerInputCommand *first = KaCManagerInputCommand::CreateSingleton();
    EXPECT_THROW(KaCManagerInputCommand::CreateSingleton(), KaCExpSingletonCreation);
    delete first;
    delete KaCManagerInputCommand::CreateSingleton();
}
