// The input command manager fed with SDL events built by the test, and in Win32 mode
// with scripted DirectInput devices and with the platform layer's real devices under a
// private Xvfb: what each event or state pushes, with which origin, and what it leaves
// in the mouse and joystick states and the key flags.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "manager/kacmanagerinputcommand.h"
#include "manager/kacmanagerrenderapi.h"
#include "manager/kacmanagertable.h"
#include "manager/kacplatformfixture.h"
#include "platform/kacwin32message.h"
#include "platform/kacwin32windowrecord.h"
#include "support/sharedxvfb.h"
#include "support/xclient.h"

namespace
{
// Builds a zeroed SDL key event with the type set in both places. The modifiers given here are all
// the manager sees of Shift or Caps Lock for this event.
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

// Builds a zeroed SDL button event; the press state follows the type.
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
    // Devices are released before the manager goes and before the platform fixture tears down.
    void TearDown() override
    {
        Manager->ReleaseDevices();
        Manager.reset();
        PlatformFixture::TearDown();
    }

    // Init with the render record reading Mode.
    void InitInMode(int Mode)
    {
        // RenderMode is a member, so the pointer given to RenderInfo stays valid for the whole
        // test; Init reads the mode through it.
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
    // SDL mode: priority 2 and input mode 0. Mouse buttons start at 0 and the joystick is at rest,
    // its hat holding the same value JoystickAtRest writes.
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
    // Mode 7 selects neither back end; buttons read 1 as in Win32 mode, and polling pushes
    // nothing.
    InitInMode(7);
    EXPECT_TRUE(LogHas("KaCManagerInputCommand::INIT SUCESS"));
    for (unsigned char button : SharedData->InputInfo.GetMouseState()->Buttons)
        EXPECT_EQ(button, 1);
    Manager->CheckMessage();
    EXPECT_TRUE(Messages().empty());
}

// Without a render window the foreground keyboard cannot be set up; the background
// mouse can. No joystick: Init ends without its success line.
TEST_F(InputCommandTest, InitInWin32ModeWithoutARenderWindow)
{
    ASSERT_TRUE(SharedXvfb().IsRunning());
    // With no render API manager there is no render window for the keyboard's cooperative level.
    ManagerTable[MANAGER_RENDER_API] = nullptr;
    InitInMode(RENDERMODE_WIN32);
    EXPECT_EQ(Manager->GetInputMode(), 1);
    EXPECT_NE(Manager->GetKeyboardDevice(), nullptr);
    EXPECT_NE(Manager->GetMouseDevice(), nullptr);
    EXPECT_EQ(Manager->GetJoystickDevice(), nullptr);
    // A keyboard left without a cooperative level is acquired as a background one.
    const std::vector<std::string> expected = {"KaCManagerInputCommand::E_HANDLE m_keyboard->SetCooperativeLevel",
                                               "KaCManagerInputCommand::Joystick not found."};
    // Exactly these two lines are logged, with no success line, and nothing reaches the console.
    EXPECT_EQ(LogLines(), expected);
    EXPECT_TRUE(ConsoleLines().empty());
    for (unsigned char button : SharedData->InputInfo.GetMouseState()->Buttons)
        EXPECT_EQ(button, 1) << "Win32 mode: 1 while up";
    const KaCJoystickState *joystick = SharedData->InputInfo.GetJoystickState();
    EXPECT_EQ(joystick->Hats[0], 0xFFFFFFFFu);
    // ReleaseDevices clears all three pointers; TearDown calls it again on the already released
    // manager.
    Manager->ReleaseDevices();
    EXPECT_EQ(Manager->GetKeyboardDevice(), nullptr);
    EXPECT_EQ(Manager->GetMouseDevice(), nullptr);
    EXPECT_EQ(Manager->GetDirectInput(), nullptr);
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
    // The cases run in order on one manager. "q up after shift" gives a lower-case release because
    // Shift was already up, and Control does not raise case. Shifted equals and the arrow push
    // nothing.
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
        // Messages drains the queue, so each case sees only its own messages.
        Manager->HandleSDLEvent(c.Event);
        const std::vector<KaCMessage> pushed = Messages();
        std::vector<int> ids;
        for (const KaCMessage &message : pushed)
        {
            ids.push_back(message.GetId());
            // Every key message comes from the input origin and carries no parameters.
            EXPECT_EQ(message.GetOrigin(), MESSAGE_ORIGIN_INPUT);
            EXPECT_EQ(message.GetNumberParameter(), 0);
        }
        EXPECT_EQ(ids, c.Pushed);
    }
}

