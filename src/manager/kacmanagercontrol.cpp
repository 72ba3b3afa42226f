/*
 * Builds the control manager's binding list and dispatches incoming messages through it. Init sets
 * priority 1, subscribes to six message groups and appends every row of the built-in table through
 * Bind; any later Bind call appends after those rows. InputMessage compares each received id
 * against the input id of every binding, in the order they were added, and pushes each match's
 * output messages onto the shared message flux. The only case where it returns without firing is
 * KERNEL_QUIT after AnswerKernelMessage has returned true.
 */
#include "manager/kacmanagercontrol.h"

#include <utility>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"

namespace
{
// One built-in binding: the input id, the output id (origin 1003) and its parameters,
// a text first when there is one, then the ints.
struct KaCBuiltInBinding
{
    IDMessage Input;
    IDMessage Output;
    // Null means the output message gets no text parameter.
    const char *Text;
    // Tells how many leading entries of Ints become parameters, from 0 to 3. For example, the q
    // row has a count of 3 with {0, 0, 1}, which adds 0, 0 and 1 in that order.
    int IntCount;
    int Ints[3];
};

// Numeric pad 6/4 and 2/8 come in pairs: the release undoes what the press started.
// The joystick axis bindings carry nothing; the camera reads the axes itself.
const KaCBuiltInBinding BuiltInBindings[] = {
    {KEYBOARD_UP_ESC, KERNEL_QUIT, nullptr, 0, {}},
    {KEYBOARD_DOWN_F1, MANAGER_CONSOL_NEXT_SATE, nullptr, 0, {}},
    {KEYBOARD_DOWN_l, MANAGER_LIGHT_TOGGLE_ALL_LIGHT, nullptr, 0, {}},
    {MOUSE_BUTTON_1_DOWN, MANAGER_WINDOW_TOGGLE_SHOW_ALL_WINDOW, nullptr, 0, {}},
    {KEYBOARD_DOWN_F5, MANAGER_OUTPUT_TOGGLE_GRID, nullptr, 0, {}},
    {KEYBOARD_DOWN_F2, MANAGER_OUTPUT_TOGGLE_GRID, nullptr, 0, {}},
    {KEYBOARD_DOWN_F3, MANAGER_OUTPUT_TOGGLE_FPS, nullptr, 0, {}},
    {KEYBOARD_DOWN_F4, MANAGER_MESH_SWITCH_TBN_FACE_VIEW, nullptr, 0, {}},
    {KEYBOARD_NUMERIC_PAD_DOWN_9, MANAGER_CAMERA_PREVIOUS_CAMERA, nullptr, 0, {}},
    {KEYBOARD_NUMERIC_PAD_DOWN_7, MANAGER_CAMERA_NEXT_CAMERA, nullptr, 0, {}},
    {KEYBOARD_NUMERIC_PAD_DOWN_5, MANAGER_CAMERA_CURRENT_INCREASE_SPEED, nullptr, 0, {}},
    {KEYBOARD_NUMERIC_PAD_DOWN_0, MANAGER_CAMERA_CURRENT_DECREASE_SPEED, nullptr, 0, {}},
    {KEYBOARD_NUMERIC_PAD_DOWN_6, MANAGER_CAMERA_CURRENT_INCREASE_HEADING, nullptr, 0, {}},
    {KEYBOARD_NUMERIC_PAD_UP_6, MANAGER_CAMERA_CURRENT_DECREASE_HEADING, nullptr, 0, {}},
    {KEYBOARD_NUMERIC_PAD_DOWN_4, MANAGER_CAMERA_CURRENT_DECREASE_HEADING, nullptr, 0, {}},
    {KEYBOARD_NUMERIC_PAD_UP_4, MANAGER_CAMERA_CURRENT_INCREASE_HEADING, nullptr, 0, {}},
    {KEYBOARD_NUMERIC_PAD_DOWN_2, MANAGER_CAMERA_CURRENT_INCREASE_PITCH, nullptr, 0, {}},
    {KEYBOARD_NUMERIC_PAD_UP_2, MANAGER_CAMERA_CURRENT_DECREASE_PITCH, nullptr, 0, {}},
    {KEYBOARD_NUMERIC_PAD_DOWN_8, MANAGER_CAMERA_CURRENT_DECREASE_PITCH, nullptr, 0, {}},
    {KEYBOARD_NUMERIC_PAD_UP_8, MANAGER_CAMERA_CURRENT_INCREASE_PITCH, nullptr, 0, {}},
    {JOYSTICK_BUTTON_5_DOWN, MANAGER_CAMERA_PREVIOUS_CAMERA, nullptr, 0, {}},
    {JOYSTICK_BUTTON_4_DOWN, MANAGER_CAMERA_NEXT_CAMERA, nullptr, 0, {}},
    {JOYSTICK_BUTTON_6_DOWN, MANAGER_CAMERA_CURRENT_INCREASE_SPEED, nullptr, 0, {}},
    {JOYSTICK_BUTTON_7_DOWN, MANAGER_CAMERA_CURRENT_DECREASE_SPEED, nullptr, 0, {}},
    {JOYSTICK_AXE_X_MOTION, MANAGER_CAMERA_CURRENT_SET_HEADING, nullptr, 0, {}},
    {JOYSTICK_AXE_Y_MOTION, MANAGER_CAMERA_CURRENT_SET_PITCH, nullptr, 0, {}},
    {JOYSTICK_BUTTON_3_DOWN, MANAGER_CAMERA_CURRENT_REVERSE_SPEED, nullptr, 0, {}},
    {KEYBOARD_DOWN_p, MANAGER_VIDEO_PLAY_VIDEO, "qarn", 0, {}},
    {KEYBOARD_DOWN_F11, KERNEL_RELOAD, nullptr, 0, {}},
    {KEYBOARD_DOWN_F10, MANAGER_ANIMATION_RELOAD, nullptr, 0, {}},
    {KEYBOARD_DOWN_q, MANAGER_ENTITY_CURRENT_ENTITY_ADD_POSITION, nullptr, 3, {0, 0, 1}},
    {KEYBOARD_DOWN_a, MANAGER_ENTITY_CURRENT_ENTITY_ADD_POSITION, nullptr, 3, {0, 0, -1}},
};

// Group ids that Init passes to AddGroup, one call each, in this order.
const int MessageGroups[] = {GROUP_KERNEL,      GROUP_MANAGER_CONTROL, GROUP_KEYBOARD_DOWN,
                             GROUP_KEYBOARD_UP, GROUP_MOUSE,           GROUP_JOYSTICK};
}

