/*
 * Does the input manager's platform-independent work. Init points the input record at the mouse
 * and joystick states and picks the SDL or Win32 back end from the render mode. CheckMessage and
 * CloseWaiting pass to that back end. KeyDown and KeyUp turn key codes into keyboard messages and
 * keep a held flag per code. Any other render mode leaves no back end, so polling does nothing.
 */
#include "manager/kacmanagerinputcommand.h"

#include <cstring>

#include "common/kaccallstack.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kackeytable.h"
#include "manager/kacmanagerinputcommand_backend.h"

namespace
{
void WriteLog(const char *Text)
{
    SharedData->Log << Text << std::endl;
}
}

void KaCManagerInputCommand::Push(int Id)
{
    SharedData->FluxMessage.Push(KaCMessage(Id, MESSAGE_ORIGIN_INPUT));
}

KaCManagerInputCommand *KaCManagerInputCommand::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerInputCommand>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerInputCommand* KaCManagerInputCommand::CreateSingleton(void)")
}

KaCManagerInputCommand::KaCManagerInputCommand()
KA_GUARD_BEGIN_WITH(KaCManager("KaCManagerInputCommand"))
KA_GUARD_END("KaCManagerInputCommand::KaCManagerInputCommand(void)")

KaCManagerInputCommand::~KaCManagerInputCommand()
{
    KA_DESTRUCTOR_GUARD_BEGIN
    ReleaseDevices();
    KA_DESTRUCTOR_GUARD_END("KaCManagerInputCommand::~KaCManagerInputCommand(void)")
}

void KaCManagerInputCommand::Init()
{
    KA_GUARD_BEGIN
    SetPriority(2);
    SharedData->InputInfo.SetMouseState(&MouseState);
    SharedData->InputInfo.SetJoystickState(&JoystickState);
    // Every held-key flag starts cleared, so keys already down on the first read count as new
    // presses.
    std::memset(KeyDownFlags, 0, sizeof(KeyDownFlags));
    // Buttons start at 1, the Win32 mode's up state; the SDL back end's Start sets them to 0, its
    // own up state.
    std::memset(MouseState.Buttons, 1, sizeof(MouseState.Buttons));
    const int mode = SharedData->RenderInfo.GetRenderMode();
    if (mode == RENDERMODE_SDL)
        Platform = MakeSDLBackEnd(*this);
    else if (mode == RENDERMODE_WIN32)
        Platform = MakeWin32BackEnd(*this);
    // Without a joystick the Win32 set-up ends Init here, without its success line.
    if (Platform && !Platform->Start())
        return;
    // Also reached with no back end, so a render mode without input still writes the success line.
    WriteInitLine();
    KA_GUARD_END("void KaCManagerInputCommand::Init(void)")
}

void KaCManagerInputCommand::CheckMessage(void)
{
    KA_GUARD_BEGIN
    if (Platform)
        Platform->Poll();
    KA_GUARD_END("void KaCManagerInputCommand::CheckMessage(void)")
}

bool KaCManagerInputCommand::CloseWaiting(void)
{
    KA_GUARD_BEGIN
    return Platform && Platform->CloseWaiting();
    KA_GUARD_END("bool KaCManagerInputCommand::CloseWaiting(void)")
}

void KaCManagerInputCommand::KeyDown(int key, bool Maj)
{
    KA_GUARD_BEGIN
    SetKeyDownFlag(key, 1);
    // In input mode 1 the code is a DirectInput scan code, looked up KEYCODE_DIRECTINPUT_OFFSET
    // further on; a code with no message (0) still sets its flag.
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
    // Page Up and Page Down are logged on release only.
    if (message == KEYBOARD_DOWN_PAGEUP)
        WriteLog("PAGE UP KaCManagerInputCommand");
    else if (message == KEYBOARD_DOWN_PAGEDOWN)
        WriteLog("PAGE DOWN KaCManagerInputCommand");
    KA_GUARD_END("void KaCManagerInputCommand::KeyUp(int key, bool Maj)")
}

void KaCManagerInputCommand::SetKeyDownFlag(int key, unsigned char Value)
{
    // Codes outside 0 to KeyFlagCount - 1 are ignored, so a stray code never writes past the
    // flags.
    if (key >= 0 && key < KeyFlagCount)
        KeyDownFlags[key] = Value;
}

bool KaCManagerInputCommand::GetKeyDownFlag(int key) const
{
    return key >= 0 && key < KeyFlagCount && KeyDownFlags[key] != 0;
}

void KaCManagerInputCommand::ResetJoystickValue(void)
{
    KA_GUARD_BEGIN
    JoystickState = KaCJoystickState();
    KA_GUARD_END("void KaCManagerInputCommand::ResetJoystickValue(void)")
}