TEST_F(InputCommandTest, PageKeysLogTheirRelease)
{
    InitInMode(RENDERMODE_SDL);
    // Pressing writes no log line; only the releases below log.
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
    // 0 to SDLK_LAST - 1 each have a flag that follows down and up; -1, SDLK_LAST and 100000 get
    // no flag and cause no fault.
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
    // Discards whatever the calls above pushed.
    Messages();
}

// The scan-code half of the table, reached once the input mode is 1.
TEST_F(InputCommandTest, ScanCodesInWin32InputMode)
{
    ASSERT_TRUE(SharedXvfb().IsRunning());
    InitInMode(RENDERMODE_WIN32);
    ASSERT_EQ(Manager->GetInputMode(), 1);
    // Drops whatever Init pushed.
    Messages();
    // In input mode 1 the code is a scan code, and the second argument picks the shifted message:
    // 16 with true gives DOWN_Q, 13 with true gives DOWN__, 13 with false gives DOWN_EQUAL.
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
    // SDL motion copies the window position and the deltas, leaves the screen position at -1 and
    // pushes one MOUSE_MOTION.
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
    // Applied in order: a second press or release of the same button, and the wheel, push nothing.
    // In SDL mode 1 means held, so only the middle button ends at 1.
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
    // Quit pushes KERNEL_QUIT. Resize pushes RENDERAPI_RESIZE_WINDOW with width then height as int
    // parameters, and the four other types push nothing.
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
    EXPECT_EQ(pushed[1].GetGroup(), GROUP_MANAGER_RENDERAPI) << "no name, so filed by hand for the kernel";
    ASSERT_EQ(pushed[1].GetNumberParameter(), 2);
    EXPECT_EQ(pushed[1].GetParameterNumberAsInt(0), 800);
    EXPECT_EQ(pushed[1].GetParameterNumberType(0), PARAMETER_INT);
    EXPECT_EQ(pushed[1].GetParameterNumberAsInt(1), 600);
}

TEST_F(InputCommandTest, SecondSingletonThrows)
{
    KaCManagerInputCommand *first = KaCManagerInputCommand::CreateSingleton();
    // A second creation throws while the first exists; once it is deleted, creating again
    // succeeds, and that instance is deleted at once.
    EXPECT_THROW(KaCManagerInputCommand::CreateSingleton(), KaCExpSingletonCreation);
    delete first;
    delete KaCManagerInputCommand::CreateSingleton();
}

namespace
{
// A DirectInput device whose state the test writes; it counts acquisitions and polls.
class ScriptedDevice : public IDirectInputDevice8A
{
public:
    // Reference counts do nothing; the devices live as members of the test fixture.
    ULONG AddRef(void) override { return 1; }
    ULONG Release(void) override { return 1; }
    HRESULT SetDataFormat(const DIDATAFORMAT *) override { return DI_OK; }
    HRESULT SetCooperativeLevel(HWND, DWORD) override { return DI_OK; }
    // Counts every call and returns the queued results in order, then DI_OK once the queue is
    // empty.
    HRESULT Acquire(void) override
    {
        ++Acquires;
        if (AcquireResults.empty())
            return DI_OK;
        const HRESULT result = AcquireResults.front();
        AcquireResults.pop_front();
        return result;
    }
    HRESULT Unacquire(void) override { return DI_OK; }
    HRESULT Poll(void) override
    {
        ++Polls;
        return PollResult;
    }
    // With Fail set every read reports lost input. A read of any size other than the last Set
    // value's size is refused, so the keyboard must be read with 256 bytes.
    HRESULT GetDeviceState(DWORD Size, LPVOID Data) override
    {
        if (Fail)
            return DIERR_INPUTLOST;
        if (Size != State.size())
            return DIERR_INVALIDPARAM;
        std::memcpy(Data, State.data(), Size);
        return DI_OK;
    }
    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA, LPVOID, DWORD) override { return DI_OK; }
    HRESULT SetProperty(REFGUID Property, const DIPROPHEADER *Header) override
    {
        // The header is read as a range. Each call appends size, header size, how, object, minimum
        // and maximum, and returns PropertyResult.
        const DIPROPRANGE *range = reinterpret_cast<const DIPROPRANGE *>(Header);
        Ranges.push_back(
            {Header->dwSize, Header->dwHeaderSize, Header->dwHow, Header->dwObj, range->lMin, range->lMax});
        return PropertyResult;
    }