KaCControlBinding::KaCControlBinding(KaCMessage In, KaCMessage Out) : InputMessage(std::move(In))
{
    // A binding starts with one output message; more can be pushed onto OutputMessages later, and
    // all of them fire in order.
    OutputMessages.push_back(std::move(Out));
}

KaCManagerControl *KaCManagerControl::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerControl>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerControl* KaCManagerControl::CreateSingleton(void)")
}

KaCManagerControl::KaCManagerControl()
KA_GUARD_BEGIN_WITH(KaCManager("KaCManagerControl"))
KA_GUARD_END("KaCManagerControl::KaCManagerControl(void)")

void KaCManagerControl::Init()
{
    KA_GUARD_BEGIN
    SetPriority(1);
    for (const int group : MessageGroups)
        AddGroup(group);
    BindBuiltIn();
    // The logged count also includes any binding added through Bind before Init ran.
    SharedData->Log << "KaCManagerControl::TOTAL MESSAGE BIND :" << Bindings.size() << std::endl;
    WriteInitLine();
    KA_GUARD_END("void KaCManagerControl::Init(void)")
}

void KaCManagerControl::BindBuiltIn(void)
{
    KA_GUARD_BEGIN
    for (const KaCBuiltInBinding &row : BuiltInBindings)
    {
        // Every built-in output message carries the origin MESSAGE_ORIGIN_INPUT.
        KaCMessage out(row.Output, MESSAGE_ORIGIN_INPUT);
        // The text parameter goes first and the ints follow. For example, the p row yields one
        // string parameter "qarn", and the a row yields the ints 0, 0 and -1.
        if (row.Text)
            out.AddParameter(std::string(row.Text));
        for (int i = 0; i < row.IntCount; ++i)
            out.AddParameter(row.Ints[i]);
        // The input message is built from the id alone, which is the only part InputMessage
        // compares.
        Bind(KaCMessage(row.Input), out);
    }
    KA_GUARD_END("void KaCManagerControl::BindBuiltIn(void)")
}

void KaCManagerControl::Bind(KaCMessage InMessage, KaCMessage OutMessage)
{
    KA_GUARD_BEGIN
    Bindings.emplace_back(std::move(InMessage), std::move(OutMessage));
    KA_GUARD_END("void KaCManagerControl::Bind(KaCMessage InMessage, KaCMessage OutMessage)")
}

// Every matching binding fires; nothing of the received message is passed on.
void KaCManagerControl::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    const IDMessage id = MessagePtr->GetId();
    // Reset and Reload change no binding, and a binding on them still fires.
    if (AnswerKernelMessage(id) && id == KERNEL_QUIT)
        return;
    // Linear scan over all bindings for each message. For example, F2 and F5 each match their own
    // row and both push MANAGER_OUTPUT_TOGGLE_GRID, while a numeric pad 6 press pushes
    // INCREASE_HEADING and its release pushes DECREASE_HEADING.
    for (const KaCControlBinding &binding : Bindings)
        if (binding.InputMessage.GetId() == id)
            for (const KaCMessage &out : binding.OutputMessages)
                SharedData->FluxMessage.Push(out);
    KA_GUARD_END("void KaCManagerControl::InputMessage(KaCMessage *MessagePtr)")
}
