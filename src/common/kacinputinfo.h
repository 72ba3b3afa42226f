// The input record of the shared data: addresses of the input command manager's mouse
// and joystick states, so readers always see the current values. Null until that
// manager's Init has run; readers check.
#ifndef KACINPUTINFO_H
#define KACINPUTINFO_H

class KaCMouseState;
class KaCJoystickState;

class KaCInputInfo
{
public:
    void SetMouseState(KaCMouseState *State) { MouseState = State; }
    void SetJoystickState(KaCJoystickState *State) { JoystickState = State; }

    KaCMouseState *GetMouseState() const { return MouseState; }
    KaCJoystickState *GetJoystickState() const { return JoystickState; }

private:
    KaCMouseState *MouseState = nullptr;
    KaCJoystickState *JoystickState = nullptr;
};

#endif