    // The state becomes the raw bytes of Value, which GetDeviceState copies out as they are.
    template <class Type>
    void Set(const Type &Value)
    {
        State.assign(reinterpret_cast<const unsigned char *>(&Value),
                     reinterpret_cast<const unsigned char *>(&Value) + sizeof(Value));
    }

    std::vector<unsigned char> State;
    bool Fail = false;
    int Acquires = 0;
    int Polls = 0;
    HRESULT PollResult = DI_OK;
    std::deque<HRESULT> AcquireResults;
    HRESULT PropertyResult = DI_OK;
    std::vector<std::vector<long>> Ranges;
};

// Sets the 0x80 pressed bit at each given scan code; codes must lie in 0 to 255.
std::array<unsigned char, 256> KeysHeld(std::initializer_list<int> ScanCodes)
{
    std::array<unsigned char, 256> keys{};
    for (const int code : ScanCodes)
        keys[size_t(code)] = 0x80;
    return keys;
}

std::vector<int> MessageIdsOf(const std::vector<KaCMessage> &Pushed)
{
    std::vector<int> ids;
    for (const KaCMessage &message : Pushed)
        ids.push_back(message.GetId());
    return ids;
}

// Every point-of-view entry is 0xFFFFFFFF and everything else zero.
DIJOYSTATE2 JoystickAtRest()
{
    DIJOYSTATE2 state = {};
    std::fill(std::begin(state.rgdwPOV), std::end(state.rgdwPOV), 0xFFFFFFFFu);
    return state;
}

// Win32 mode driven by scripted devices in place of the ones Init made.
class InputCommandScriptedTest : public InputCommandTest
{
protected:
    void SetUp() override
    {
        // Init in Win32 mode without a render window, then the devices it made are replaced by the
        // scripted ones, each starting with an empty state. The window corner (100, 50) is used to
        // derive window coordinates, and Init's messages are dropped.
        InputCommandTest::SetUp();
        ASSERT_TRUE(SharedXvfb().IsRunning());
        ManagerTable[MANAGER_RENDER_API] = nullptr;
        InitInMode(RENDERMODE_WIN32);
        Manager->ReleaseDevices();
        Keyboard.Set(KeysHeld({}));
        Mouse.Set(DIMOUSESTATE2{});
        Joystick.Set(JoystickAtRest());
        Manager->UseDevices(&Keyboard, &Mouse, &Joystick);
        SharedData->RenderInfo.SetWindowLeft(&WindowLeft);
        SharedData->RenderInfo.SetWindowTop(&WindowTop);
        Messages();
    }

    ScriptedDevice Keyboard, Mouse, Joystick;
    int WindowLeft = 100;
    int WindowTop = 50;
};
}

// Maj is taken from each snapshot; a held key sends one DOWN; Caps Lock does nothing.
TEST_F(InputCommandScriptedTest, KeyboardSnapshotsBecomeKeyMessages)
{
    struct Case
    {
        const char *Name;
        std::array<unsigned char, 256> Keys;
        std::vector<int> Pushed;
    };
    // Each snapshot replaces the whole keyboard. Case comes from Shift in the same snapshot, so q
    // held after Shift is released pushes nothing new and its release is lower case. Caps Lock
    // (58) leaves "a" lower case. The page keys come in scan-code order.
    const Case cases[] = {
        {"shift", KeysHeld({42}), {}},
        {"shift q", KeysHeld({42, 16}), {KEYBOARD_DOWN_Q}},
        {"shift released, q held", KeysHeld({16}), {}},
        {"q released", KeysHeld({}), {KEYBOARD_UP_q}},
        {"right shift equals", KeysHeld({13, 54}), {KEYBOARD_DOWN__}},
        {"equals released alone", KeysHeld({}), {KEYBOARD_UP_EQUAL}},
        {"shift 1", KeysHeld({2, 42}), {KEYBOARD_DOWN_1}},
        {"1 released", KeysHeld({}), {KEYBOARD_UP_1}},
        {"caps lock a", KeysHeld({58, 30}), {KEYBOARD_DOWN_a}},
        {"a released", KeysHeld({58}), {KEYBOARD_UP_a}},
        {"escape", KeysHeld({1}), {KEYBOARD_DOWN_ESC}},
        {"escape held", KeysHeld({1}), {}},
        {"escape released", KeysHeld({}), {KEYBOARD_UP_ESC}},
        {"up arrow", KeysHeld({200}), {}},
        {"page up and down", KeysHeld({201, 209}), {KEYBOARD_DOWN_PAGEUP, KEYBOARD_DOWN_PAGEDOWN}},
        {"all released", KeysHeld({}), {KEYBOARD_UP_PAGEUP, KEYBOARD_UP_PAGEDOWN}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        Keyboard.Set(c.Keys);
        Manager->CheckMessage();
        const std::vector<KaCMessage> pushed = Messages();
        std::vector<int> ids;
        for (const KaCMessage &message : pushed)
        {
            ids.push_back(message.GetId());
            EXPECT_EQ(message.GetOrigin(), MESSAGE_ORIGIN_INPUT);
        }
        EXPECT_EQ(ids, c.Pushed);
        // The arrow pushes no message, but its flag still follows the key.
        if (std::string(c.Name) == "up arrow")
        {
            EXPECT_TRUE(Manager->GetKeyDownFlag(200)) << "its flag still follows the key";
        }
    }
    EXPECT_FALSE(Manager->GetKeyDownFlag(200));
    EXPECT_TRUE(LogHas("PAGE UP KaCManagerInputCommand"));
}

// A failed read acquires once and keeps the last snapshot: nothing is released.
TEST_F(InputCommandScriptedTest, ALostKeyboardIsAcquiredAgainAndKeepsItsSnapshot)
{
    Keyboard.Set(KeysHeld({16}));
    Manager->CheckMessage();
    EXPECT_EQ(MessageIds(), std::vector<int>{KEYBOARD_DOWN_q});
    // A failing read pushes nothing and acquires once a frame; the kept snapshot still shows q
    // held, so no release is sent.
    Keyboard.Fail = true;
    Manager->CheckMessage();
    Manager->CheckMessage();
    EXPECT_TRUE(MessageIds().empty());
    EXPECT_EQ(Keyboard.Acquires, 2) << "once a frame";
    EXPECT_TRUE(Manager->IsKeyDown(16));
    Keyboard.Fail = false;
    Keyboard.Set(KeysHeld({}));
    // Once reads work again, the empty snapshot releases q.
    Manager->CheckMessage();
    EXPECT_EQ(MessageIds(), std::vector<int>{KEYBOARD_UP_q});
}

// The tracked position stops at 0 but has no upper bound; the window position is taken
// from the outer corner and a 30-pixel caption; buttons come before the motion.
TEST_F(InputCommandScriptedTest, MouseCountsAndButtons)
{
    struct Case
    {
        const char *Name;
        LONG DeltaX, DeltaY;
        std::vector<int> Held;
        int ScreenX, ScreenY;
        std::vector<int> Pushed;
    };
    // The screen position adds each delta and stops at 0: x goes 10, then 10 - 30 stops at 0, then
    // 3, then 5003; y goes 20, 25, then 3025. Window coordinates subtract the corner and the
    // caption, for example 25 - 50 - 30 = -55.
    const Case cases[] = {
        {"moved", 10, 20, {}, 10, 20, {MOUSE_MOTION}},
        {"left past the origin", -30, 5, {}, 0, 25, {MOUSE_MOTION}},
        {"left button", 0, 0, {0}, 0, 25, {MOUSE_BUTTON_0_DOWN}},
        {"left button held", 0, 0, {0}, 0, 25, {}},
        {"right button too", 0, 0, {0, 1}, 0, 25, {MOUSE_BUTTON_1_DOWN}},
        {"both released", 0, 0, {}, 0, 25, {MOUSE_BUTTON_0_UP, MOUSE_BUTTON_1_UP}},
        {"middle while moving", 3, 0, {2}, 3, 25, {MOUSE_BUTTON_2_DOWN, MOUSE_MOTION}},
        {"far past the bottom right", 5000, 3000, {2}, 5003, 3025, {MOUSE_MOTION}},
        {"side button released", 0, 0, {}, 5003, 3025, {MOUSE_BUTTON_2_UP}},
    };
    const KaCMouseState &mouse = *SharedData->InputInfo.GetMouseState();
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        DIMOUSESTATE2 state = {};
        state.lX = c.DeltaX;
        state.lY = c.DeltaY;
        for (const int button : c.Held)
            state.rgbButtons[button] = 0x80;
        Mouse.Set(state);
        Manager->CheckMessage();
        EXPECT_EQ(MessageIds(), c.Pushed);
        EXPECT_EQ(mouse.DeltaX, c.DeltaX);
        EXPECT_EQ(mouse.DeltaY, c.DeltaY);
        EXPECT_EQ(mouse.ScreenX, c.ScreenX);
        EXPECT_EQ(mouse.ScreenY, c.ScreenY);
        // Window coordinates are checked only on frames that moved.
        if (c.DeltaX != 0 || c.DeltaY != 0)
        {
            EXPECT_EQ(mouse.WindowX, c.ScreenX - WindowLeft);
            EXPECT_EQ(mouse.WindowY, c.ScreenY - WindowTop - 30);
        }
        for (int button = 0; button < 3; ++button)
        {
            const bool held = std::find(c.Held.begin(), c.Held.end(), button) != c.Held.end();
            EXPECT_EQ(mouse.Buttons[button], held ? 0 : 1) << "Win32 mode: 0 while held";
        }
    }
    // A lost mouse pushes nothing, acquires once and keeps the position it had.
    Mouse.Fail = true;
    Manager->CheckMessage();
    EXPECT_TRUE(MessageIds().empty());
    EXPECT_EQ(Mouse.Acquires, 1) << "a lost mouse is acquired again for the next frame";
    EXPECT_EQ(mouse.ScreenX, 5003);
}

// One changed axis a frame, in axis order; then the second slider, the hat and the
// buttons, each with its message, lower button first.
TEST_F(InputCommandScriptedTest, JoystickAxesOneAFrameThenTheRest)
{
    DIJOYSTATE2 state = JoystickAtRest();
    // One frame: write the state, poll once, and return what was pushed.
    const auto frame = [&] {
        Joystick.Set(state);
        Manager->CheckMessage();
        return Messages();
    };
    // X, Y and a button change together: the first frame pushes only X, with 50 as an id-typed
    // parameter, and the next pushes only Y; the button waits.
    state.lX = 50;
    state.lY = -20;
    state.rgbButtons[3] = 0x80;
    std::vector<KaCMessage> pushed = frame();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].GetId(), JOYSTICK_AXE_X_MOTION);
    ASSERT_EQ(pushed[0].GetNumberParameter(), 1);
    EXPECT_EQ(pushed[0].GetParameterNumberType(0), PARAMETER_ID);
    EXPECT_EQ(pushed[0].GetParameterNumberAsInt(0), 50);
    pushed = frame();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].GetId(), JOYSTICK_AXE_Y_MOTION);
    EXPECT_EQ(pushed[0].GetParameterNumberAsInt(0), -20);

    // With no axis changing, the buttons go out together, lower number first.
    state.rgbButtons[1] = 0x80;
    EXPECT_EQ(MessageIdsOf(frame()), (std::vector<int>{JOYSTICK_BUTTON_1_DOWN, JOYSTICK_BUTTON_3_DOWN}));
    // Slider 0 counts as an axis: its frame pushes only its motion, and the release of button 1
    // follows in the next frame.
    state.rglSlider[0] = 10;
    state.rgbButtons[1] = 0;
    EXPECT_EQ(MessageIdsOf(frame()), std::vector<int>{JOYSTICK_SLIDER_0_MOTION});
    EXPECT_EQ(MessageIdsOf(frame()), std::vector<int>{JOYSTICK_BUTTON_1_UP});
    // Slider 1 and the hat are pushed in the same frame.
    state.rglSlider[1] = 7;
    state.rgdwPOV[0] = 9000;
    EXPECT_EQ(MessageIdsOf(frame()), (std::vector<int>{JOYSTICK_SLIDER_1_MOTION, JOYSTICK_POV_0_MOTION}));
    EXPECT_TRUE(frame().empty());
    const KaCJoystickState &joystick = *SharedData->InputInfo.GetJoystickState();
    EXPECT_EQ(joystick.X, 50);
    EXPECT_EQ(joystick.Y, -20);
    EXPECT_EQ(joystick.Sliders[0], 10);
    EXPECT_EQ(joystick.Sliders[1], 7);
    EXPECT_EQ(joystick.Hats[0], 9000u);
    EXPECT_EQ(joystick.Buttons[3], 1);

    // A failed poll acquires for as long as the device answers that input was lost.
    Joystick.PollResult = DIERR_INPUTLOST;
    // Acquire is retried while it answers lost input and stops at the third, different result; the
    // Z change is not read in that frame.
    Joystick.AcquireResults = {DIERR_INPUTLOST, DIERR_INPUTLOST, DIERR_OTHERAPPHASPRIO};
    state.lZ = 3;
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(Joystick.Acquires, 3);
    Joystick.PollResult = DI_OK;
    Joystick.Fail = true;
    EXPECT_TRUE(frame().empty());
    Joystick.Fail = false;
    EXPECT_EQ(MessageIdsOf(frame()), std::vector<int>{JOYSTICK_AXE_Z_MOTION});
}

TEST_F(InputCommandScriptedTest, EveryJoystickAxisGetsTheRangeByItsId)
{
    struct Case
    {
        DWORD Type;
        BOOL Continue;
        size_t Ranges;
    };
    // Absolute and relative axes each get one range set by id; a button and a hat are skipped;
    // each returns continue.
    const Case cases[] = {
        {DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(0), DIENUM_CONTINUE, 1},
        {DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(0), DIENUM_CONTINUE, 1},
        {DIDFT_RELAXIS | DIDFT_MAKEINSTANCE(2), DIENUM_CONTINUE, 2},
        {DIDFT_POV, DIENUM_CONTINUE, 2},
    };
    for (const Case &c : cases)
    {
        DIDEVICEOBJECTINSTANCEA object = {};
        object.dwType = c.Type;
        EXPECT_EQ(KaCManagerInputCommand::JoystickAxisFound(&object, Manager.get()), c.Continue) << c.Type;
        EXPECT_EQ(Joystick.Ranges.size(), c.Ranges);
    }
    // A range header of size 24 with a 16-byte header, set by id on the axis's type, from -100 to
    // 100.
    EXPECT_EQ(Joystick.Ranges[0], (std::vector<long>{24, 16, long(DIPH_BYID), long(DIDFT_ABSAXIS), -100, 100}));
    // When the device refuses the range, the enumeration is told to stop.
    Joystick.PropertyResult = DIERR_OBJECTNOTFOUND;
    DIDEVICEOBJECTINSTANCEA axis = {};
    axis.dwType = DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(1);
    EXPECT_EQ(KaCManagerInputCommand::JoystickAxisFound(&axis, Manager.get()), DIENUM_STOP);
}

namespace
{
// Win32 mode with the render API manager's real window and the layer's own devices.
class InputCommandWin32Test : public UsesSharedXvfb, public InputCommandTest
{
protected:
    void SetUp() override
    {
        InputCommandTest::SetUp();
        ASSERT_TRUE(SharedXvfb().IsRunning());
        // Render mode 1 at 640 by 480; the render API is created from this file and entered in the
        // table before Init, so the input devices bind to its window.
        Write("Config/Render.cfg", "<RenderMode>1<#RenderMode>\n<ScreenWidth>640<#ScreenWidth>\n"
                                   "<ScreenHeight>480<#ScreenHeight>\n");
        RenderAPI = KaCManagerRenderAPI::CreateSingleton();
        RenderAPI->Init();
        ManagerTable[MANAGER_RENDER_API] = RenderAPI;
        MSG message;
        // Drains the messages window creation queued before the input manager starts polling.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
        }
        Manager->Init();
    }
    void TearDown() override
    {
        // The table entry is cleared before the render API is deleted.
        ManagerTable[MANAGER_RENDER_API] = nullptr;
        RenderAPI->LeaveContext();
        delete RenderAPI;
        InputCommandTest::TearDown();
    }

    // Polls until a pushed message has Id; Seen gathers what was pushed meanwhile.
    bool PollUntil(int Id)
    {
        // Each poll's messages are drained, so Seen keeps every id pushed across polls, in order.
        return KeepTrying(
            [&] {
                Manager->CheckMessage();
                for (const int pushed : MessageIds())
                    Seen.push_back(pushed);
            },
            [&] { return std::find(Seen.begin(), Seen.end(), Id) != Seen.end(); });
    }

    KaCManagerRenderAPI *RenderAPI = nullptr;
    std::vector<int> Seen;
    XClient Client;
};
}

TEST_F(InputCommandWin32Test, InitSetsUpTheDevicesOnTheRenderWindow)
{
    const std::vector<std::string> log = LogLines();
    for (const std::string &line : log)
        EXPECT_EQ(line.find("FAILED"), std::string::npos) << line;
    // With no joystick on the display, Init logs the miss and writes no success line.
    if (Manager->GetJoystickDevice() == nullptr)
    {
        EXPECT_TRUE(LogHas("KaCManagerInputCommand::Joystick not found."));
        EXPECT_FALSE(LogHas("KaCManagerInputCommand::INIT SUCESS"));
    }
    // The window rectangle is (0, 0)-(640, 510): the tracked position and the cursor
    // start at its centre.
    const KaCMouseState &mouse = *SharedData->InputInfo.GetMouseState();
    EXPECT_EQ(mouse.ScreenX, 320);
    EXPECT_EQ(mouse.ScreenY, 255);
    int x = 0, y = 0;
    Client.Pointer(x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 255);
}

TEST_F(InputCommandWin32Test, RealKeysAndPointerBecomeMessages)
{
    const HWND window = RenderAPI->GetWindowHandle();
    ASSERT_NE(window, nullptr);
    // xdotool presses Shift and q on the shared display, which the layer's keyboard reads as an
    // upper-case Q.
    ASSERT_EQ(std::system("xdotool keydown shift q > /dev/null 2>&1"), 0);
    EXPECT_TRUE(PollUntil(KEYBOARD_DOWN_Q));
    // Shift goes up before q, so the release of q is lower case.
    ASSERT_EQ(std::system("xdotool keyup shift > /dev/null 2>&1"), 0);
    ASSERT_EQ(std::system("xdotool keyup q > /dev/null 2>&1"), 0);
    EXPECT_TRUE(PollUntil(KEYBOARD_UP_q)) << "Shift was released first";

    Seen.clear();
    // 10 pixels right and down from the centre (320, 255): deltas of 10, a window x of 330 with
    // the window at 0, and a window y of 265 - 30 = 235.
    Client.Warp(330, 265);
    EXPECT_TRUE(PollUntil(MOUSE_MOTION));
    const KaCMouseState &mouse = *SharedData->InputInfo.GetMouseState();
    EXPECT_EQ(mouse.DeltaX, 10);
    EXPECT_EQ(mouse.DeltaY, 10);
    EXPECT_EQ(mouse.WindowX, 330);
    EXPECT_EQ(mouse.WindowY, 235) << "30 pixels of caption above the client area";

    Seen.clear();
    // A click presses and releases button 1, so the down comes first in Seen.
    ASSERT_EQ(std::system("xdotool click 1 > /dev/null 2>&1"), 0);
    EXPECT_TRUE(PollUntil(MOUSE_BUTTON_0_UP));
    ASSERT_GE(Seen.size(), 2u);
    EXPECT_EQ(Seen[0], MOUSE_BUTTON_0_DOWN);
}

TEST_F(InputCommandWin32Test, ClosingTheWindowQuitsInTheSamePoll)
{
    // Asks the server to close the render window, as a window manager's close button would.
    Client.AskToClose(RenderAPI->GetWindowHandle()->XWindow);
    // The server hands the request to the window's connection in its own time: the poll
    // that reads it pushes the quit, last.
    std::vector<KaCMessage> pushed;
    ASSERT_TRUE(KeepTrying(
        [&] {
            Manager->CheckMessage();
            pushed = Messages();
        },
        [&] {
            return std::any_of(pushed.begin(), pushed.end(),
                               [](const KaCMessage &message) { return message.GetId() == KERNEL_QUIT; });
        }));
    // The quit is the last message of the poll that read the close request.
    EXPECT_EQ(pushed.back().GetId(), KERNEL_QUIT);
    EXPECT_EQ(pushed.back().GetOrigin(), MESSAGE_ORIGIN_INPUT);
}
